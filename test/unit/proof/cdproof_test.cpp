#include <gtest/gtest.h>

#include "context/context.h"
#include "proof/proof.h"
#include "proof/proof_node.h"
#include "proof/proof_step_buffer.h"
#include "proof_test_fixture.h"

namespace tovra::internal::test {
namespace {

class CDProofTest : public ProofEnvTest
{
 protected:
  Node d_xy = d_x.eqNode(d_y);
  Node d_yx = d_y.eqNode(d_x);
  Node d_yz = d_y.eqNode(d_z);
  Node d_xz = d_x.eqNode(d_z);
};

TEST_F(CDProofTest, FactWithoutStepIsOneStoredAssumption)
{
  CDProof cdp(d_env);
  std::shared_ptr<ProofNode> pf = cdp.getProofFor(d_a);
  EXPECT_EQ(pf->getRule(), ProofRule::ASSUME);
  EXPECT_EQ(pf->getArguments(), std::vector<Node>{d_a});
  EXPECT_EQ(cdp.getProofFor(d_a), pf);
  EXPECT_FALSE(cdp.hasStep(d_a));
  EXPECT_EQ(cdp.getNumProofNodes(), 1u);
}

TEST_F(CDProofTest, SymmetricFactIsServedBySymm)
{
  CDProof cdp(d_env);
  ASSERT_TRUE(cdp.addStep(d_xy, ProofRule::TRUST, {},
                          {mkTrustId(&d_nm, TrustId::NONE), d_xy}));
  EXPECT_TRUE(cdp.hasStep(d_yx));
  std::shared_ptr<ProofNode> pf = cdp.getProofFor(d_yx);
  EXPECT_EQ(pf->getRule(), ProofRule::SYMM);
  EXPECT_EQ(pf->getChildren()[0], cdp.getProofFor(d_xy));
  EXPECT_EQ(cdp.getNumProofNodes(), 2u);
  CDProof noSymm(d_env, nullptr, "noSymm", false);
  noSymm.addStep(d_xy, ProofRule::TRUST, {},
                 {mkTrustId(&d_nm, TrustId::NONE), d_xy});
  EXPECT_FALSE(noSymm.hasStep(d_yx));
  EXPECT_EQ(noSymm.getProofFor(d_yx)->getRule(), ProofRule::ASSUME);
}

TEST_F(CDProofTest, AssumptionLeavesAreUpdatedInPlace)
{
  CDProof cdp(d_env);
  // y = x is assumed before x = y is used or proven.
  std::shared_ptr<ProofNode> leafYx = cdp.getProofFor(d_yx);
  EXPECT_EQ(leafYx->getRule(), ProofRule::ASSUME);
  ASSERT_TRUE(cdp.addStep(d_xz, ProofRule::TRANS, {d_xy, d_yz}, {}));
  std::shared_ptr<ProofNode> pf = cdp.getProofFor(d_xz);
  EXPECT_FALSE(pf->isClosed());
  std::shared_ptr<ProofNode> leafYz = pf->getChildren()[1];
  EXPECT_EQ(leafYz->getRule(), ProofRule::ASSUME);
  ASSERT_TRUE(cdp.addStep(d_yz, ProofRule::TRUST, {},
                          {mkTrustId(&d_nm, TrustId::NONE), d_yz}));
  EXPECT_EQ(leafYz->getRule(), ProofRule::TRUST);
  // The step of x = y turns the assumption of y = x into a SYMM over it.
  ASSERT_TRUE(cdp.addStep(d_xy, ProofRule::TRUST, {},
                          {mkTrustId(&d_nm, TrustId::NONE), d_xy}));
  EXPECT_EQ(leafYx->getRule(), ProofRule::SYMM);
  EXPECT_EQ(leafYx->getChildren()[0]->getRule(), ProofRule::TRUST);
  EXPECT_TRUE(pf->isClosed());
}

TEST_F(CDProofTest, SymmOfAnAssumptionAddsNothing)
{
  CDProof cdp(d_env);
  EXPECT_TRUE(cdp.addStep(d_yx, ProofRule::SYMM, {d_xy}, {}));
  EXPECT_EQ(cdp.getNumProofNodes(), 1u);
  EXPECT_EQ(cdp.getProofFor(d_xy)->getRule(), ProofRule::ASSUME);
}

TEST_F(CDProofTest, OverwritePolicies)
{
  Node tid = mkTrustId(&d_nm, TrustId::NONE);
  Node tid2 = mkTrustId(&d_nm, TrustId::THEORY_LEMMA);
  CDProof cdp(d_env);
  ASSERT_TRUE(cdp.addStep(d_a, ProofRule::TRUST, {}, {tid, d_a}));
  std::shared_ptr<ProofNode> pf = cdp.getProofFor(d_a);
  // ASSUME_ONLY keeps a step; NEVER keeps even an assumption.
  EXPECT_TRUE(cdp.addStep(d_a, ProofRule::TRUST, {}, {tid2, d_a}));
  EXPECT_EQ(pf->getArguments()[0], tid);
  std::shared_ptr<ProofNode> leaf = cdp.getProofFor(d_b);
  EXPECT_TRUE(cdp.addStep(d_b, ProofRule::ASSUME, {}, {d_b}));
  EXPECT_TRUE(cdp.addStep(
      d_b, ProofRule::TRUST, {}, {tid, d_b}, false, CDPOverwrite::NEVER));
  EXPECT_EQ(leaf->getRule(), ProofRule::ASSUME);
  // ALWAYS rewrites the stored node in place.
  EXPECT_TRUE(cdp.addStep(
      d_a, ProofRule::TRUST, {}, {tid2, d_a}, false, CDPOverwrite::ALWAYS));
  EXPECT_EQ(cdp.getProofFor(d_a), pf);
  EXPECT_EQ(pf->getArguments()[0], tid2);
  // A SYMM node made for a symmetric fact is kept.
  CDProof sym(d_env);
  sym.addStep(d_xy, ProofRule::TRUST, {}, {tid, d_xy});
  std::shared_ptr<ProofNode> spf = sym.getProofFor(d_yx);
  EXPECT_TRUE(sym.addStep(d_yx, ProofRule::TRUST, {}, {tid, d_yx}));
  EXPECT_EQ(sym.getProofFor(d_yx), spf);
  EXPECT_EQ(spf->getRule(), ProofRule::SYMM);
}

TEST_F(CDProofTest, FailingSteps)
{
  CDProof cdp(d_env);
  EXPECT_FALSE(cdp.addStep(d_xz, ProofRule::TRANS, {d_xy, d_yz}, {}, true));
  EXPECT_EQ(cdp.getNumProofNodes(), 0u);
  EXPECT_FALSE(cdp.addTheoryRewriteStep(d_a, ProofRewriteRule::NONE));
  EXPECT_TRUE(cdp.addTheoryRewriteStep(d_xy, ProofRewriteRule::NONE));
  EXPECT_EQ(cdp.getProofFor(d_xy)->getArguments()[0],
            rewriter::mkRewriteRuleNode(&d_nm, ProofRewriteRule::NONE));
}

TEST_F(CDProofTest, StepsFromBuffers)
{
  CDProof cdp(d_env);
  ProofStepBuffer empty;
  EXPECT_TRUE(cdp.addSteps(empty));
  ProofStepBuffer psb;
  psb.addTrustedStep(TrustId::NONE, {}, {}, d_a);
  psb.addStep(ProofRule::AND_INTRO, {d_c}, {}, d_c);
  psb.addTrustedStep(TrustId::NONE, {}, {}, d_b);
  // The second step lacks a node for its premise.
  EXPECT_FALSE(cdp.addSteps(psb, true));
  EXPECT_TRUE(cdp.hasStep(d_a));
  EXPECT_FALSE(cdp.hasStep(d_b));
  EXPECT_TRUE(cdp.addTrustedStep(d_c, TrustId::THEORY_LEMMA, {d_a}, {d_b}));
  std::shared_ptr<ProofNode> pf = cdp.getProofFor(d_c);
  EXPECT_EQ(pf->getArguments(),
            (std::vector<Node>{
                mkTrustId(&d_nm, TrustId::THEORY_LEMMA), d_c, d_b}));
}

TEST_F(CDProofTest, AddProofLinksOrCopies)
{
  std::shared_ptr<ProofNode> p = d_pnm->mkTrustedNode(TrustId::NONE, {}, {}, d_xy);
  std::shared_ptr<ProofNode> symm = d_pnm->mkNode(ProofRule::SYMM, {p}, {});
  CDProof cdp(d_env);
  EXPECT_TRUE(cdp.addProof(symm));
  EXPECT_EQ(cdp.getProofFor(d_xy), p);
  std::shared_ptr<ProofNode> pyx = cdp.getProofFor(d_yx);
  EXPECT_EQ(pyx->getRule(), ProofRule::SYMM);
  EXPECT_EQ(pyx->getChildren()[0], p);
  // Copying adds each distinct node once, as steps of this store.
  std::shared_ptr<ProofNode> pyz =
      d_pnm->mkTrustedNode(TrustId::NONE, {}, {}, d_yz);
  std::shared_ptr<ProofNode> trans =
      d_pnm->mkNode(ProofRule::TRANS, {p, pyz}, {});
  CDProof copy(d_env);
  EXPECT_TRUE(copy.addProof(trans, CDPOverwrite::ASSUME_ONLY, true));
  EXPECT_TRUE(copy.hasStep(d_xy));
  EXPECT_TRUE(copy.hasStep(d_yz));
  EXPECT_NE(copy.getProofFor(d_xz), trans);
  EXPECT_TRUE(copy.getProofFor(d_xz)->isClosed());
}

TEST_F(CDProofTest, SymmetryHelpers)
{
  EXPECT_TRUE(CDProof::getSymmFact(d_x.eqNode(d_x)).isNull());
  EXPECT_TRUE(CDProof::getSymmFact(d_a).isNull());
  EXPECT_EQ(CDProof::getSymmFact(d_xy.notNode()), d_yx.notNode());
  EXPECT_TRUE(CDProof::isSame(d_xy, d_yx));
  EXPECT_FALSE(CDProof::isSame(d_xy, d_yx.notNode()));
  EXPECT_TRUE(CDProof::isSame(d_xy.notNode(), d_yx.notNode()));
  EXPECT_TRUE(CDProof::isSame(d_a, d_a));
}

TEST_F(CDProofTest, EntriesFollowTheContext)
{
  context::Context c;
  CDProof cdp(d_env, &c);
  std::shared_ptr<ProofNode> pf;
  {
    context::Context::ScopedPush sp(&c);
    cdp.addStep(d_xz, ProofRule::TRANS, {d_xy, d_yz}, {});
    cdp.addStep(d_xy, ProofRule::TRUST, {},
                {mkTrustId(&d_nm, TrustId::NONE), d_xy});
    pf = cdp.getProofFor(d_xz);
    EXPECT_EQ(cdp.getNumProofNodes(), 3u);
  }
  EXPECT_EQ(cdp.getNumProofNodes(), 0u);
  // The node obtained before the pop keeps its step.
  EXPECT_EQ(pf->getRule(), ProofRule::TRANS);
  EXPECT_EQ(pf->getChildren()[0]->getRule(), ProofRule::TRUST);
  EXPECT_EQ(cdp.getProofFor(d_xz)->getRule(), ProofRule::ASSUME);
}

}  // namespace
}  // namespace tovra::internal::test
