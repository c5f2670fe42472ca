// The type rules of the relation and table kinds.
#include "expr/project_op.h"
#include "sets_test_fixture.h"
#include "theory/bags/bags_utils.h"

namespace tovra::internal::test {
namespace {

class RelsTypeRulesTest : public SetsTestFixture
{
 protected:
  Node withOp(Kind opKind, Kind k, std::vector<uint32_t> indices,
              const std::vector<Node>& children)
  {
    std::vector<Node> all{d_nm.mkConst(opKind, ProjectOp(std::move(indices)))};
    all.insert(all.end(), children.begin(), children.end());
    return d_nm.mkNode(k, all);
  }
  Node tableJoin(std::vector<uint32_t> indices, const Node& a, const Node& b)
  {
    return withOp(kind::RELATION_TABLE_JOIN_OP,
                  kind::RELATION_TABLE_JOIN,
                  std::move(indices),
                  {a, b});
  }

  TypeNode d_A = d_int;
  TypeNode d_B = d_string;
  TypeNode d_C = d_bool;
  Node d_ab = var("ab", relOf({d_A, d_B}));
  Node d_bc = var("bc", relOf({d_B, d_C}));
  Node d_ca = var("ca", relOf({d_C, d_A}));
  Node d_a = var("a", relOf({d_A}));
  Node d_aa = var("aa", relOf({d_A, d_A}));
  Node d_abc = var("abc", relOf({d_A, d_B, d_C}));
};

TEST_F(RelsTypeRulesTest, JoinAndProduct)
{
  EXPECT_EQ(mk(kind::RELATION_JOIN, d_ab, d_bc).getType(true),
            relOf({d_A, d_C}));
  EXPECT_EQ(mk(kind::RELATION_JOIN, d_a, d_aa).getType(true), relOf({d_A}));
  EXPECT_EQ(complaint(mk(kind::RELATION_JOIN, d_a, d_a)),
            "Join operates on two unary relations");
  Node nonJoinable = mk(kind::RELATION_JOIN, d_ab, d_ca);
  EXPECT_EQ(complaint(nonJoinable),
            "Join operates on two non-joinable relations");
  EXPECT_EQ(uncheckedComplaint(nonJoinable),
            "Join operates on two non-joinable relations");
  EXPECT_EQ(mk(kind::RELATION_PRODUCT, d_a, d_bc).getType(true),
            relOf({d_A, d_B, d_C}));
  EXPECT_EQ(complaint(mk(kind::RELATION_PRODUCT, d_a, var("x", d_int))),
            "Relational operator operates on non-relations (sets of tuples)");
}

TEST_F(RelsTypeRulesTest, UnaryRelationOperators)
{
  EXPECT_EQ(mk(kind::RELATION_TRANSPOSE, d_abc).getType(true),
            relOf({d_C, d_B, d_A}));
  TypeNode absRel = setOf(d_nm.mkAbstractType(kind::TUPLE_TYPE));
  EXPECT_EQ(mk(kind::RELATION_TRANSPOSE, var("s", d_absSet)).getType(true),
            absRel);
  EXPECT_EQ(mk(kind::RELATION_TCLOSURE, d_aa).getType(true), d_aa.getType());
  EXPECT_EQ(complaint(mk(kind::RELATION_TCLOSURE, d_abc)),
            "transitive closure operates on non-binary relation");
  EXPECT_EQ(mk(kind::RELATION_JOIN_IMAGE, d_aa, integer(2)).getType(true),
            relOf({d_A}));
  EXPECT_EQ(complaint(mk(kind::RELATION_JOIN_IMAGE,
                         d_aa,
                         d_nm.mkConstReal(Rational(1, 2)))),
            "JoinImage cardinality constraint must be integer");
  EXPECT_EQ(complaint(mk(kind::RELATION_JOIN_IMAGE, d_abc, integer(2))),
            "JoinImage operates on a non-binary relation");
  EXPECT_EQ(mk(kind::RELATION_IDEN, d_a).getType(true), relOf({d_A, d_A}));
  EXPECT_EQ(complaint(mk(kind::RELATION_JOIN_IMAGE, d_ab, integer(2))),
            "JoinImage operates on a pair of different types");
  EXPECT_EQ(complaint(mk(kind::RELATION_IDEN, d_ab)),
            "Identity operates on non-unary relations");
}

TEST_F(RelsTypeRulesTest, GroupProjectAggregate)
{
  Node g0 = withOp(kind::RELATION_GROUP_OP, kind::RELATION_GROUP, {0}, {d_ab});
  EXPECT_EQ(g0.getType(true), setOf(d_ab.getType()));
  Node g2 = withOp(kind::RELATION_GROUP_OP, kind::RELATION_GROUP, {2}, {d_ab});
  EXPECT_EQ(complaint(g2),
            "Index in operator of ((_ rel.group 2) ab) is out of range for the "
            "type of its arguments");
  Node p = withOp(
      kind::RELATION_PROJECT_OP, kind::RELATION_PROJECT, {1, 0, 1}, {d_ab});
  EXPECT_EQ(p.getType(true), relOf({d_B, d_A, d_B}));
  Node p2 =
      withOp(kind::RELATION_PROJECT_OP, kind::RELATION_PROJECT, {2}, {d_ab});
  EXPECT_EQ(complaint(p2),
            "Index 2 in term ((_ rel.project 2) ab) is >= 2 which is the "
            "number of columns in ab.");
  TypeNode tupleAB = d_nm.mkTupleType({d_A, d_B});
  Node f = var("f", d_nm.mkFunctionType({tupleAB, d_int}, d_int));
  Node agg = withOp(kind::RELATION_AGGREGATE_OP,
                    kind::RELATION_AGGREGATE,
                    {0},
                    {f, integer(0), d_ab});
  EXPECT_EQ(agg.getType(true), d_setInt);
}

TEST_F(RelsTypeRulesTest, TableJoin)
{
  Node ca = var("ca2", relOf({d_C, d_A}));
  EXPECT_EQ(tableJoin({0, 1}, d_ab, ca).getType(true),
            relOf({d_A, d_B, d_C, d_A}));
  EXPECT_EQ(tableJoin({}, d_ab, ca).getType(true),
            relOf({d_A, d_B, d_C, d_A}));
  EXPECT_EQ(thrown(tableJoin({0, 0}, d_ab, ca)),
            "RELATION_TABLE_JOIN operator expects column 0 in relation ab to "
            "match column 0 in relation ca2. But their types are Int and "
            "Bool' respectively. ");
  EXPECT_EQ(thrown(tableJoin({0}, d_ab, ca)),
            "RELATION_TABLE_JOIN operator expects even number of indices. "
            "Found 1 in term ((_ rel.table_join 0) ab ca2)");
  EXPECT_EQ(complaint(tableJoin({0, 5}, d_ab, ca)),
            "Index in operator of ((_ rel.table_join 0 5) ab ca2) is out of "
            "range for the type of its second argument");
  EXPECT_EQ(thrown(tableJoin({}, d_ab, var("x", d_int))),
            "RELATION_TABLE_JOIN operator expects two relations. Found 'ab', "
            "'x' of types '(Set (Tuple Int String))', 'Int' respectively. ");
  auto [first, second] =
      theory::bags::BagsUtils::splitTableJoinIndices(tableJoin({0, 1, 2, 3}, d_ab, ca));
  EXPECT_EQ(first, (std::vector<uint32_t>{0, 2}));
  EXPECT_EQ(second, (std::vector<uint32_t>{1, 3}));
}

}  // namespace
}  // namespace tovra::internal::test
