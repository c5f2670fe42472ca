#include "theory/trust_substitutions.h"

#include <gtest/gtest.h>

#include "../proof/proof_test_fixture.h"
#include "context/context.h"
#include "proof/eager_proof_generator.h"
#include "proof/proof_node.h"
#include "proof/proof_node_algorithm.h"

namespace tovra::internal::test {
namespace {

using theory::TrustSubstitutionMap;

class TrustSubstitutionMapTest : public ProofEnvTest
{
 protected:
  std::unique_ptr<TrustSubstitutionMap> mkMap(Env& env)
  {
    return std::make_unique<TrustSubstitutionMap>(
        env,
        &d_ctx,
        "TrustSubstitutionMap",
        TrustId::UNKNOWN_PREPROCESS_LEMMA,
        MethodId::SB_DEFAULT);
  }
  Node app(const Node& f, const Node& arg)
  {
    return d_nm.mkNode(kind::APPLY_UF, {f, arg});
  }

  context::Context d_ctx;
  Node d_f = d_nm.mkVar("f", d_nm.mkFunctionType(d_u, d_u));
};

TEST_F(TrustSubstitutionMapTest, WithoutProofs)
{
  Env env(&d_nm, nullptr);
  std::unique_ptr<TrustSubstitutionMap> tsm = mkMap(env);
  EXPECT_FALSE(tsm->isProofEnabled());
  EXPECT_EQ(tsm->identify(), "TrustSubstitutionMap");
  tsm->addSubstitution(d_x, d_y);
  TrustNode tn = tsm->applyTrusted(app(d_f, d_x));
  EXPECT_EQ(tn.getProven(), app(d_f, d_x).eqNode(app(d_f, d_y)));
  EXPECT_EQ(tn.getGenerator(), nullptr);
  EXPECT_TRUE(tsm->applyTrusted(d_z).isNull());
  EagerProofGenerator epg(env);
  EXPECT_EQ(tsm->addSubstitutionSolved(
                d_z, d_y, TrustNode::mkTrustLemma(d_z.eqNode(d_y), &epg)),
            nullptr);
  EXPECT_EQ(tsm->apply(d_z), d_y);
  std::unique_ptr<TrustSubstitutionMap> copy = mkMap(env);
  copy->addSubstitutions(*tsm);
  EXPECT_EQ(copy->apply(app(d_f, d_x)), app(d_f, d_y));
}

TEST_F(TrustSubstitutionMapTest, ApplicationsAreProvenFromTheirSubstitutions)
{
  std::unique_ptr<TrustSubstitutionMap> tsm = mkMap(d_env);
  ASSERT_TRUE(tsm->isProofEnabled());
  EXPECT_TRUE(tsm->applyTrusted(d_x).isNull());
  Node xy = d_x.eqNode(d_y);
  tsm->addSubstitution(d_x, d_y);
  Node fx = app(d_f, d_x);
  TrustNode tn = tsm->applyTrusted(fx);
  EXPECT_EQ(tn.getGenerator(), tsm.get());
  // More substitutions do not change the proof of an earlier answer.
  tsm->addSubstitution(d_z, d_y);
  std::shared_ptr<ProofNode> pf = tn.toProofNode();
  ASSERT_NE(pf, nullptr);
  EXPECT_EQ(pf->getResult(), tn.getProven());
  EXPECT_EQ(pf->getRule(), ProofRule::MACRO_SR_EQ_INTRO);
  // One substitution is the premise itself, trusted without a generator.
  ASSERT_EQ(pf->getChildren().size(), 1u);
  std::shared_ptr<ProofNode> premise = pf->getChildren()[0];
  EXPECT_EQ(premise->getResult(), xy);
  EXPECT_EQ(premise->getRule(), ProofRule::TRUST);
  EXPECT_EQ(premise->getArguments()[0],
            mkTrustId(&d_nm, TrustId::UNKNOWN_PREPROCESS_LEMMA));
  EXPECT_TRUE(pf->isClosed());
  // A single substitution is proven by its own proof, either way round.
  EXPECT_EQ(tsm->getProofFor(xy)->getRule(), ProofRule::TRUST);
  EXPECT_EQ(tsm->getProofFor(d_y.eqNode(d_x))->getRule(), ProofRule::SYMM);
  // Two substitutions are conjoined, newest first.
  Node fz = app(d_f, d_z);
  TrustNode tn2 = tsm->applyTrusted(fz.eqNode(fx));
  std::shared_ptr<ProofNode> pf2 = tn2.toProofNode();
  ASSERT_EQ(pf2->getChildren().size(), 1u);
  EXPECT_EQ(pf2->getChildren()[0]->getResult(),
            d_nm.mkAnd(std::vector<Node>{d_z.eqNode(d_y), xy}));
  EXPECT_EQ(pf2->getChildren()[0]->getRule(), ProofRule::AND_INTRO);
  EXPECT_TRUE(pf2->isClosed());
}

TEST_F(TrustSubstitutionMapTest, SubstitutionsSolvedFromFacts)
{
  std::unique_ptr<TrustSubstitutionMap> tsm = mkMap(d_env);
  EagerProofGenerator epg(d_env);
  Node xy = d_x.eqNode(d_y);
  Node yx = d_y.eqNode(d_x);
  epg.setProofFor(xy, d_pnm->mkTrustedNode(TrustId::NONE, {}, {}, xy));
  epg.setProofFor(yx, d_pnm->mkTrustedNode(TrustId::NONE, {}, {}, yx));
  // The fact x = y itself: its generator proves the substitution.
  EXPECT_EQ(tsm->addSubstitutionSolved(
                d_x, d_y, TrustNode::mkTrustLemma(xy, &epg)),
            &epg);
  // The fact y = x: a proof of its own derives x = y from it.
  ProofGenerator* pg = tsm->addSubstitutionSolved(
      d_x, d_y, TrustNode::mkTrustLemma(yx, &epg));
  ASSERT_NE(pg, nullptr);
  EXPECT_NE(pg, &epg);
  std::shared_ptr<ProofNode> pf = pg->getProofFor(xy);
  EXPECT_EQ(pf->getResult(), xy);
  EXPECT_TRUE(pf->isClosed());
  EXPECT_TRUE(tsm->addSubstitutionSolved(d_z, d_y, TrustNode::mkTrustLemma(
                                                       d_z.eqNode(d_y)))
              == nullptr);
}

TEST_F(TrustSubstitutionMapTest, OneStepSubstitutionsAndCopies)
{
  std::unique_ptr<TrustSubstitutionMap> tsm = mkMap(d_env);
  Node xy = d_x.eqNode(d_y);
  tsm->addSubstitution(d_x, d_y, ProofRule::TRUST, {},
                       {mkTrustId(&d_nm, TrustId::THEORY_LEMMA), xy});
  EXPECT_EQ(tsm->getProofFor(xy)->getArguments()[0],
            mkTrustId(&d_nm, TrustId::THEORY_LEMMA));
  std::unique_ptr<TrustSubstitutionMap> copy = mkMap(d_env);
  copy->addSubstitutions(*tsm);
  EXPECT_EQ(copy->apply(app(d_f, d_x)), app(d_f, d_y));
  EXPECT_EQ(copy->getProofFor(xy)->getArguments()[0],
            mkTrustId(&d_nm, TrustId::THEORY_LEMMA));
}

TEST_F(TrustSubstitutionMapTest, SubstitutionsFollowTheContext)
{
  std::unique_ptr<TrustSubstitutionMap> tsm = mkMap(d_env);
  d_ctx.push();
  tsm->addSubstitution(d_x, d_y);
  EXPECT_EQ(tsm->apply(d_x), d_y);
  d_ctx.pop();
  EXPECT_EQ(tsm->apply(d_x), d_x);
  EXPECT_EQ(tsm->getSubstitution(0), d_true);
}

TEST_F(TrustSubstitutionMapTest, WithoutAContextTheMapIsNotContextDependent)
{
  Env plain(&d_nm, nullptr);
  for (Env* env : {&plain, &d_env})
  {
    TrustSubstitutionMap tsm(*env,
                             nullptr,
                             "TrustSubstitutionMap",
                             TrustId::UNKNOWN_PREPROCESS_LEMMA,
                             MethodId::SB_DEFAULT);
    EXPECT_EQ(tsm.isProofEnabled(), env == &d_env);
    d_ctx.push();
    tsm.addSubstitution(d_x, d_y);
    tsm.addSubstitution(d_z,
                        d_y,
                        ProofRule::TRUST,
                        {},
                        {mkTrustId(&d_nm, TrustId::THEORY_LEMMA),
                         d_z.eqNode(d_y)});
    d_ctx.pop();
    Node fx = app(d_f, d_x);
    EXPECT_EQ(tsm.apply(fx), app(d_f, d_y));
    TrustNode tn = tsm.applyTrusted(fx);
    EXPECT_EQ(tn.getProven(), fx.eqNode(app(d_f, d_y)));
    if (tsm.isProofEnabled())
    {
      std::shared_ptr<ProofNode> pf = tn.toProofNode();
      ASSERT_NE(pf, nullptr);
      EXPECT_TRUE(pf->isClosed());
    }
  }
}

}  // namespace
}  // namespace tovra::internal::test
