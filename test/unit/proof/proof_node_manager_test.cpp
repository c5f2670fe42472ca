#include <gtest/gtest.h>

#include <algorithm>

#include "proof/proof.h"
#include "proof/proof_node_algorithm.h"
#include "proof/trust_id.h"
#include "proof_test_fixture.h"
#include "util/exception.h"

namespace tovra::internal::test {
namespace {

using ProofVector = std::vector<std::shared_ptr<ProofNode>>;

class ProofNodeManagerTest : public ProofTest
{
 protected:
  std::shared_ptr<ProofNode> trust(const Node& fact,
                                   const ProofVector& children)
  {
    return d_pnm->mkTrustedNode(TrustId::NONE, children, {}, fact);
  }
  int64_t totalChecks()
  {
    const StatisticBaseValue* v =
        d_stats.get("ProofCheckerStatistics::totalRuleChecks");
    return std::get<int64_t>(v->getViewer());
  }
};

TEST_F(ProofNodeManagerTest, EagerStepsAreChecked)
{
  std::shared_ptr<ProofNode> refl = d_pnm->mkNode(ProofRule::REFL, {}, {d_x});
  ASSERT_NE(refl, nullptr);
  EXPECT_EQ(refl->getResult(), d_x.eqNode(d_x));
  EXPECT_TRUE(refl->isChecked());
  // An assumption of nothing yields no node.
  EXPECT_EQ(d_pnm->mkNode(ProofRule::ASSUME, {}, {d_a}), nullptr);
  EXPECT_DEATH(d_pnm->mkNode(ProofRule::REFL, {}, {d_x}, d_y.eqNode(d_y)),
               "result does not match expected value");
}

TEST_F(ProofNodeManagerTest, LazyStepsAreCheckedOnDemand)
{
  useMode(options::ProofCheckMode::Lazy);
  Node claimed = d_x.eqNode(d_x);
  std::shared_ptr<ProofNode> pf =
      d_pnm->mkNode(ProofRule::REFL, {}, {d_x}, claimed);
  EXPECT_EQ(pf->getResult(), claimed);
  EXPECT_FALSE(pf->isChecked());
  int64_t before = totalChecks();
  d_pnm->ensureChecked(pf.get());
  EXPECT_TRUE(pf->isChecked());
  d_pnm->ensureChecked(pf.get());
  EXPECT_EQ(totalChecks(), before + 1);
  // Without an expected fact the step is checked at once.
  EXPECT_TRUE(d_pnm->mkNode(ProofRule::REFL, {}, {d_y})->isChecked());
  // A wrong claim is taken on trust until it is checked.
  std::shared_ptr<ProofNode> wrong =
      d_pnm->mkNode(ProofRule::REFL, {}, {d_x}, d_y.eqNode(d_y));
  EXPECT_EQ(wrong->getResult(), d_y.eqNode(d_y));
  EXPECT_DEATH(d_pnm->ensureChecked(wrong.get()),
               "result does not match expected value");
}

TEST_F(ProofNodeManagerTest, StandardShapes)
{
  Node xy = d_x.eqNode(d_y);
  Node yz = d_y.eqNode(d_z);
  std::shared_ptr<ProofNode> pxy = assume(xy);
  EXPECT_EQ(d_pnm->mkTrans({pxy}, d_a), pxy);
  std::shared_ptr<ProofNode> trans = d_pnm->mkTrans({pxy, assume(yz)});
  EXPECT_EQ(trans->getRule(), ProofRule::TRANS);
  EXPECT_EQ(trans->getResult(), d_x.eqNode(d_z));

  std::shared_ptr<ProofNode> symm = d_pnm->mkSymm(pxy);
  EXPECT_EQ(symm->getResult(), d_y.eqNode(d_x));
  EXPECT_EQ(d_pnm->mkSymm(symm, d_a), pxy);

  std::shared_ptr<ProofNode> trusted =
      d_pnm->mkTrustedNode(TrustId::THEORY_LEMMA, {pxy}, {d_b}, d_a);
  EXPECT_EQ(trusted->getRule(), ProofRule::TRUST);
  EXPECT_EQ(trusted->getResult(), d_a);
  EXPECT_EQ(
      trusted->getArguments(),
      (std::vector<Node>{mkTrustId(&d_nm, TrustId::THEORY_LEMMA), d_a, d_b}));
}

TEST_F(ProofNodeManagerTest, ScopeWithoutFlags)
{
  std::shared_ptr<ProofNode> pa = assume(d_a);
  std::vector<Node> none;
  std::shared_ptr<ProofNode> s = d_pnm->mkScope(pa, none, false, false);
  EXPECT_EQ(s->getRule(), ProofRule::SCOPE);
  EXPECT_TRUE(s->getArguments().empty());
  // With either flag an empty list answers the proof itself.
  std::shared_ptr<ProofNode> refl = d_pnm->mkNode(ProofRule::REFL, {}, {d_x});
  EXPECT_EQ(d_pnm->mkScope(refl, none, true, false), refl);
  EXPECT_EQ(d_pnm->mkScope(refl, none, false, true), refl);
}

TEST_F(ProofNodeManagerTest, ScopeConclusions)
{
  std::shared_ptr<ProofNode> bottom =
      trust(d_false, {assume(d_a), assume(d_b)});
  std::vector<Node> ab{d_a, d_b};
  std::shared_ptr<ProofNode> s = d_pnm->mkScope(bottom, ab, true, false);
  EXPECT_EQ(s->getResult(), d_nm.mkNode(kind::AND, d_a, d_b).notNode());
  EXPECT_EQ(ab, (std::vector<Node>{d_a, d_b}));

  std::shared_ptr<ProofNode> pc = trust(d_c, {assume(d_a)});
  std::vector<Node> a{d_a};
  EXPECT_EQ(d_pnm->mkScope(pc, a, true, false)->getResult(), d_a.impNode(d_c));
}

TEST_F(ProofNodeManagerTest, SymmetricFacts)
{
  Node xy = d_x.eqNode(d_y);
  Node yx = d_y.eqNode(d_x);
  EXPECT_EQ(CDProof::getSymmFact(xy), yx);
  EXPECT_EQ(CDProof::getSymmFact(xy.notNode()), yx.notNode());
  EXPECT_TRUE(CDProof::getSymmFact(d_x.eqNode(d_x)).isNull());
  EXPECT_TRUE(CDProof::getSymmFact(d_x.eqNode(d_x).notNode()).isNull());
  EXPECT_TRUE(CDProof::getSymmFact(d_a).isNull());
  EXPECT_TRUE(CDProof::getSymmFact(d_a.notNode()).isNull());
}

TEST_F(ProofNodeManagerTest, ScopeClosesSymmetricAssumptions)
{
  Node xy = d_x.eqNode(d_y);
  Node yx = d_y.eqNode(d_x);
  std::shared_ptr<ProofNode> leaf = assume(yx);
  std::shared_ptr<ProofNode> pf = trust(d_c, {leaf});
  std::vector<Node> assumps{xy};
  std::shared_ptr<ProofNode> s = d_pnm->mkScope(pf, assumps, true, false);
  EXPECT_EQ(assumps, std::vector<Node>{xy});
  EXPECT_EQ(s->getResult(), xy.impNode(d_c));
  EXPECT_TRUE(s->isClosed());
  // The leaf itself became the symmetry step, in every proof sharing it.
  EXPECT_EQ(leaf->getRule(), ProofRule::SYMM);
  EXPECT_EQ(leaf->getResult(), yx);
  ASSERT_EQ(leaf->getChildren().size(), 1u);
  EXPECT_EQ(leaf->getChildren()[0]->getRule(), ProofRule::ASSUME);
  EXPECT_EQ(leaf->getChildren()[0]->getResult(), xy);
}

TEST_F(ProofNodeManagerTest, ScopeCorrectsTheAssumptionList)
{
  std::shared_ptr<ProofNode> pf = trust(d_c, {assume(d_a)});
  std::vector<Node> dup{d_a, d_b, d_a};
  d_pnm->mkScope(pf, dup, true, false);
  EXPECT_EQ(dup, (std::vector<Node>{d_a, d_b}));
  std::vector<Node> unused{d_b, d_a};
  std::shared_ptr<ProofNode> s = d_pnm->mkScope(pf, unused, true, true);
  EXPECT_EQ(unused, std::vector<Node>{d_a});
  EXPECT_EQ(s->getResult(), d_a.impNode(d_c));
}

TEST_F(ProofNodeManagerTest, UnmatchedAssumptions)
{
  std::shared_ptr<ProofNode> pf = trust(d_c, {assume(d_a), assume(d_b)});
  // Terms without children are their own rewritten forms.
  std::vector<Node> listed{d_b, d_c};
  EXPECT_DEATH(d_pnm->mkScope(pf, listed, true, false),
               "Unreachable code reached Generated a proof that is not closed "
               "by the scope: \nFree assumption: a\n- assumption: b\n- "
               "assumption: c\nUse -t dump-proof-error for details on "
               "proof\n");
  // Minimising alone leaves it free.
  std::shared_ptr<ProofNode> s = d_pnm->mkScope(pf, listed, false, true);
  EXPECT_EQ(listed, std::vector<Node>{d_b});
  EXPECT_EQ(s->getResult(), d_b.impNode(d_c));
  std::vector<Node> open;
  expr::getFreeAssumptions(s.get(), open);
  EXPECT_EQ(open, std::vector<Node>{d_a});
}

TEST_F(ProofNodeManagerTest, AssumptionsThatRewriteToTrue)
{
  std::shared_ptr<ProofNode> leaf = assume(d_true);
  std::shared_ptr<ProofNode> pf = trust(d_c, {assume(d_a), leaf});
  std::vector<Node> listed{d_a, d_b, d_c};
  std::shared_ptr<ProofNode> s = d_pnm->mkScope(pf, listed, true, true);
  std::sort(listed.begin(), listed.end());
  std::vector<Node> expected{d_a, d_true};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(leaf->getRule(), ProofRule::MACRO_SR_PRED_INTRO);
  EXPECT_EQ(leaf->getArguments(), std::vector<Node>{d_true});
  EXPECT_TRUE(leaf->getChildren().empty());
  EXPECT_TRUE(s->isClosed());
}

TEST_F(ProofNodeManagerTest, UpdatingNodes)
{
  Node xy = d_x.eqNode(d_y);
  std::shared_ptr<ProofNode> pxy = assume(xy);
  std::shared_ptr<ProofNode> symm = d_pnm->mkSymm(pxy);
  std::shared_ptr<ProofNode> other = d_pnm->mkSymm(assume(xy));
  EXPECT_TRUE(d_pnm->updateNode(symm.get(), symm.get()));
  EXPECT_FALSE(d_pnm->updateNode(symm.get(), pxy.get()));
  EXPECT_EQ(symm->getChildren()[0], pxy);
  EXPECT_TRUE(d_pnm->updateNode(symm.get(), other.get()));
  EXPECT_EQ(symm->getChildren(), other->getChildren());

  // A new justification of the same fact is checked against it.
  EXPECT_TRUE(d_pnm->updateNode(
      pxy.get(), ProofRule::SYMM, {assume(d_y.eqNode(d_x))}, {}));
  EXPECT_EQ(pxy->getRule(), ProofRule::SYMM);
  EXPECT_EQ(pxy->getResult(), xy);
  EXPECT_DEATH(d_pnm->updateNode(pxy.get(), ProofRule::REFL, {}, {d_x}),
               "result does not match expected value");
}

TEST_F(ProofNodeManagerTest, ReplacingANodeByItsOwnChild)
{
  // The child is owned by the node alone; the update must not free it
  // while copying its step.
  std::shared_ptr<ProofNode> inner = trust(d_a, {assume(d_b)});
  std::shared_ptr<ProofNode> outer =
      d_pnm->mkNode(ProofRule::TRUST, {inner}, inner->getArguments());
  ProofNode* raw = inner.get();
  inner = nullptr;
  EXPECT_TRUE(d_pnm->updateNode(outer.get(), raw));
  EXPECT_EQ(outer->getChildren().size(), 1u);
  EXPECT_EQ(outer->getChildren()[0]->getResult(), d_b);
}

TEST_F(ProofNodeManagerTest, CyclicUpdates)
{
  EXPECT_DEATH(
      {
        std::shared_ptr<ProofNode> pa = assume(d_a);
        std::shared_ptr<ProofNode> top = trust(d_b, {pa});
        d_pnm->updateNode(pa.get(),
                          ProofRule::TRUST,
                          {top},
                          {mkTrustId(&d_nm, TrustId::NONE), d_a});
      },
      "ProofNodeManager::updateNode: attempting to make cyclic proof! TRUST "
      "a, children = \n  TRUST b\nFull children:\n");

  // Other modes do not look for cycles.
  useMode(options::ProofCheckMode::EagerSimple);
  std::shared_ptr<ProofNode> pa = assume(d_a);
  std::shared_ptr<ProofNode> top = trust(d_b, {pa});
  std::vector<Node> args{mkTrustId(&d_nm, TrustId::NONE), d_a};
  EXPECT_TRUE(d_pnm->updateNode(pa.get(), ProofRule::TRUST, {top}, args));
  EXPECT_TRUE(expr::containsSubproof(
      top.get(), top->getChildren()[0]->getChildren()[0].get()));
  // Break the cycle so that the nodes are released.
  EXPECT_TRUE(d_pnm->updateNode(pa.get(), ProofRule::TRUST, {}, args));
}

TEST_F(ProofNodeManagerTest, CancellingDoubleSymmetry)
{
  Node xy = d_x.eqNode(d_y);
  std::shared_ptr<ProofNode> p = assume(xy);
  std::shared_ptr<ProofNode> s1 = d_pnm->mkNode(ProofRule::SYMM, {p}, {});
  std::shared_ptr<ProofNode> s2 = d_pnm->mkNode(ProofRule::SYMM, {s1}, {});
  std::shared_ptr<ProofNode> s3 = d_pnm->mkNode(ProofRule::SYMM, {s2}, {});
  EXPECT_EQ(ProofNodeManager::cancelDoubleSymm(s3.get()), s1.get());
  EXPECT_EQ(ProofNodeManager::cancelDoubleSymm(s2.get()), p.get());
  EXPECT_EQ(ProofNodeManager::cancelDoubleSymm(s1.get()), s1.get());
  EXPECT_EQ(ProofNodeManager::cancelDoubleSymm(p.get()), p.get());
  EXPECT_DEATH(
      {
        useMode(options::ProofCheckMode::Lazy);
        d_pnm->updateNode(s1.get(), ProofRule::SYMM, {s2}, {});
        ProofNodeManager::cancelDoubleSymm(s1.get());
      },
      "Cyclic proof encountered when cancelling double symmetry");
}

}  // namespace
}  // namespace tovra::internal::test
