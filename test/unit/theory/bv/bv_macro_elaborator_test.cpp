// The elaboration of the coarse bit-vector rewrite steps into proofs made
// of normalisation, congruence, evaluation and re-applied rules, checked by
// the builtin and UF proof rule checkers. The elaborations that go through
// a term-conversion generator are skipped while that generator is not
// built.
#include <memory>

#include "bv_test_fixture.h"
#include "proof/conv_proof_generator.h"
#include "proof/proof.h"
#include "proof/proof_checker.h"
#include "proof/proof_node.h"
#include "proof/proof_node_algorithm.h"
#include "proof/proof_node_manager.h"
#include "theory/builtin/proof_checker.h"
#include "theory/bv/macro_rewrite_elaborator.h"
#include "theory/bv/theory_bv_rewrite_rules.h"
#include "theory/uf/uf_proof_rule_checker.h"
#include "util/exception.h"
#include "util/statistics_registry.h"

namespace tovra::internal::test {
namespace {

using theory::bv::MacroRewriteElaborator;
using R = ProofRewriteRule;
using RId = theory::bv::RewriteRuleId;
template <RId id>
using Rule = theory::bv::RewriteRule<id>;

class BvMacroElaboratorTest : public BvEnvTest
{
 protected:
  BvMacroElaboratorTest()
  {
    d_builtin.registerTo(&d_checker);
    d_uf.registerTo(&d_checker);
    d_pnm = std::make_unique<ProofNodeManager>(&d_nm,
                                               options::ProofCheckMode::Eager,
                                               d_env.getRewriter(),
                                               &d_checker);
    d_env.setProofNodeManager(d_pnm.get());
  }

  /** Whether the term-conversion generator exists in this build. */
  bool convProofsBuilt()
  {
    try
    {
      TConvProofGenerator tcg(d_env);
      return true;
    }
    catch (const LogicException&)
    {
      return false;
    }
  }

  /**
   * Elaborates t = s by the rule; the proof's final step and the rules of
   * its premises when it succeeds.
   */
  bool elaborate(R id,
                 Node t,
                 Node s,
                 std::vector<ProofRule>* premiseRules = nullptr)
  {
    Node eq = t.eqNode(s);
    if (!d_elaborator.ensureProofFor(&d_cdp, id, eq))
    {
      return false;
    }
    std::shared_ptr<ProofNode> pf = d_cdp.getProofFor(eq);
    EXPECT_EQ(pf->getResult(), eq);
    EXPECT_EQ(pf->getRule(), ProofRule::TRANS);
    // Every leaf is a step, none an assumption.
    std::vector<Node> assumptions;
    expr::getFreeAssumptions(pf.get(), assumptions);
    EXPECT_TRUE(assumptions.empty()) << assumptions.size();
    if (premiseRules != nullptr)
    {
      for (const std::shared_ptr<ProofNode>& c : pf->getChildren())
      {
        premiseRules->push_back(c->getRule());
      }
    }
    return true;
  }

  StatisticsRegistry d_stats{false, false, false};
  ProofChecker d_checker{d_stats, options::ProofCheckMode::Eager, 0, nullptr};
  theory::builtin::BuiltinProofRuleChecker d_builtin{
      &d_nm, d_env.getRewriter(), d_env};
  theory::uf::UfProofRuleChecker d_uf{&d_nm};
  std::unique_ptr<ProofNodeManager> d_pnm;
  CDProof d_cdp{d_env};
  MacroRewriteElaborator d_elaborator{d_env};
  Node d_x = var("x", 4);
  Node d_y = var("y", 4);
};

TEST_F(BvMacroElaboratorTest, ConstantsOfAnAndAreFoldedAndMovedFirst)
{
  Node t = mk(kind::BITVECTOR_AND, {d_x, c(4, 3), d_y, c(4, 5)});
  Node s = mk(kind::BITVECTOR_AND, {c(4, 1), d_x, d_y});
  std::vector<ProofRule> rules;
  ASSERT_TRUE(elaborate(R::MACRO_BV_AND_SIMPLIFY, t, s, &rules));
  // Regrouping, then congruence over the folded constant: s is reached.
  EXPECT_EQ(rules,
            (std::vector<ProofRule>{ProofRule::ACI_NORM, ProofRule::NARY_CONG}));
  // Another result than the folded form needs one more trusted step.
  Node other = mk(kind::BITVECTOR_AND, {d_x, d_y, c(4, 1)});
  rules.clear();
  ASSERT_TRUE(elaborate(R::MACRO_BV_AND_SIMPLIFY, t, other, &rules));
  EXPECT_EQ(rules.size(), 3u);
  EXPECT_EQ(rules.back(), ProofRule::TRUST);
}

TEST_F(BvMacroElaboratorTest, OrAndXorFoldTheirConstantsToo)
{
  Node t = mk(kind::BITVECTOR_OR, {c(4, 8), d_x, c(4, 1)});
  EXPECT_TRUE(elaborate(
      R::MACRO_BV_OR_SIMPLIFY, t, mk(kind::BITVECTOR_OR, c(4, 9), d_x)));
  Node u = mk(kind::BITVECTOR_XOR, {c(4, 6), d_y, c(4, 3)});
  EXPECT_TRUE(elaborate(
      R::MACRO_BV_XOR_SIMPLIFY, u, mk(kind::BITVECTOR_XOR, c(4, 5), d_y)));
}

TEST_F(BvMacroElaboratorTest, XorToAConstantGoesThroughTheZero)
{
  Node t = mk(kind::BITVECTOR_XOR, d_x, d_x);
  std::vector<ProofRule> rules;
  ASSERT_TRUE(elaborate(R::MACRO_BV_XOR_SIMPLIFY, t, c(4, 0), &rules));
  EXPECT_EQ(rules, (std::vector<ProofRule>{ProofRule::ACI_NORM, ProofRule::TRUST}));
}

TEST_F(BvMacroElaboratorTest, RefusalsAddNothing)
{
  // One constant only, and an and whose children are all constants.
  Node single = mk(kind::BITVECTOR_AND, d_x, c(4, 3));
  Node consts = mk(kind::BITVECTOR_AND, c(4, 3), c(4, 5));
  // The solving of equalities and rules of other theories are not
  // elaborated here.
  Node eqs = d_x.eqNode(d_y);
  Node f = d_nm.mkConst(false);
  // Concatenations whose only constant is first or last are not split.
  Node noSplit = mk(kind::BITVECTOR_AND,
                    mk(kind::BITVECTOR_CONCAT, {c(1, 1), d_x, d_y}),
                    mk(kind::BITVECTOR_CONCAT, {d_x, d_y, c(1, 0)}));
  struct Case
  {
    R rule;
    Node eq;
  };
  for (const Case& k :
       {Case{R::MACRO_BV_AND_SIMPLIFY, single.eqNode(single)},
        Case{R::MACRO_BV_AND_SIMPLIFY, consts.eqNode(c(4, 1))},
        Case{R::MACRO_BV_EQ_SOLVE, eqs.eqNode(f)},
        Case{R::BV_UMULO_ELIM, eqs.eqNode(f)},
        Case{R::MACRO_BV_AND_OR_XOR_CONCAT_PULLUP, noSplit.eqNode(noSplit)}})
  {
    EXPECT_FALSE(d_elaborator.ensureProofFor(&d_cdp, k.rule, k.eq)) << k.eq;
    EXPECT_EQ(d_cdp.getNumProofNodes(), 0u) << k.eq;
  }
}

TEST_F(BvMacroElaboratorTest, CongruenceFillsMissingPremisesByReflexivity)
{
  Node t = mk(kind::BITVECTOR_ADD, d_x, d_y);
  Node prem = d_y.eqNode(c(4, 2));
  Node conc = d_elaborator.proveCong(&d_cdp, t, {Node::null(), prem});
  EXPECT_EQ(conc, t.eqNode(mk(kind::BITVECTOR_ADD, d_x, c(4, 2))));
  EXPECT_TRUE(d_cdp.hasStep(d_x.eqNode(d_x)));
  // A premise that is no equality is rejected by the checker.
  Node bad = d_elaborator.proveCong(
      &d_cdp, mk(kind::BITVECTOR_SUB, d_x, d_y), {boolVar("p"), prem});
  EXPECT_TRUE(bad.isNull());
}

TEST_F(BvMacroElaboratorTest, ExtractOfConcatIsRebracketedAndSplit)
{
  if (!convProofsBuilt())
  {
    GTEST_SKIP() << "term-conversion proofs are not built yet";
  }
  Node a = var("a", 4), b = var("b", 4), cc = var("c", 4);
  Node t = extract(mk(kind::BITVECTOR_CONCAT, {a, b, cc}), 9, 2);
  // The rule keeps whole extractions; the result is bracketed otherwise.
  Node s = mk(kind::BITVECTOR_CONCAT,
              {extract(a, 1, 0), extract(b, 3, 0), extract(cc, 3, 2)});
  EXPECT_TRUE(elaborate(R::MACRO_BV_EXTRACT_CONCAT, t, s));
}

TEST_F(BvMacroElaboratorTest, InnerConstantsOfConcatenationsArePulledUp)
{
  if (!convProofsBuilt())
  {
    GTEST_SKIP() << "term-conversion proofs are not built yet";
  }
  Node a = var("a", 2), b = var("b", 2), cc = var("c", 2), d = var("d", 2);
  Node x = mk(kind::BITVECTOR_CONCAT, {a, b, c(1, 1), cc, d});
  Node y = var("y", 9);
  Node t = mk(kind::BITVECTOR_AND, x, y);
  Node s = Rule<RId::AndOrXorConcatPullup>::run<true>(t);
  EXPECT_TRUE(elaborate(R::MACRO_BV_AND_OR_XOR_CONCAT_PULLUP, t, s));
  // A concatenation split into itself still counts: the generator leaves
  // it, and the trusted step proves the equality alone.
  Node z = mk(kind::BITVECTOR_CONCAT, {a, c(1, 1), b});
  Node u = mk(kind::BITVECTOR_OR, z, var("w", 5));
  Node eq = u.eqNode(Rule<RId::AndOrXorConcatPullup>::run<true>(u));
  EXPECT_TRUE(d_elaborator.ensureProofFor(
      &d_cdp, R::MACRO_BV_AND_OR_XOR_CONCAT_PULLUP, eq));
  EXPECT_TRUE(d_cdp.hasStep(eq));
}

TEST_F(BvMacroElaboratorTest, ProductsAreCommutedTowardsTheSharedFactor)
{
  if (!convProofsBuilt())
  {
    GTEST_SKIP() << "term-conversion proofs are not built yet";
  }
  Node p = var("p", 2), q = var("q", 2), cc = var("c", 2);
  Node padded = mk(kind::BITVECTOR_CONCAT, c(2, 0), cc);
  Node t = mk(kind::BITVECTOR_SLT,
              mk(kind::BITVECTOR_MULT,
                 sext(mk(kind::BITVECTOR_ADD, p, q), 2),
                 padded),
              mk(kind::BITVECTOR_MULT, sext(p, 2), padded));
  Node s = Rule<RId::MultSltMult>::run<true>(t);
  ASSERT_NE(s, t);
  EXPECT_TRUE(elaborate(R::MACRO_BV_MULT_SLT_MULT, t, s));
}

TEST_F(BvMacroElaboratorTest, RunsOfConstantsAndExtractionsAreMerged)
{
  if (!convProofsBuilt())
  {
    GTEST_SKIP() << "term-conversion proofs are not built yet";
  }
  Node x8 = var("x8", 8), y2 = var("y2", 2);
  Node t = mk(kind::BITVECTOR_CONCAT, {d_x, c(1, 1), c(1, 0), d_y});
  Node s = mk(kind::BITVECTOR_CONCAT, {d_x, c(2, 2), d_y});
  EXPECT_TRUE(elaborate(R::MACRO_BV_CONCAT_CONSTANT_MERGE, t, s));
  Node u = mk(kind::BITVECTOR_CONCAT,
              {extract(x8, 7, 4), extract(x8, 3, 2), extract(y2, 1, 0)});
  Node v = mk(kind::BITVECTOR_CONCAT, extract(x8, 7, 2), extract(y2, 1, 0));
  EXPECT_TRUE(elaborate(R::MACRO_BV_CONCAT_EXTRACT_MERGE, u, v));
  // Another right side than the merged form is refused.
  EXPECT_FALSE(d_elaborator.ensureProofFor(
      &d_cdp, R::MACRO_BV_CONCAT_EXTRACT_MERGE, u.eqNode(u)));
}

}  // namespace
}  // namespace tovra::internal::test
