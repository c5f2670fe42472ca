#include <gtest/gtest.h>

#include <sstream>

#include "proof/proof_node_algorithm.h"
#include "proof/trust_id.h"
#include "proof_test_fixture.h"
#include "util/exception.h"

namespace tovra::internal::test {
namespace {

class ProofNodeTest : public ProofTest
{
 protected:
  /** A TRUST step proving fact from the children. */
  std::shared_ptr<ProofNode> trust(
      const Node& fact, const std::vector<std::shared_ptr<ProofNode>>& children)
  {
    return d_pnm->mkTrustedNode(TrustId::NONE, children, {}, fact);
  }
};

TEST_F(ProofNodeTest, CloneKeepsSharing)
{
  std::shared_ptr<ProofNode> pa = assume(d_a);
  std::shared_ptr<ProofNode> twice = trust(d_b, {pa, pa});
  std::shared_ptr<ProofNode> copy = twice->clone();
  ASSERT_EQ(copy->getChildren().size(), 2u);
  EXPECT_EQ(copy->getChildren()[0], copy->getChildren()[1]);
  EXPECT_NE(copy->getChildren()[0], pa);

  // A diamond: pa is reached along two paths and copied once.
  std::shared_ptr<ProofNode> left = trust(d_b, {pa});
  std::shared_ptr<ProofNode> right = trust(d_c, {pa});
  std::shared_ptr<ProofNode> top = trust(d_false, {left, right});
  std::shared_ptr<ProofNode> tcopy = top->clone();
  EXPECT_EQ(tcopy->getChildren()[0]->getChildren()[0],
            tcopy->getChildren()[1]->getChildren()[0]);
  EXPECT_EQ(tcopy->getResult(), d_false);
  EXPECT_EQ(tcopy->getChildren()[1]->getResult(), d_c);
  EXPECT_EQ(tcopy->getArguments(), top->getArguments());
  EXPECT_TRUE(tcopy->isChecked());
}

TEST_F(ProofNodeTest, CloneIsIndependentOfTheSource)
{
  useMode(options::ProofCheckMode::Lazy);
  std::shared_ptr<ProofNode> pa = assume(d_a);
  std::shared_ptr<ProofNode> top = trust(d_b, {pa});
  ASSERT_FALSE(pa->isChecked());
  std::shared_ptr<ProofNode> copy = top->clone();
  EXPECT_FALSE(copy->getChildren()[0]->isChecked());
  EXPECT_TRUE(copy->isChecked());
  ASSERT_TRUE(
      d_pnm->updateNode(copy.get(), ProofRule::TRUST, {}, top->getArguments()));
  EXPECT_TRUE(copy->getChildren().empty());
  EXPECT_EQ(top->getChildren().size(), 1u);
}

TEST_F(ProofNodeTest, CloningACycleIsFatal)
{
  EXPECT_DEATH(
      {
        useMode(options::ProofCheckMode::Lazy);
        std::shared_ptr<ProofNode> pa = assume(d_a);
        std::shared_ptr<ProofNode> top = trust(d_b, {pa});
        // Without eager checking, nothing refuses the cycle.
        d_pnm->updateNode(pa.get(),
                          ProofRule::TRUST,
                          {top},
                          {mkTrustId(&d_nm, TrustId::NONE), d_a});
        top->clone();
      },
      "Cyclic proof encountered when cloning a proof node");
}

TEST_F(ProofNodeTest, HashCountsChildrenByTheirResults)
{
  ProofNodeHashFunction h;
  std::shared_ptr<ProofNode> a1 = assume(d_a);
  std::shared_ptr<ProofNode> a2 = trust(d_a, {assume(d_c)});
  std::shared_ptr<ProofNode> p1 = trust(d_b, {a1});
  std::shared_ptr<ProofNode> p2 = trust(d_b, {a2});
  EXPECT_EQ(h(p1.get()), h(p2.get()));
  EXPECT_NE(h(p1.get()), h(trust(d_b, {assume(d_c)}).get()));
  EXPECT_NE(h(p1.get()), h(trust(d_c, {a1}).get()));
  EXPECT_NE(h(a1.get()), h(trust(d_a, {}).get()));
}

TEST_F(ProofNodeTest, Closedness)
{
  std::shared_ptr<ProofNode> pa = assume(d_a);
  EXPECT_FALSE(pa->isClosed());
  std::shared_ptr<ProofNode> scope =
      d_pnm->mkNode(ProofRule::SCOPE, {pa}, {d_a});
  EXPECT_TRUE(scope->isClosed());
  EXPECT_EQ(scope->getResult(), d_a.impNode(d_a));
}

TEST_F(ProofNodeTest, DeepProofs)
{
  // Far deeper than the call stack could follow.
  const size_t depth = 300000;
  std::shared_ptr<ProofNode> leaf = assume(d_a);
  std::shared_ptr<ProofNode> cur = leaf;
  for (size_t i = 0; i < depth; ++i)
  {
    cur = std::make_shared<ProofNode>(
        ProofRule::TRUST,
        std::vector<std::shared_ptr<ProofNode>>{cur},
        std::vector<Node>{});
  }
  std::vector<Node> assumps;
  expr::getFreeAssumptions(cur.get(), assumps);
  EXPECT_EQ(assumps, std::vector<Node>{d_a});
  EXPECT_TRUE(expr::containsAssumption(cur.get()));
  EXPECT_TRUE(expr::containsSubproof(cur.get(), leaf.get()));
  std::vector<std::shared_ptr<ProofNode>> found;
  expr::getSubproofRule(cur, ProofRule::ASSUME, found);
  EXPECT_EQ(found, std::vector<std::shared_ptr<ProofNode>>{leaf});
  std::shared_ptr<ProofNode> copy = cur->clone();
  EXPECT_FALSE(copy->isClosed());
  // Both chains are released when the pointers go.
  found.clear();
  cur = nullptr;
  copy = nullptr;
  EXPECT_EQ(leaf.use_count(), 1);
}

}  // namespace
}  // namespace tovra::internal::test
