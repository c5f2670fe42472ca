#include <gtest/gtest.h>

#include "context/context.h"
#include "proof/lazy_proof.h"
#include "proof/proof_node.h"
#include "proof/proof_set.h"
#include "util/rational.h"
#include "proof_test_fixture.h"

namespace tovra::internal::test {
namespace {

/** Proves each fact by a TRUST step; can be switched to answer null. */
class TrustGenerator : public ProofGenerator
{
 public:
  explicit TrustGenerator(ProofNodeManager* pnm) : d_pnm(pnm) {}
  std::shared_ptr<ProofNode> getProofFor(Node f) override
  {
    ++d_calls;
    if (d_null)
    {
      return nullptr;
    }
    return d_pnm->mkTrustedNode(TrustId::THEORY_LEMMA, {}, {}, f);
  }
  std::string identify() const override { return "trust"; }

  ProofNodeManager* d_pnm;
  bool d_null = false;
  int d_calls = 0;
};

class LazyProofTest : public ProofEnvTest
{
 protected:
  Node d_xy = d_x.eqNode(d_y);
  Node d_yx = d_y.eqNode(d_x);
  TrustGenerator d_gen{d_pnm.get()};
};

TEST_F(LazyProofTest, WithoutGeneratorsItIsAPlainStore)
{
  LazyCDProof lp(d_env);
  EXPECT_FALSE(lp.hasGenerators());
  EXPECT_EQ(lp.getProofFor(d_a)->getRule(), ProofRule::ASSUME);
}

TEST_F(LazyProofTest, LeavesAreFilledByTheirGenerators)
{
  LazyCDProof lp(d_env);
  lp.addLazyStep(d_a, &d_gen);
  Node ab = d_nm.mkAnd(std::vector<Node>{d_a, d_b});
  lp.addStep(ab, ProofRule::AND_INTRO, {d_a, d_b}, {});
  std::shared_ptr<ProofNode> pf = lp.getProofFor(ab);
  EXPECT_EQ(pf->getChildren()[0]->getRule(), ProofRule::TRUST);
  EXPECT_EQ(pf->getChildren()[1]->getRule(), ProofRule::ASSUME);
}

TEST_F(LazyProofTest, StepsWinAndFirstRegistrationStays)
{
  LazyCDProof lp(d_env);
  lp.addStep(d_a, ProofRule::TRUST, {}, {mkTrustId(&d_nm, TrustId::NONE), d_a});
  lp.addLazyStep(d_a, &d_gen);
  EXPECT_EQ(lp.getProofFor(d_a)->getArguments()[0],
            mkTrustId(&d_nm, TrustId::NONE));
  EXPECT_EQ(d_gen.d_calls, 0);
  TrustGenerator other(d_pnm.get());
  lp.addLazyStep(d_b, &d_gen);
  lp.addLazyStep(d_b, &other);
  bool isSym;
  EXPECT_EQ(lp.getGeneratorFor(d_b, isSym), &d_gen);
  lp.addLazyStep(d_b, &other, TrustId::NONE, false, "ctx", true);
  EXPECT_EQ(lp.getGeneratorFor(d_b, isSym), &other);
}

TEST_F(LazyProofTest, TrustedStepWithoutGenerator)
{
  LazyCDProof lp(d_env);
  lp.addLazyStep(d_a, nullptr, TrustId::PREPROCESS_ITE_SIMP);
  std::shared_ptr<ProofNode> pf = lp.getProofFor(d_a);
  EXPECT_EQ(pf->getRule(), ProofRule::TRUST);
  EXPECT_EQ(pf->getArguments(),
            (std::vector<Node>{d_nm.mkConstInt(Rational(29)), d_a}));
  EXPECT_DEATH(lp.addLazyStep(d_b, nullptr),
               "LazyCDProof::addLazyStep: LazyCDProof: failed to provide "
               "proof generator for b");
}

TEST_F(LazyProofTest, SymmetricRegistrations)
{
  LazyCDProof lp(d_env);
  lp.addLazyStep(d_xy, &d_gen);
  std::shared_ptr<ProofNode> pf = lp.getProofFor(d_yx);
  EXPECT_EQ(pf->getRule(), ProofRule::SYMM);
  EXPECT_EQ(pf->getChildren()[0]->getRule(), ProofRule::TRUST);
  LazyCDProof noSym(d_env, nullptr, nullptr, "noSym", false);
  noSym.addLazyStep(d_xy, &d_gen);
  EXPECT_TRUE(noSym.hasGenerator(d_yx));
  EXPECT_EQ(noSym.getProofFor(d_yx)->getRule(), ProofRule::ASSUME);
}

TEST_F(LazyProofTest, NullAnswersAndDefaultGenerator)
{
  d_gen.d_null = true;
  LazyCDProof lp(d_env, &d_gen);
  EXPECT_TRUE(lp.hasGenerator(d_a));
  EXPECT_EQ(lp.getProofFor(d_a)->getRule(), ProofRule::ASSUME);
  d_gen.d_null = false;
  EXPECT_EQ(lp.getProofFor(d_b)->getRule(), ProofRule::TRUST);
}

TEST_F(LazyProofTest, CachingExpandsANodeOncePerLevel)
{
  for (bool doCache : {true, false})
  {
    LazyCDProof lp(d_env, nullptr, nullptr, "lp", true, doCache);
    lp.addLazyStep(d_c, &d_gen);
    EXPECT_EQ(lp.getProofFor(d_a)->getRule(), ProofRule::ASSUME);
    lp.addLazyStep(d_a, &d_gen);
    EXPECT_EQ(lp.getProofFor(d_a)->getRule(),
              doCache ? ProofRule::ASSUME : ProofRule::TRUST);
  }
}

TEST_F(LazyProofTest, ProofSetsNameAndReleaseByLevel)
{
  context::Context c;
  CDProofSet<LazyCDProof> set(d_env, &c, "Proof");
  c.push();
  LazyCDProof* p0 = set.allocateProof(nullptr, &c);
  LazyCDProof* p1 = set.allocateProof(nullptr, &c);
  EXPECT_EQ(p0->identify(), "Proof_0");
  EXPECT_EQ(p1->identify(), "Proof_1");
  c.pop();
  EXPECT_EQ(set.allocateProof(nullptr, &c)->identify(), "Proof_0");
  CDProofSet<CDProof> cset(d_env, &c, "Other");
  EXPECT_EQ(cset.allocateProof(&c)->identify(), "Other_0");
}

}  // namespace
}  // namespace tovra::internal::test
