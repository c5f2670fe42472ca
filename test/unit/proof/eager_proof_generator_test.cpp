#include <gtest/gtest.h>

#include "context/context.h"
#include "proof/eager_proof_generator.h"
#include "proof/proof_node.h"
#include "proof_test_fixture.h"

namespace tovra::internal::test {
namespace {

class EagerProofGeneratorTest : public ProofEnvTest
{
 protected:
  std::shared_ptr<ProofNode> trusted(const Node& f)
  {
    return d_pnm->mkTrustedNode(TrustId::NONE, {}, {}, f);
  }
};

TEST_F(EagerProofGeneratorTest, FilingByKind)
{
  EagerProofGenerator epg(d_env, nullptr, "epg");
  EXPECT_EQ(epg.identify(), "epg");
  EXPECT_TRUE(epg.mkTrustNode(d_a, nullptr).isNull());
  EXPECT_FALSE(epg.hasProofFor(d_a));
  std::shared_ptr<ProofNode> pc = trusted(d_a.notNode());
  TrustNode conf = epg.mkTrustNode(d_a, pc, true);
  EXPECT_EQ(conf.getKind(), TrustNodeKind::CONFLICT);
  EXPECT_EQ(conf.getGenerator(), &epg);
  EXPECT_EQ(epg.getProofFor(d_a.notNode()), pc);
  EXPECT_EQ(epg.getProofFor(d_a), nullptr);
  std::shared_ptr<ProofNode> pp = trusted(d_b.impNode(d_c));
  TrustNode prop = epg.mkTrustedPropagation(d_c, d_b, pp);
  EXPECT_EQ(prop.getKind(), TrustNodeKind::PROP_EXP);
  EXPECT_EQ(epg.getProofFor(d_b.impNode(d_c)), pp);
  EXPECT_EQ(epg.getProofFor(d_c.impNode(d_b)), nullptr);
  EXPECT_EQ(epg.getProofFor(d_c), nullptr);
  TrustNode rw = epg.mkTrustedRewrite(d_x, d_y, trusted(d_x.eqNode(d_y)));
  EXPECT_EQ(rw.getKind(), TrustNodeKind::REWRITE);
  EXPECT_FALSE(epg.hasProofFor(d_y.eqNode(d_x)));
}

TEST_F(EagerProofGeneratorTest, ProofsOfOneRuleApplication)
{
  EagerProofGenerator epg(d_env);
  Node ab = d_nm.mkAnd(std::vector<Node>{d_a, d_b});
  struct Case
  {
    std::vector<Node> premises;
    Node conc;
    Node lemma;
  };
  std::vector<Case> cases{
      {{}, ab, ab},
      {{d_a}, d_c, d_a.impNode(d_c)},
      {{d_a, d_b}, d_c, ab.impNode(d_c)},
      {{d_a, d_b}, d_false, ab.notNode()},
  };
  for (const Case& c : cases)
  {
    TrustNode tn = epg.mkTrustNodeTrusted(c.conc, TrustId::NONE, c.premises, {});
    ASSERT_FALSE(tn.isNull());
    EXPECT_EQ(tn.getProven(), c.lemma);
    std::shared_ptr<ProofNode> pf = epg.getProofFor(c.lemma);
    ASSERT_NE(pf, nullptr);
    EXPECT_EQ(pf->getRule(),
              c.premises.empty() ? ProofRule::TRUST : ProofRule::SCOPE);
  }
  TrustNode conf = epg.mkTrustNodeTrusted(d_a, TrustId::NONE, {}, {}, true);
  EXPECT_EQ(conf.getKind(), TrustNodeKind::CONFLICT);
  EXPECT_EQ(epg.getProofFor(d_a.notNode())->getArguments()[1], d_a.notNode());
}

TEST_F(EagerProofGeneratorTest, SplitsAndTheoryRewrites)
{
  d_checker.registerChecker(ProofRule::SPLIT, &d_rc);
  EagerProofGenerator epg(d_env);
  TrustNode split = epg.mkTrustNodeSplit(d_a);
  Node lem = d_a.orNode(d_a.notNode());
  EXPECT_EQ(split.getProven(), lem);
  std::shared_ptr<ProofNode> pf = epg.getProofFor(lem);
  EXPECT_EQ(pf->getRule(), ProofRule::SPLIT);
  EXPECT_TRUE(pf->getChildren().empty());
  EXPECT_EQ(pf->getArguments(), std::vector<Node>{d_a});
  TrustNode rw = epg.mkTrustNodeRewrite(d_x, d_y, ProofRewriteRule::NONE);
  EXPECT_EQ(rw.getProven(), d_x.eqNode(d_y));
  EXPECT_EQ(epg.getProofFor(d_x.eqNode(d_y))->getRule(),
            ProofRule::THEORY_REWRITE);
}

TEST_F(EagerProofGeneratorTest, EntriesFollowTheContext)
{
  context::Context c;
  EagerProofGenerator epg(d_env, &c);
  EagerProofGenerator priv(d_env);
  std::shared_ptr<ProofNode> p1 = trusted(d_a);
  std::shared_ptr<ProofNode> p2 = trusted(d_a);
  epg.setProofFor(d_a, p1);
  c.push();
  epg.setProofFor(d_a, p2);
  priv.setProofFor(d_a, p2);
  EXPECT_EQ(epg.getProofFor(d_a), p2);
  c.pop();
  EXPECT_EQ(epg.getProofFor(d_a), p1);
  EXPECT_EQ(priv.getProofFor(d_a), p2);
}

}  // namespace
}  // namespace tovra::internal::test
