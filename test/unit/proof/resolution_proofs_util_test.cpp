#include <gtest/gtest.h>

#include <sstream>

#include "proof/proof.h"
#include "proof/resolution_proofs_util.h"
#include "proof_test_fixture.h"
#include "theory/booleans/proof_checker.h"

namespace tovra::internal::test {
namespace {

class ResolutionProofsUtilTest : public ProofEnvTest
{
 protected:
  ResolutionProofsUtilTest() : d_bool(&d_nm) { d_bool.registerTo(&d_checker); }

  /** The rules of the steps of the proof of fact in cdp, root first. */
  std::vector<ProofRule> rules(CDProof& cdp, const Node& fact)
  {
    std::vector<ProofRule> res;
    std::vector<std::shared_ptr<ProofNode>> visit{cdp.getProofFor(fact)};
    while (!visit.empty())
    {
      std::shared_ptr<ProofNode> cur = visit.back();
      visit.pop_back();
      if (cur->getRule() == ProofRule::ASSUME)
      {
        continue;
      }
      res.push_back(cur->getRule());
      visit.insert(visit.end(),
                   cur->getChildren().begin(),
                   cur->getChildren().end());
    }
    return res;
  }

  theory::booleans::BoolProofRuleChecker d_bool;
  Node d_xv = d_nm.mkVar("xv", d_nm.booleanType());
  Node d_yv = d_nm.mkVar("yv", d_nm.booleanType());
  Node d_zv = d_nm.mkVar("zv", d_nm.booleanType());
};

TEST_F(ResolutionProofsUtilTest, OneCrowdingLiteral)
{
  // (or x y), (or (not x) y), (not y): resolving the first y only leaves y.
  std::vector<Node> premises{d_xv.orNode(d_yv),
                             d_xv.notNode().orNode(d_yv),
                             d_yv.notNode()};
  std::vector<Node> args{d_false, d_true, d_xv, d_true, d_yv};
  CDProof cdp(d_env);
  Node res = proof::eliminateCrowdingLits(
      &d_nm, false, {d_yv}, {}, premises, args, &cdp, d_pnm.get());
  EXPECT_EQ(res, d_false);
  EXPECT_EQ(rules(cdp, d_false),
            (std::vector<ProofRule>{ProofRule::CHAIN_RESOLUTION,
                                    ProofRule::FACTORING,
                                    ProofRule::CHAIN_RESOLUTION}));
  EXPECT_TRUE(cdp.hasStep(d_yv));
}

TEST_F(ResolutionProofsUtilTest, ReorderingMovesASingleLiteralEliminator)
{
  std::vector<Node> premises{
      d_xv.orNode(d_yv),
      d_nm.mkNode(kind::OR, d_xv.notNode(), d_yv, d_zv),
      d_yv.notNode(),
      d_zv.notNode()};
  std::vector<Node> args{d_false, d_true, d_xv, d_true, d_yv, d_true, d_zv};
  Node yy = d_yv.orNode(d_yv);
  for (bool reorder : {false, true})
  {
    CDProof cdp(d_env);
    Node res = proof::eliminateCrowdingLits(
        &d_nm, reorder, {d_yv}, {}, premises, args, &cdp, d_pnm.get());
    EXPECT_EQ(res, d_false);
    // With reordering, (not y) goes last: the first piece resolves z too.
    EXPECT_EQ(cdp.hasStep(yy), reorder);
  }
}

TEST_F(ResolutionProofsUtilTest, ChainsOfOtherShapesAreLeftAlone)
{
  // No link eliminates y: nothing is added and the chain step stays.
  std::vector<Node> premises{d_xv.orNode(d_yv), d_xv.notNode().orNode(d_yv)};
  std::vector<Node> args{d_false, d_true, d_xv};
  CDProof cdp(d_env);
  EXPECT_TRUE(proof::eliminateCrowdingLits(
                  &d_nm, true, {d_yv, d_yv}, {}, premises, args, &cdp,
                  d_pnm.get())
                  .isNull());
  EXPECT_EQ(cdp.getNumProofNodes(), 0u);
  // A crowding literal that no premise introduces.
  EXPECT_TRUE(proof::eliminateCrowdingLits(
                  &d_nm, false, {d_zv}, {}, premises, args, &cdp, d_pnm.get())
                  .isNull());
  EXPECT_EQ(cdp.getNumProofNodes(), 0u);
}

TEST_F(ResolutionProofsUtilTest, CrowdingLitInfoPrinting)
{
  proof::CrowdingLitInfo info;
  info.d_lastIncludingPremise = 3;
  info.d_eliminatingPremise = 6;
  std::stringstream ss;
  ss << info;
  info.d_movable = true;
  info.d_moveLimit = 7;
  ss << " " << info;
  EXPECT_EQ(ss.str(), "{3, 6, false} {3, 6, true, 7}");
}

TEST_F(ResolutionProofsUtilTest, SingletonClauses)
{
  Node pq = d_xv.orNode(d_yv);
  EXPECT_TRUE(proof::isSingletonClause(d_xv, {}, {}));
  // Introduced by the first premise, never resolved away.
  std::vector<Node> premises{pq.orNode(d_zv), d_zv.notNode()};
  EXPECT_TRUE(proof::isSingletonClause(pq, premises, {d_true, d_zv}));
  // No premise has it as a disjunct.
  EXPECT_FALSE(proof::isSingletonClause(
      pq, {d_zv.orNode(d_xv), d_zv.notNode()}, {d_true, d_zv}));
  // Resolved away by a later link.
  std::vector<Node> elim{pq.orNode(d_zv), d_zv.notNode(), pq.notNode()};
  EXPECT_FALSE(
      proof::isSingletonClause(pq, elim, {d_true, d_zv, d_true, pq}));
}

}  // namespace
}  // namespace tovra::internal::test
