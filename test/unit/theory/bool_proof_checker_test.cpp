#include "theory/booleans/proof_checker.h"

#include <gtest/gtest.h>

#include <vector>

#include "expr/node_manager.h"
#include "proof/proof_checker.h"
#include "util/rational.h"
#include "util/statistics_registry.h"

namespace tovra::internal::test {
namespace {

using theory::booleans::BoolProofRuleChecker;

struct StepCase
{
  ProofRule d_rule;
  std::vector<Node> d_premises;
  std::vector<Node> d_args;
  /** Null for a step that does not check. */
  Node d_conclusion;
};

class BoolProofCheckerTest : public ::testing::Test
{
 protected:
  Node mk(Kind k, std::initializer_list<TNode> children)
  {
    return d_nm.mkNode(k, children);
  }
  Node mkOr(std::initializer_list<TNode> children)
  {
    return mk(kind::OR, children);
  }
  Node idx(int64_t i) { return d_nm.mkConstInt(Rational(i)); }
  Node sexpr(const std::vector<Node>& children)
  {
    return d_nm.mkNode(kind::SEXPR, children);
  }
  void checkCases(const std::vector<StepCase>& cases)
  {
    for (const StepCase& c : cases)
    {
      SCOPED_TRACE(testing::Message() << c.d_rule << " " << c.d_premises.size()
                                      << " premises, case concluding "
                                      << c.d_conclusion);
      EXPECT_EQ(d_checker.check(c.d_rule, c.d_premises, c.d_args),
                c.d_conclusion);
    }
  }

  NodeManager d_nm;
  BoolProofRuleChecker d_checker{&d_nm};
  TypeNode d_bool = d_nm.booleanType();
  Node d_a = d_nm.mkVar("a", d_bool);
  Node d_b = d_nm.mkVar("b", d_bool);
  Node d_c = d_nm.mkVar("c", d_bool);
  Node d_na = d_a.notNode();
  Node d_nb = d_b.notNode();
  Node d_nc = d_c.notNode();
  Node d_true = d_nm.mkConst(true);
  Node d_false = d_nm.mkConst(false);
  Node d_null;
};

TEST_F(BoolProofCheckerTest, Registration)
{
  StatisticsRegistry stats(false, false, false);
  ProofChecker pc(stats, options::ProofCheckMode::Eager, 0, nullptr);
  BoolProofRuleChecker first(&d_nm);
  pc.registerChecker(ProofRule::SPLIT, &first);
  d_checker.registerTo(&pc);
  // The first registration of a rule stays.
  EXPECT_EQ(pc.getCheckerFor(ProofRule::SPLIT), &first);
  for (ProofRule r : {ProofRule::RESOLUTION,
                      ProofRule::CHAIN_RESOLUTION,
                      ProofRule::CHAIN_M_RESOLUTION,
                      ProofRule::FACTORING,
                      ProofRule::REORDERING,
                      ProofRule::EQ_RESOLVE,
                      ProofRule::NOT_AND,
                      ProofRule::CNF_ITE_NEG3,
                      ProofRule::SAT_REFUTATION})
  {
    EXPECT_EQ(pc.getCheckerFor(r), &d_checker) << r;
  }
  uint32_t registered = 0;
  for (uint32_t r = 0; r <= static_cast<uint32_t>(ProofRule::UNKNOWN); ++r)
  {
    registered += pc.getCheckerFor(static_cast<ProofRule>(r)) == &d_checker;
  }
  EXPECT_EQ(registered, 52u);
  for (ProofRule r : {ProofRule::SAT_REFUTATION,
                      ProofRule::DRAT_REFUTATION,
                      ProofRule::SAT_EXTERNAL_PROVE})
  {
    EXPECT_EQ(pc.getPedanticLevel(r), 1u) << r;
  }
  EXPECT_EQ(pc.getPedanticLevel(ProofRule::RESOLUTION), 0u);
  EXPECT_EQ(pc.getCheckerFor(ProofRule::REFL), nullptr);
}

TEST_F(BoolProofCheckerTest, Resolution)
{
  Node pivot = d_a;
  std::vector<StepCase> cases = {
      {ProofRule::RESOLUTION,
       {mkOr({d_a, d_b}), mkOr({d_na, d_c})},
       {d_true, pivot},
       mkOr({d_b, d_c})},
      {ProofRule::RESOLUTION, {d_a, d_na}, {d_true, pivot}, d_false},
      {ProofRule::RESOLUTION, {mkOr({d_a, d_b}), d_na}, {d_true, pivot}, d_b},
      // Only the first copy of the pivot goes.
      {ProofRule::RESOLUTION,
       {mkOr({d_a, d_a, d_b}), d_na},
       {d_true, pivot},
       mkOr({d_a, d_b})},
      // An OR premise that is the pivot itself is one literal.
      {ProofRule::RESOLUTION,
       {mkOr({d_a, d_b}), mkOr({d_a, d_b}).notNode()},
       {d_true, mkOr({d_a, d_b})},
       d_false},
      // Any other polarity removes (not L) on the left and L on the right.
      {ProofRule::RESOLUTION,
       {mkOr({d_na, d_b}), mkOr({d_a, d_c})},
       {d_false, pivot},
       mkOr({d_b, d_c})},
      {ProofRule::RESOLUTION,
       {mkOr({d_na, d_b}), mkOr({d_a, d_c})},
       {idx(1), pivot},
       mkOr({d_b, d_c})},
      // A missing pivot removes nothing; the step still checks.
      {ProofRule::RESOLUTION,
       {d_b, d_c},
       {d_true, pivot},
       mkOr({d_b, d_c})},
      {ProofRule::RESOLUTION, {d_b}, {d_true, pivot}, d_null},
  };
  checkCases(cases);
}

TEST_F(BoolProofCheckerTest, ChainResolution)
{
  std::vector<StepCase> cases = {
      {ProofRule::CHAIN_RESOLUTION,
       {mkOr({d_a, d_b}), d_na, d_nb},
       {sexpr({d_true, d_true}), sexpr({d_a, d_b})},
       d_false},
      {ProofRule::CHAIN_RESOLUTION,
       {mkOr({d_a, d_b, d_c}), mkOr({d_na, d_b, d_c})},
       {sexpr({d_true}), sexpr({d_a})},
       mkOr({d_b, d_c, d_b, d_c})},
      {ProofRule::CHAIN_RESOLUTION,
       {mkOr({d_na, d_c}), mkOr({d_b, d_a})},
       {sexpr({d_false}), sexpr({d_a})},
       mkOr({d_c, d_b})},
      // Pivot lists and premises must agree in number.
      {ProofRule::CHAIN_RESOLUTION,
       {mkOr({d_a, d_b}), d_na},
       {sexpr({d_true, d_true}), sexpr({d_a})},
       d_null},
      {ProofRule::CHAIN_RESOLUTION,
       {mkOr({d_a, d_b}), d_na, d_nb},
       {sexpr({d_true}), sexpr({d_a})},
       d_null},
  };
  checkCases(cases);
}

TEST_F(BoolProofCheckerTest, ChainResolutionNeedsItsPivots)
{
  EXPECT_DEATH(d_checker.check(ProofRule::CHAIN_RESOLUTION,
                               {mkOr({d_b, d_c}), d_na},
                               {sexpr({d_true}), sexpr({d_a})}),
               "itlhs != lhsClause.end\\(\\)");
  EXPECT_DEATH(d_checker.check(ProofRule::CHAIN_RESOLUTION,
                               {mkOr({d_a, d_c}), d_b},
                               {sexpr({d_true}), sexpr({d_a})}),
               "itrhs != rhsClause.end\\(\\)");
}

TEST_F(BoolProofCheckerTest, ChainMResolution)
{
  Node pols = sexpr({d_true});
  Node pivots = sexpr({d_a});
  std::vector<StepCase> cases = {
      // Every copy of a pivot goes; the rest is compared as a set.
      {ProofRule::CHAIN_M_RESOLUTION,
       {mkOr({d_a, d_a, d_b}), d_na},
       {d_b, pols, pivots},
       d_b},
      {ProofRule::CHAIN_M_RESOLUTION,
       {mkOr({d_a, d_b, d_c}), mkOr({d_na, d_c, d_b})},
       {mkOr({d_c, d_b}), pols, pivots},
       mkOr({d_c, d_b})},
      {ProofRule::CHAIN_M_RESOLUTION,
       {d_a, d_na},
       {d_false, pols, pivots},
       d_false},
      {ProofRule::CHAIN_M_RESOLUTION,
       {d_a, d_na},
       {d_b, pols, pivots},
       d_null},
      {ProofRule::CHAIN_M_RESOLUTION,
       {mkOr({d_a, d_b, d_c}), d_na},
       {mkOr({d_b, d_a}), pols, pivots},
       d_null},
      {ProofRule::CHAIN_M_RESOLUTION,
       {mkOr({d_a, d_b}), d_na},
       {d_b, sexpr({d_true, d_true}), pivots},
       d_null},
  };
  checkCases(cases);
}

TEST_F(BoolProofCheckerTest, FactoringReorderingSplit)
{
  std::vector<StepCase> cases = {
      {ProofRule::FACTORING, {mkOr({d_a, d_b, d_a})}, {}, mkOr({d_a, d_b})},
      {ProofRule::FACTORING, {mkOr({d_a, d_a})}, {}, d_a},
      {ProofRule::FACTORING, {mkOr({d_a, d_b})}, {}, d_null},
      {ProofRule::FACTORING, {d_a}, {}, d_null},
      {ProofRule::REORDERING,
       {mkOr({d_a, d_b})},
       {mkOr({d_b, d_a})},
       mkOr({d_b, d_a})},
      {ProofRule::REORDERING,
       {mkOr({d_a, d_b})},
       {mkOr({d_b, d_a, d_a})},
       mkOr({d_b, d_a, d_a})},
      {ProofRule::REORDERING, {mkOr({d_a, d_b})}, {d_a}, d_null},
      {ProofRule::SPLIT, {}, {d_a}, mkOr({d_a, d_na})},
      {ProofRule::SPLIT, {}, {}, d_null},
      {ProofRule::SAT_REFUTATION, {d_a, d_b}, {}, d_false},
      {ProofRule::DRAT_REFUTATION, {}, {d_a}, d_false},
      {ProofRule::SAT_EXTERNAL_PROVE, {}, {}, d_false},
  };
  checkCases(cases);
}

TEST_F(BoolProofCheckerTest, EliminationAndIntroduction)
{
  Node imp = d_a.impNode(d_b);
  Node eq = d_a.eqNode(d_b);
  Node x = d_a.xorNode(d_b);
  Node ite = mk(kind::ITE, {d_c, d_a, d_b});
  Node conj = mk(kind::AND, {d_a, d_b, d_c});
  Node disj = mkOr({d_a, d_b, d_c});
  // Kinds are tested, types are not.
  Node u = d_nm.mkVar("u", d_nm.mkSort("U"));
  Node v = d_nm.mkVar("v", d_nm.mkSort("U"));
  Node ueq = u.eqNode(v);
  std::vector<StepCase> cases = {
      {ProofRule::EQ_RESOLVE, {d_a, eq}, {}, d_b},
      {ProofRule::EQ_RESOLVE, {d_b, eq}, {}, d_null},
      {ProofRule::EQ_RESOLVE, {d_a, imp}, {}, d_null},
      {ProofRule::MODUS_PONENS, {d_a, imp}, {}, d_b},
      {ProofRule::MODUS_PONENS, {d_b, imp}, {}, d_null},
      {ProofRule::NOT_NOT_ELIM, {d_na.notNode()}, {}, d_a},
      {ProofRule::NOT_NOT_ELIM, {d_na}, {}, d_null},
      {ProofRule::CONTRA, {d_a, d_na}, {}, d_false},
      {ProofRule::CONTRA, {d_na, d_a}, {}, d_null},
      {ProofRule::AND_ELIM, {conj}, {idx(2)}, d_c},
      {ProofRule::AND_ELIM, {conj}, {idx(3)}, d_null},
      {ProofRule::AND_ELIM, {conj}, {idx(-1)}, d_null},
      {ProofRule::AND_ELIM, {conj}, {d_a}, d_null},
      {ProofRule::AND_ELIM, {conj}, {}, d_null},
      {ProofRule::AND_INTRO, {d_a}, {}, d_a},
      {ProofRule::AND_INTRO, {d_a, d_b}, {}, mk(kind::AND, {d_a, d_b})},
      {ProofRule::AND_INTRO, {}, {}, d_null},
      {ProofRule::NOT_OR_ELIM, {disj.notNode()}, {idx(1)}, d_nb},
      {ProofRule::NOT_OR_ELIM, {disj.notNode()}, {idx(3)}, d_null},
      {ProofRule::IMPLIES_ELIM, {imp}, {}, mkOr({d_na, d_b})},
      {ProofRule::NOT_IMPLIES_ELIM1, {imp.notNode()}, {}, d_a},
      {ProofRule::NOT_IMPLIES_ELIM2, {imp.notNode()}, {}, d_nb},
      {ProofRule::NOT_IMPLIES_ELIM1, {imp}, {}, d_null},
      {ProofRule::EQUIV_ELIM1, {eq}, {}, mkOr({d_na, d_b})},
      {ProofRule::EQUIV_ELIM1, {ueq}, {}, mkOr({ueq[0].notNode(), v})},
      {ProofRule::EQUIV_ELIM2, {eq}, {}, mkOr({d_a, d_nb})},
      {ProofRule::NOT_EQUIV_ELIM1, {eq.notNode()}, {}, mkOr({d_a, d_b})},
      {ProofRule::NOT_EQUIV_ELIM2, {eq.notNode()}, {}, mkOr({d_na, d_nb})},
      {ProofRule::XOR_ELIM1, {x}, {}, mkOr({d_a, d_b})},
      {ProofRule::XOR_ELIM2, {x}, {}, mkOr({d_na, d_nb})},
      {ProofRule::NOT_XOR_ELIM1, {x.notNode()}, {}, mkOr({d_a, d_nb})},
      {ProofRule::NOT_XOR_ELIM2, {x.notNode()}, {}, mkOr({d_na, d_b})},
      {ProofRule::XOR_ELIM1, {eq}, {}, d_null},
      {ProofRule::ITE_ELIM1, {ite}, {}, mkOr({d_nc, d_a})},
      {ProofRule::ITE_ELIM2, {ite}, {}, mkOr({d_c, d_b})},
      {ProofRule::NOT_ITE_ELIM1, {ite.notNode()}, {}, mkOr({d_nc, d_na})},
      {ProofRule::NOT_ITE_ELIM2, {ite.notNode()}, {}, mkOr({d_c, d_nb})},
      {ProofRule::NOT_AND,
       {conj.notNode()},
       {},
       mkOr({d_na, d_nb, d_nc})},
      {ProofRule::NOT_AND, {conj}, {}, d_null},
      {ProofRule::NOT_AND, {}, {}, d_null},
      {ProofRule::REFL, {}, {d_a}, d_null},
  };
  checkCases(cases);
}

TEST_F(BoolProofCheckerTest, CnfClauses)
{
  Node conj = mk(kind::AND, {d_a, d_b, d_c});
  Node disj = mkOr({d_a, d_b, d_c});
  Node imp = d_a.impNode(d_b);
  Node eq = d_a.eqNode(d_b);
  Node x = d_a.xorNode(d_b);
  Node ite = mk(kind::ITE, {d_c, d_a, d_b});
  std::vector<StepCase> cases = {
      {ProofRule::CNF_AND_POS, {}, {conj, idx(1)}, mkOr({conj.notNode(), d_b})},
      {ProofRule::CNF_AND_POS, {}, {conj, idx(3)}, d_null},
      {ProofRule::CNF_AND_POS, {}, {conj}, d_null},
      {ProofRule::CNF_AND_NEG, {}, {conj}, mkOr({conj, d_na, d_nb, d_nc})},
      {ProofRule::CNF_OR_POS,
       {},
       {disj},
       mkOr({disj.notNode(), d_a, d_b, d_c})},
      {ProofRule::CNF_OR_NEG, {}, {disj, idx(0)}, mkOr({disj, d_na})},
      {ProofRule::CNF_OR_NEG, {}, {conj, idx(0)}, d_null},
      {ProofRule::CNF_IMPLIES_POS, {}, {imp}, mkOr({imp.notNode(), d_na, d_b})},
      {ProofRule::CNF_IMPLIES_NEG1, {}, {imp}, mkOr({imp, d_a})},
      {ProofRule::CNF_IMPLIES_NEG2, {}, {imp}, mkOr({imp, d_nb})},
      {ProofRule::CNF_EQUIV_POS1, {}, {eq}, mkOr({eq.notNode(), d_na, d_b})},
      {ProofRule::CNF_EQUIV_POS2, {}, {eq}, mkOr({eq.notNode(), d_a, d_nb})},
      {ProofRule::CNF_EQUIV_NEG1, {}, {eq}, mkOr({eq, d_a, d_b})},
      {ProofRule::CNF_EQUIV_NEG2, {}, {eq}, mkOr({eq, d_na, d_nb})},
      {ProofRule::CNF_XOR_POS1, {}, {x}, mkOr({x.notNode(), d_a, d_b})},
      {ProofRule::CNF_XOR_POS2, {}, {x}, mkOr({x.notNode(), d_na, d_nb})},
      {ProofRule::CNF_XOR_NEG1, {}, {x}, mkOr({x, d_na, d_b})},
      {ProofRule::CNF_XOR_NEG2, {}, {x}, mkOr({x, d_a, d_nb})},
      {ProofRule::CNF_XOR_NEG2, {}, {eq}, d_null},
      {ProofRule::CNF_ITE_POS1, {}, {ite}, mkOr({ite.notNode(), d_nc, d_a})},
      {ProofRule::CNF_ITE_POS2, {}, {ite}, mkOr({ite.notNode(), d_c, d_b})},
      {ProofRule::CNF_ITE_POS3, {}, {ite}, mkOr({ite.notNode(), d_a, d_b})},
      {ProofRule::CNF_ITE_NEG1, {}, {ite}, mkOr({ite, d_nc, d_na})},
      {ProofRule::CNF_ITE_NEG2, {}, {ite}, mkOr({ite, d_c, d_nb})},
      {ProofRule::CNF_ITE_NEG3, {}, {ite}, mkOr({ite, d_na, d_nb})},
      {ProofRule::CNF_ITE_NEG3, {}, {}, d_null},
  };
  checkCases(cases);
}

}  // namespace
}  // namespace tovra::internal::test
