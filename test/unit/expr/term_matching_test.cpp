// Matching of patterns against terms, the conversion conditions between
// two terms, and the collections of operators and types of a term.
#include <gtest/gtest.h>

#include <map>
#include <unordered_map>
#include <vector>

#include "expr/cardinality_constraint.h"
#include "expr/node_algorithm.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/type_collections.h"
#include "util/integer.h"
#include "util/rational.h"

namespace tovra::internal {
namespace {

using namespace expr;

class TermMatchingTest : public ::testing::Test
{
 protected:
  Node app(Node f, std::vector<Node> args)
  {
    args.insert(args.begin(), f);
    return d_nm.mkNode(kind::APPLY_UF, args);
  }
  Node num(int64_t n) { return d_nm.mkConstInt(Rational(Integer(n))); }

  NodeManager d_nm;
  TypeNode d_bool = d_nm.booleanType();
  TypeNode d_int = d_nm.integerType();
  TypeNode d_real = d_nm.realType();
  TypeNode d_str = d_nm.stringType();
  Node d_f = d_nm.mkVar("f", d_nm.mkFunctionType({d_int, d_int}, d_int));
  Node d_g = d_nm.mkVar("g", d_nm.mkFunctionType({d_int, d_int}, d_int));
  Node d_a = d_nm.mkVar("a", d_int);
  Node d_b = d_nm.mkVar("b", d_int);
  Node d_c = d_nm.mkVar("c", d_int);
  Node d_x = d_nm.mkBoundVar("x", d_int);
  Node d_xb = d_nm.mkBoundVar("xb", d_bool);
};

TEST_F(TermMatchingTest, BoundVariablesBindConsistently)
{
  std::unordered_map<Node, Node> subs;
  Node fab = app(d_f, {d_a, d_b});
  EXPECT_TRUE(match(fab, fab, subs));
  EXPECT_TRUE(subs.empty());
  Node fxx = app(d_f, {d_x, d_x});
  EXPECT_FALSE(match(fxx, fab, subs));
  // The binding made before the mismatch stays.
  EXPECT_EQ(subs.size(), 1u);
  subs.clear();
  EXPECT_TRUE(match(fxx, app(d_f, {d_a, d_a}), subs));
  EXPECT_EQ(subs, (std::unordered_map<Node, Node>{{d_x, d_a}}));
  // An operator never binds; a variable binds a whole application.
  subs.clear();
  EXPECT_FALSE(match(app(d_f, {d_x, d_x}), app(d_g, {d_a, d_a}), subs));
  subs.clear();
  EXPECT_TRUE(match(d_x, fab, subs));
  EXPECT_EQ(subs[d_x], fab);
  // Constants and types must agree; a pre-loaded entry fixes its variable.
  subs.clear();
  EXPECT_FALSE(match(num(1), num(2), subs));
  EXPECT_FALSE(match(d_x, d_nm.mkConst(true), subs));
  subs = {{d_x, d_b}};
  EXPECT_FALSE(match(d_x, d_a, subs));
  EXPECT_TRUE(match(d_x, d_b, subs));
}

TEST_F(TermMatchingTest, ConversionConditions)
{
  auto conditions = [](Node s, Node t, bool isHo) {
    std::vector<Node> eqs;
    getConversionConditions(s, t, eqs, isHo);
    return eqs;
  };
  Node fab = app(d_f, {d_a, d_b});
  Node fac = app(d_f, {d_a, d_c});
  Node gab = app(d_g, {d_a, d_b});
  EXPECT_TRUE(conditions(fab, fab, false).empty());
  EXPECT_EQ(conditions(fab, fac, false), std::vector<Node>{d_b.eqNode(d_c)});
  EXPECT_EQ(conditions(fab, gab, false), std::vector<Node>{fab.eqNode(gab)});
  EXPECT_EQ(conditions(fab, gab, true), std::vector<Node>{d_f.eqNode(d_g)});
  // Children of different types: the equality of the parents.
  Node s1 = d_nm.mkVar("s1", d_str);
  Node s2 = d_nm.mkVar("s2", d_str);
  Node eqInt = d_a.eqNode(d_b);
  Node eqStr = s1.eqNode(s2);
  EXPECT_EQ(conditions(eqInt, eqStr, false),
            std::vector<Node>{eqInt.eqNode(eqStr)});
  // Different numbers of children, and different binders.
  Node sum2 = d_nm.mkNode(kind::ADD, {d_a, d_b});
  Node sum3 = d_nm.mkNode(kind::ADD, {d_a, d_b, d_c});
  EXPECT_EQ(conditions(sum2, sum3, false),
            std::vector<Node>{sum2.eqNode(sum3)});
  Node y = d_nm.mkBoundVar("y", d_int);
  Node q1 = d_nm.mkNode(kind::FORALL,
                        {d_nm.mkNode(kind::BOUND_VAR_LIST, {d_x}),
                         d_nm.mkNode(kind::GT, {d_x, d_a})});
  Node q2 = d_nm.mkNode(kind::FORALL,
                        {d_nm.mkNode(kind::BOUND_VAR_LIST, {y}),
                         d_nm.mkNode(kind::GT, {y, d_b})});
  EXPECT_EQ(conditions(q1, q2, false), std::vector<Node>{q1.eqNode(q2)});
}

TEST_F(TermMatchingTest, OperatorsAndTypesOfATerm)
{
  Node h = d_nm.mkVar("h", d_nm.mkFunctionType({d_int}, d_real));
  Node fab = app(d_f, {d_a, d_b});
  Node term = fab.eqNode(app(d_g, {d_b, d_a}));
  std::map<TypeNode, std::unordered_set<Node>> ops;
  getOperatorsMap(term, ops);
  EXPECT_EQ(ops[d_bool],
            std::unordered_set<Node>{d_nm.operatorOf(kind::EQUAL)});
  EXPECT_EQ(ops[d_int], (std::unordered_set<Node>{d_f, d_g}));
  EXPECT_EQ(ops.size(), 2u);

  TypeNodeSet types;
  getTypes(app(h, {d_a}), types);
  EXPECT_EQ(types, (TypeNodeSet{d_int, d_real}));
  TypeNode u = d_nm.mkSort("U");
  types.clear();
  NodeBuilder nb(&d_nm, kind::CARDINALITY_CONSTRAINT);
  nb << d_nm.mkConst(CardinalityConstraint(u, Integer(3)));
  getTypes(nb.constructNode(), types);
  EXPECT_EQ(types, (TypeNodeSet{d_bool, u}));
}

TEST_F(TermMatchingTest, FunctionsCompatibleWithArrays)
{
  TypeNode ft = d_nm.mkFunctionType({d_int, d_real}, d_bool);
  TypeNode inner = d_nm.mkArrayType(d_real, d_int);
  EXPECT_TRUE(isFunctionCompatibleWithArray(ft, d_nm.mkArrayType(d_int, inner)));
  EXPECT_FALSE(
      isFunctionCompatibleWithArray(ft, d_nm.mkArrayType(d_real, inner)));
  EXPECT_FALSE(isFunctionCompatibleWithArray(d_int, inner));
}

}  // namespace
}  // namespace tovra::internal
