#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "expr/ascription_type.h"
#include "expr/project_op.h"
#include "expr/type_checking_exception.h"
#include "datatypes_fixture.h"

namespace tovra::internal::test {
namespace {

class DatatypesTypeRulesTest : public DatatypesFixture
{
 protected:
  /** The complaint of the type rule of n (checked), or "" when typed. */
  std::string complaint(const Node& n)
  {
    std::stringstream ss;
    TypeNode t = NodeManager::getType(n, true, &ss);
    return t.isNull() ? ss.str() : "";
  }
  /** The message of the exception that checking n throws, or "". */
  std::string thrown(const Node& n)
  {
    try
    {
      NodeManager::getType(n, true, nullptr);
    }
    catch (const TypeCheckingExceptionPrivate& e)
    {
      return e.getMessage();
    }
    return "";
  }
  /** A match over d_x with the given cases. */
  Node match(const std::vector<Node>& cases)
  {
    std::vector<Node> children{d_x};
    children.insert(children.end(), cases.begin(), cases.end());
    return d_nm.mkNode(kind::MATCH, children);
  }
  Node bindCase(const std::vector<Node>& vars, const Node& pat, const Node& body)
  {
    return d_nm.mkNode(kind::MATCH_BIND_CASE,
                       d_nm.mkNode(kind::BOUND_VAR_LIST, vars),
                       pat,
                       body);
  }

  Node d_hv = NodeManager::mkBoundVar("h", d_u);
  Node d_tv = NodeManager::mkBoundVar("t", d_list);
  Node d_lv = NodeManager::mkBoundVar("l", d_list);
};

TEST_F(DatatypesTypeRulesTest, Constructors)
{
  Node cons = app(d_list, 1, {d_a, d_x});
  EXPECT_EQ(cons.getType(true), d_list);
  EXPECT_TRUE(app(d_blist, 1, {d_true, app(d_blist, 0)}).isConst());
  EXPECT_FALSE(cons.isConst());
  // The wrong number of arguments: typed from the operator unless checked.
  Node bad = d_nm.mkNode(
      kind::APPLY_CONSTRUCTOR, d_list.getDType()[1].getConstructor(), d_a);
  EXPECT_EQ(bad.getType(false), d_list);
  EXPECT_EQ(complaint(bad),
            "number of arguments does not match the constructor type");
  EXPECT_EQ(complaint(app(d_list, 1, {d_x, d_x})),
            "bad type for constructor argument:\nchild type:  list\n"
            "not type: U\nin term : (cons x x)");
}

TEST_F(DatatypesTypeRulesTest, ParametricMatching)
{
  TypeNode plist = mkParametricList();
  const DType& dt = plist.getDType();
  TypeNode ulist = plist.instantiate({d_u});
  Node pnil = d_nm.mkNode(kind::APPLY_CONSTRUCTOR, dt[0].getConstructor());
  EXPECT_EQ(pnil.getType(true), plist);
  Node ul = d_nm.mkVar("ul", ulist);
  Node pcons = d_nm.mkNode(
      kind::APPLY_CONSTRUCTOR, dt[1].getConstructor(), d_a, ul);
  EXPECT_EQ(pcons.getType(false), ulist);
  EXPECT_EQ(pcons.getType(true), ulist);
  Node bl = d_nm.mkVar("bl", plist.instantiate({d_bool}));
  EXPECT_EQ(complaint(d_nm.mkNode(
                kind::APPLY_CONSTRUCTOR, dt[1].getConstructor(), d_a, bl)),
            "matching failed for parameterized constructor");
  // Selectors: the field type of the instance.
  EXPECT_EQ(d_nm.mkNode(kind::APPLY_SELECTOR, dt[1].getSelector(0), ul)
                .getType(),
            d_u);
  Node selNil = d_nm.mkNode(kind::APPLY_SELECTOR, dt[1].getSelector(0), pnil);
  std::stringstream ss;
  EXPECT_TRUE(NodeManager::getType(selNil, false, &ss).isNull());
  EXPECT_EQ(ss.str(), "Datatype type not fully instantiated");
  // Updaters match each child alone.
  Node upd = d_nm.mkNode(kind::APPLY_UPDATER,
                         dt[1][0].getUpdater(),
                         ul,
                         d_nm.mkVar("bb", d_bool));
  EXPECT_EQ(upd.getType(true), ulist);
  // Ascriptions.
  Node asc = d_nm.mkNode(kind::APPLY_TYPE_ASCRIPTION,
                         d_nm.mkConst(AscriptionType(ulist)),
                         pnil);
  EXPECT_EQ(asc.getType(true), ulist);
  Node badAsc = d_nm.mkNode(kind::APPLY_TYPE_ASCRIPTION,
                            d_nm.mkConst(AscriptionType(d_bool)),
                            d_a);
  EXPECT_EQ(complaint(badAsc),
            "matching failed for type ascription argument of parameterized "
            "datatype");
}

TEST_F(DatatypesTypeRulesTest, SelectorsTestersUpdaters)
{
  Node e = d_nm.mkVar("e", d_enum);
  Node wrongTester = tester(d_list, 0, e);
  EXPECT_EQ(wrongTester.getType(false), d_bool);
  EXPECT_EQ(complaint(wrongTester), "bad type for tester argument");
  EXPECT_EQ(complaint(sel(d_list, 1, 0, e)), "bad type for selector argument");
  EXPECT_EQ(sel(d_list, 1, 1, d_x).getType(true), d_list);
  Node upd = d_nm.mkNode(
      kind::APPLY_UPDATER, d_list.getDType()[1][0].getUpdater(), d_x, d_x);
  EXPECT_EQ(complaint(upd), "bad type for update argument");
  EXPECT_EQ(d_nm.mkNode(kind::DT_SIZE, d_x).getType(true), d_int);
  EXPECT_EQ(complaint(d_nm.mkNode(kind::DT_SIZE, d_a)),
            "expecting datatype size term to have datatype argument.");
  // Cardinality of constructor types.
  TypeNode bb = mkDatatype("bb", {{"bb", {{"p", d_bool}, {"q", d_bool}}}});
  EXPECT_EQ(bb.getDType()[0].getConstructor().getType().getCardinality().compare(
                Cardinality(4)),
            Cardinality::EQUAL);
  EXPECT_EQ(d_enum.getDType()[0].getConstructor().getType().getCardinality()
                .compare(Cardinality(1)),
            Cardinality::EQUAL);
}

TEST_F(DatatypesTypeRulesTest, MatchCases)
{
  Node consPat = app(d_list, 1, {d_hv, d_tv});
  Node nilCase = d_nm.mkNode(kind::MATCH_CASE, d_nil, d_a);
  Node consCase = bindCase({d_hv, d_tv}, consPat, d_hv);
  EXPECT_EQ(match({nilCase, consCase}).getType(true), d_u);
  EXPECT_EQ(complaint(match({consCase})),
            "cases for match term are not exhaustive");
  EXPECT_EQ(complaint(match({consCase, consCase})),
            "cases for match term are not exhaustive");
  // A variable case covers every constructor.
  Node varCase = bindCase({d_lv}, d_lv, d_b);
  EXPECT_EQ(match({consCase, varCase}).getType(true), d_u);
  TypeNode pu = mkDatatype("pu", {{"pu", {{"p1", d_u}, {"p2", d_u}}}});
  Node twice = bindCase({d_hv}, app(pu, 0, {d_hv, d_hv}), d_hv);
  EXPECT_EQ(complaint(d_nm.mkNode(kind::MATCH, d_nm.mkVar("w", pu), twice)),
            "expecting distinct bound variable as argument to constructor in "
            "pattern of match");
  // A plain case holds no variables.
  EXPECT_EQ(complaint(match({nilCase, d_nm.mkNode(kind::MATCH_CASE, consPat, d_a)})),
            "expecting distinct bound variable as argument to constructor in "
            "pattern of match");
  // Extra variables are accepted while the body does not use them.
  Node zv = NodeManager::mkBoundVar("z", d_u);
  EXPECT_EQ(match({nilCase, bindCase({d_hv, d_tv, zv}, consPat, d_hv)})
                .getType(true),
            d_u);
  EXPECT_EQ(complaint(match({nilCase, bindCase({d_hv, d_tv, zv}, consPat, zv)})),
            "variable of a match case that its pattern does not bind occurs "
            "in the case's body");
  // Cases of different types throw, whatever the stream.
  Node boolCase = bindCase({d_hv, d_tv}, consPat, d_true);
  std::string msg = thrown(match({nilCase, boolCase}));
  EXPECT_EQ(msg.rfind("incomparable types in match case list\n", 0), 0u);
  EXPECT_NE(msg.find("Bool\nexpected: U\n"), std::string::npos);
}

TEST_F(DatatypesTypeRulesTest, TupleProjection)
{
  TypeNode t3 = d_nm.mkTupleType({d_u, d_bool, d_list});
  Node v = d_nm.mkVar("v", t3);
  auto project = [&](std::vector<uint32_t> idx) {
    return d_nm.mkNode(
        kind::TUPLE_PROJECT, d_nm.mkConst(kind::TUPLE_PROJECT_OP, ProjectOp(std::move(idx))), v);
  };
  EXPECT_EQ(project({2, 0, 2}).getType(true),
            d_nm.mkTupleType({d_list, d_u, d_list}));
  EXPECT_EQ(project({}).getType(true), d_nm.mkTupleType({}));
  // A position beyond the tuple is refused even without checking.
  std::stringstream ss;
  EXPECT_TRUE(NodeManager::getType(project({3}), false, &ss).isNull());
  EXPECT_EQ(ss.str(),
            "Project index 3 in term ((_ tuple.project 3) v) is >= 3 which is "
            "the length of tuple v\n");
  EXPECT_EQ(complaint(d_nm.mkNode(
                kind::TUPLE_PROJECT, d_nm.mkConst(kind::TUPLE_PROJECT_OP, ProjectOp({0})), d_a)),
            "TUPLE_PROJECT expects a tuple for a. FoundU");
}

TEST_F(DatatypesTypeRulesTest, NullableLift)
{
  TypeNode nu = d_nm.mkNullableType(d_u);
  Node p = NodeManager::mkBoundVar("p", d_u);
  Node q = NodeManager::mkBoundVar("q", d_u);
  Node f = d_nm.mkNode(
      kind::LAMBDA, d_nm.mkNode(kind::BOUND_VAR_LIST, p, q), p);
  Node n1 = d_nm.mkVar("n1", nu);
  Node n2 = d_nm.mkVar("n2", nu);
  EXPECT_EQ(d_nm.mkNode(kind::NULLABLE_LIFT, f, n1, n2).getType(true), nu);
  std::string notNullable =
      thrown(d_nm.mkNode(kind::NULLABLE_LIFT, f, n1, d_a));
  EXPECT_EQ(notNullable.rfind("Argument 2 'a'", 0), 0u);
  EXPECT_NE(notNullable.find("' which is not a nullable type."),
            std::string::npos);
  Node nb = d_nm.mkVar("nb", d_nm.mkNullableType(d_bool));
  std::string wrongElem = thrown(d_nm.mkNode(kind::NULLABLE_LIFT, f, n1, nb));
  EXPECT_EQ(wrongElem.rfind("Argument 1 in function", 0), 0u);
  // The argument count is compared with the function's, checked or not.
  Node tooMany = d_nm.mkNode(kind::NULLABLE_LIFT, {f, n1, n2, n1});
  EXPECT_NE(thrown(tooMany).find("takes 2 arguments, but 3 are given."),
            std::string::npos);
  EXPECT_THROW(NodeManager::getType(tooMany, false, nullptr),
               TypeCheckingExceptionPrivate);
  EXPECT_THROW(
      NodeManager::getType(d_nm.mkNode(kind::NULLABLE_LIFT, f, n1), false),
      TypeCheckingExceptionPrivate);
}

TEST_F(DatatypesTypeRulesTest, BackReferences)
{
  EXPECT_EQ(backRef(d_stream, 2).getType(true), d_stream);
}

}  // namespace
}  // namespace tovra::internal::test
