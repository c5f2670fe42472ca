#include <gtest/gtest.h>

#include <sstream>

#include "proof/proof_step_buffer.h"
#include "proof/theory_proof_step_buffer.h"
#include "proof_test_fixture.h"

namespace tovra::internal::test {
namespace {

class ProofStepBufferTest : public ProofTest
{
 protected:
  Node d_xy = d_x.eqNode(d_y);
  Node d_yx = d_y.eqNode(d_x);
};

TEST_F(ProofStepBufferTest, UniquenessAndSymmetry)
{
  ProofStepBuffer plain;
  EXPECT_TRUE(plain.tryStep(ProofRule::REFL, {}, {d_x}).isNull());
  EXPECT_TRUE(plain.addStep(ProofRule::ASSUME, {}, {d_a}, d_a));
  EXPECT_TRUE(plain.addStep(ProofRule::ASSUME, {}, {d_a}, d_a));
  EXPECT_EQ(plain.getNumSteps(), 2u);
  ProofStepBuffer unique(&d_checker, true, true);
  EXPECT_TRUE(unique.addTrustedStep(TrustId::NONE, {}, {}, d_xy));
  EXPECT_FALSE(unique.addStep(ProofRule::ASSUME, {}, {d_yx}, d_yx));
  bool added = true;
  EXPECT_EQ(unique.tryStep(added, ProofRule::TRUST, {},
                           {mkTrustId(&d_nm, TrustId::NONE), d_xy}),
            d_xy);
  EXPECT_FALSE(added);
  unique.popStep();
  EXPECT_TRUE(unique.addStep(ProofRule::ASSUME, {}, {d_xy}, d_xy));
  EXPECT_FALSE(unique.addStep(ProofRule::ASSUME, {}, {d_yx}, d_yx));
  unique.clear();
  EXPECT_TRUE(unique.addStep(ProofRule::ASSUME, {}, {d_yx}, d_yx));
}

TEST_F(ProofStepBufferTest, PrintedSteps)
{
  std::stringstream ss;
  ss << ProofStep(ProofRule::AND_INTRO, {d_a, d_b}, {});
  ss << " " << ProofStep(ProofRule::REFL, {}, {d_x});
  EXPECT_EQ(ss.str(), "(step AND_INTRO a b) (step REFL :args x)");
}

TEST_F(ProofStepBufferTest, TheorySteps)
{
  TheoryProofStepBuffer psb(&d_checker, false, true);
  EXPECT_TRUE(psb.applyPredTransform(d_xy, d_yx, {}));
  EXPECT_EQ(psb.getNumSteps(), 0u);
  Node fx = d_x.eqNode(d_z);
  EXPECT_TRUE(psb.applyEqIntro(fx, d_y.eqNode(d_z), {d_xy}));
  EXPECT_FALSE(psb.applyEqIntro(fx, d_x.eqNode(d_z), {d_xy}));
  EXPECT_EQ(psb.getNumSteps(), 1u);
  EXPECT_FALSE(psb.applyPredTransform(d_a, d_b, {}));
  EXPECT_EQ(psb.getNumSteps(), 1u);
  Node nna = d_a.notNode().notNode();
  EXPECT_EQ(psb.factorReorderElimDoubleNeg(nna), d_a);
  EXPECT_EQ(psb.factorReorderElimDoubleNeg(d_b), d_b);
  EXPECT_EQ(psb.getSteps().back().second.d_rule, ProofRule::NOT_NOT_ELIM);
  psb.clear();
  Node aa = d_a.orNode(d_a);
  EXPECT_EQ(psb.factorReorderElimDoubleNeg(aa), d_a);
  EXPECT_EQ(psb.getSteps().back().second.d_rule, ProofRule::FACTORING);
}

}  // namespace
}  // namespace tovra::internal::test
