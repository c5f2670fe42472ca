#include <gtest/gtest.h>

#include <sstream>

#include "expr/oracle.h"
#include "expr/type_checking_exception.h"
#include "quant_test_fixture.h"

namespace tovra::internal::test {
namespace {

class QuantifierTypeRulesTest : public QuantTermsTest
{
 protected:
  QuantifierTypeRulesTest()
      : d_v(d_nm.mkSort("V")),
        d_z(NodeManager::mkBoundVar("z", d_v)),
        d_xz(bvl({d_x, d_z})),
        d_body(mk(kind::EQUAL, d_x, d_a))
  {
  }

  /** The complaint of a checked type computation, or "" when it succeeds. */
  std::string complaint(TNode n)
  {
    std::stringstream ss;
    TypeNode t = NodeManager::getType(n, true, &ss);
    return t.isNull() ? ss.str() : "";
  }
  /** The message of the TypeCheckingExceptionPrivate of checking n. */
  std::string thrown(TNode n)
  {
    try
    {
      std::stringstream ss;
      NodeManager::getType(n, true, &ss);
    }
    catch (const TypeCheckingExceptionPrivate& e)
    {
      return e.getMessage();
    }
    return "";
  }
  Node set(const std::string& name, TypeNode elem)
  {
    return d_nm.mkVar(name, d_nm.mkTypeNode(kind::SET_TYPE, elem));
  }
  Node forall(Node vars, Node body, Node ann)
  {
    return mk(kind::FORALL,
              {vars, body, d_nm.mkNode(kind::INST_PATTERN_LIST, {ann})});
  }

  TypeNode d_v;
  Node d_z;
  Node d_xz;
  Node d_body;
};

TEST_F(QuantifierTypeRulesTest, WellTyped)
{
  Node pat = mk(kind::INST_PATTERN, app(d_f, d_x));
  std::vector<Node> good{
      mk(kind::FORALL, bvl({d_x}), d_body),
      mk(kind::EXISTS, bvl({d_x}), d_body),
      forall(bvl({d_x}), d_body, pat),
      forall(d_xz,
             d_body,
             mk(kind::INST_POOL, set("su", d_u), set("sv", d_v))),
      forall(d_xz,
             d_body,
             mk(kind::INST_POOL,
                set("st", d_nm.mkTupleType({d_u, d_v})))),
      forall(bvl({d_x}), d_body, mk(kind::INST_ATTRIBUTE, d_a)),
      forall(bvl({d_x}),
             d_body,
             mk(kind::INST_ATTRIBUTE, keyword("qid"), d_a)),
      forall(bvl({d_x}),
             d_body,
             mk(kind::INST_ADD_TO_POOL, d_x, set("su", d_u))),
      // A bound variable of function type may head a pattern, and only the
      // first term of a pattern is examined.
      forall(bvl({d_x}),
             d_body,
             mk(kind::INST_PATTERN,
                NodeManager::mkBoundVar("h", d_f.getType()))),
      forall(bvl({d_x}), d_body, mk(kind::INST_PATTERN, app(d_f, d_x), d_f)),
  };
  for (const Node& n : good)
  {
    EXPECT_EQ(complaint(n), "") << n;
    EXPECT_EQ(NodeManager::getType(n, true), d_bool);
  }
  Node abstractBody =
      d_nm.mkVar("w", d_nm.mkAbstractType(kind::ABSTRACT_TYPE));
  EXPECT_EQ(NodeManager::getType(mk(kind::FORALL, bvl({d_x}), abstractBody),
                                 true),
            d_bool);
  EXPECT_EQ(NodeManager::getType(mk(kind::ORACLE_FORMULA_GEN, d_p, d_q), true),
            d_bool);
  Node oracle = d_nm.mkOracle(Oracle([](const std::vector<Node>& v) {
    return v;
  }));
  EXPECT_EQ(NodeManager::getType(mk(kind::INST_ATTRIBUTE, oracle), true),
            d_nm.instPatternType());
}

TEST_F(QuantifierTypeRulesTest, Complaints)
{
  Node notList = mk(kind::INST_PATTERN_LIST, mk(kind::INST_PATTERN, d_a));
  struct Case
  {
    Node term;
    std::string text;
  };
  for (const Case& c : {
           Case{mk(kind::FORALL, {notList, d_a}),
                "first argument of quantifier is not bound var list"},
           Case{mk(kind::FORALL, bvl({d_x}), d_a),
                "body of quantifier is not boolean"},
           Case{mk(kind::FORALL, {bvl({d_x}), d_body, d_p}),
                "third argument of quantifier is not instantiation pattern "
                "list"},
           Case{forall(d_xz, d_body, mk(kind::INST_POOL, set("su", d_u))),
                "expected number of arguments to pool to be the same as the "
                "number of bound variables of the quantified formula"},
           Case{forall(d_xz,
                       d_body,
                       mk(kind::INST_POOL, set("sv", d_v), set("su", d_u))),
                "expected number of arguments to pool to be the same as the "
                "number of bound variables of the quantified formula"},
           Case{mk(kind::BOUND_VAR_LIST, d_a),
                "argument of bound var list is not bound variable"},
           Case{mk(kind::INST_PATTERN, d_f),
                "Pattern must be a list of fully-applied terms."},
           Case{mk(kind::INST_PATTERN_LIST,
                   mk(kind::ORACLE_FORMULA_GEN, d_p, d_q)),
                "argument of inst pattern list is not a legal quantifiers "
                "annotation"},
           Case{mk(kind::ORACLE_FORMULA_GEN, d_a, d_b),
                "expected Boolean for oracle interface assumption"},
           Case{mk(kind::ORACLE_FORMULA_GEN, d_p, d_b),
                "expected Boolean for oracle interface constraint"},
       })
  {
    EXPECT_EQ(complaint(c.term), c.text) << c.term;
  }
  // Only the first failing check is reported.
  EXPECT_EQ(complaint(mk(kind::FORALL, {notList, d_a})),
            "first argument of quantifier is not bound var list");
  // Unchecked, every rule gives its type.
  EXPECT_EQ(NodeManager::getType(mk(kind::ORACLE_FORMULA_GEN, d_a, d_b)),
            d_bool);
}

TEST_F(QuantifierTypeRulesTest, AnnotationsThrow)
{
  EXPECT_EQ(thrown(mk(kind::INST_POOL, d_a)), "Expecting a set as argument.");
  EXPECT_EQ(thrown(mk(kind::INST_ADD_TO_POOL, d_a, d_b)),
            "Expecting a set as argument.");
  EXPECT_EQ(thrown(mk(kind::SKOLEM_ADD_TO_POOL, d_a, d_b)),
            "Expecting a set as argument.");
  EXPECT_EQ(thrown(mk(kind::INST_ATTRIBUTE, d_a, d_b)),
            "Expecting a keyword at the head of INST_ATTRIBUTE.");
  EXPECT_EQ(complaint(mk(kind::INST_ADD_TO_POOL, d_a, set("sv", d_v))),
            "expected the term added to a pool to have the element type of "
            "the pool");
}

}  // namespace
}  // namespace tovra::internal::test
