// Clause conversion of every connective, checked by satisfiability: under
// every assignment of its variables, a formula is satisfiable together with
// that assignment exactly when it evaluates to true.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "prop_engine_fixture.h"
#include "../small_stack.h"

namespace tovra::internal::test {

namespace {

/** The value of a Boolean formula over d_vars under the assignment bits. */
bool evaluate(TNode n, const std::vector<Node>& vars, uint32_t bits)
{
  switch (n.getKind())
  {
    case kind::CONST_BOOLEAN: return n.getConst<bool>();
    case kind::NOT: return !evaluate(n[0], vars, bits);
    case kind::AND:
      for (TNode c : n)
      {
        if (!evaluate(c, vars, bits)) return false;
      }
      return true;
    case kind::OR:
      for (TNode c : n)
      {
        if (evaluate(c, vars, bits)) return true;
      }
      return false;
    case kind::IMPLIES:
      return !evaluate(n[0], vars, bits) || evaluate(n[1], vars, bits);
    case kind::XOR:
      return evaluate(n[0], vars, bits) != evaluate(n[1], vars, bits);
    case kind::EQUAL:
      return evaluate(n[0], vars, bits) == evaluate(n[1], vars, bits);
    case kind::ITE:
      return evaluate(n[0], vars, bits) ? evaluate(n[1], vars, bits)
                                        : evaluate(n[2], vars, bits);
    default:
      for (size_t i = 0; i < vars.size(); ++i)
      {
        if (vars[i] == n) return ((bits >> i) & 1) != 0;
      }
      ADD_FAILURE() << "unexpected " << n;
      return false;
  }
}

}  // namespace

class CnfConversionTest : public PropEngineTest
{
 protected:
  /** Checks f against every assignment of the first three variables. */
  void checkEquivalent(const Node& f)
  {
    std::vector<Node> vars(d_vars.begin(), d_vars.begin() + 3);
    for (uint32_t bits = 0; bits < 8; ++bits)
    {
      d_env->getUserContext()->push();
      d_propEngine->push();
      std::vector<Node> formulas{f};
      for (size_t i = 0; i < vars.size(); ++i)
      {
        formulas.push_back(((bits >> i) & 1) ? vars[i] : mkNot(vars[i]));
      }
      assertFormulas(formulas);
      Result::Status expected =
          evaluate(f, vars, bits) ? Result::SAT : Result::UNSAT;
      EXPECT_EQ(check().getStatus(), expected)
          << f << " under assignment " << bits;
      d_propEngine->pop();
      d_env->getUserContext()->pop();
    }
  }
};

TEST_F(CnfConversionTest, everyConnectiveAtTheTopAndBelowAClause)
{
  makeEngines();
  Node x = d_vars[0], y = d_vars[1], z = d_vars[2];
  std::vector<Node> connectives{
      d_nm.mkNode(kind::AND, {x, y, z}),
      d_nm.mkNode(kind::OR, {x, y, z}),
      mkNot(x),
      d_nm.mkNode(kind::IMPLIES, x, y),
      d_nm.mkNode(kind::XOR, x, y),
      mkEq(x, y),
      d_nm.mkNode(kind::ITE, x, y, z),
      // A repeated child: the clause reaches the solver without repetition.
      mkAnd(x, x),
      mkOr(y, y),
  };
  for (const Node& c : connectives)
  {
    SCOPED_TRACE(c.toString());
    // At the top: clause-level encoding, positive and negated.
    checkEquivalent(c);
    checkEquivalent(mkNot(c));
    // Below a disjunction and below a negated conjunction: Tseitin
    // variables with their definitions.
    checkEquivalent(mkOr(mkNot(z), c));
    checkEquivalent(mkNot(mkAnd(z, c)));
    checkEquivalent(mkOr(z, mkNot(c)));
  }
}

TEST_F(CnfConversionTest, nestedConnectivesShareSubformulas)
{
  makeEngines();
  Node x = d_vars[0], y = d_vars[1], z = d_vars[2];
  Node shared = d_nm.mkNode(kind::XOR, x, mkAnd(y, z));
  checkEquivalent(mkOr(mkEq(shared, z), d_nm.mkNode(kind::ITE, shared, x, y)));
  checkEquivalent(
      d_nm.mkNode(kind::IMPLIES, mkNot(shared), mkEq(mkOr(x, y), shared)));
}

TEST_F(CnfConversionTest, deepFormulasConvertWithoutNativeRecursion)
{
  makeEngines();
  // 1,000,000 nested connectives: a disjunction and a conjunction per level
  // below the top, then a conjunction chain of the same depth at the top.
  const size_t levels = 500000;
  Node deep = d_vars[0];
  for (size_t i = 0; i < levels; ++i)
  {
    deep = mkOr(d_vars[(i + 1) % 8], mkAnd(d_vars[(i + 2) % 8], deep));
  }
  Node chain = d_vars[3];
  for (size_t i = 0; i < 2 * levels; ++i)
  {
    chain = mkAnd(d_vars[(i % 2) + 4], chain);
  }
  // A small native stack: a conversion as deep as the formula crashes.
  runOnSmallStack([&]() {
    assertFormulas({deep, chain});
    EXPECT_EQ(check().getStatus(), Result::SAT);
    assertFormulas({mkNot(d_vars[4])});
    EXPECT_EQ(check().getStatus(), Result::UNSAT);
  });
}

}  // namespace tovra::internal::test
