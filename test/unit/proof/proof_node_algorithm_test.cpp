#include <gtest/gtest.h>

#include <algorithm>

#include "proof/proof_node_algorithm.h"
#include "proof/trust_id.h"
#include "proof_test_fixture.h"

namespace tovra::internal::test {
namespace {

using ProofVector = std::vector<std::shared_ptr<ProofNode>>;
using AssumptionMap = std::map<Node, ProofVector>;

class ProofNodeAlgorithmTest : public ProofTest
{
 protected:
  std::shared_ptr<ProofNode> trust(const Node& fact,
                                   const ProofVector& children)
  {
    return d_pnm->mkTrustedNode(TrustId::NONE, children, {}, fact);
  }
  std::shared_ptr<ProofNode> scope(const std::shared_ptr<ProofNode>& pf,
                                   const std::vector<Node>& assumps)
  {
    return d_pnm->mkNode(ProofRule::SCOPE, {pf}, assumps);
  }
  std::vector<Node> freeAssumptions(const std::shared_ptr<ProofNode>& pf)
  {
    std::vector<Node> res;
    expr::getFreeAssumptions(pf.get(), res);
    return res;
  }
};

TEST_F(ProofNodeAlgorithmTest, ScopesDischargeTheirArguments)
{
  std::shared_ptr<ProofNode> pa = assume(d_a);
  EXPECT_EQ(freeAssumptions(pa), std::vector<Node>{d_a});
  EXPECT_TRUE(freeAssumptions(scope(pa, {d_a})).empty());
  EXPECT_EQ(freeAssumptions(scope(pa, {d_b})), std::vector<Node>{d_a});

  // Nested scopes: the inner one discharges a, the outer one b.
  std::shared_ptr<ProofNode> both = trust(d_c, {pa, assume(d_b)});
  std::shared_ptr<ProofNode> inner = scope(both, {d_a});
  EXPECT_EQ(freeAssumptions(inner), std::vector<Node>{d_b});
  EXPECT_TRUE(freeAssumptions(scope(inner, {d_b})).empty());
}

TEST_F(ProofNodeAlgorithmTest, LeavesOfOneFactAreGathered)
{
  std::shared_ptr<ProofNode> a1 = assume(d_a);
  std::shared_ptr<ProofNode> a2 = assume(d_a);
  std::shared_ptr<ProofNode> pb = assume(d_b);
  std::shared_ptr<ProofNode> top = trust(d_c, {a1, pb, a2});
  AssumptionMap amap;
  expr::getFreeAssumptionsMap(top, amap);
  ASSERT_EQ(amap.size(), 2u);
  EXPECT_EQ(amap[d_b], ProofVector{pb});
  // The last child is walked first.
  EXPECT_EQ(amap[d_a], (ProofVector{a2, a1}));
  std::vector<Node> expected{d_a, d_b};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(freeAssumptions(top), expected);

  // The map is added to, not cleared.
  expr::getFreeAssumptionsMap(pb, amap);
  EXPECT_EQ(amap[d_b], (ProofVector{pb, pb}));
}

TEST_F(ProofNodeAlgorithmTest, SharedSubproofOutsideAScopeStaysOpen)
{
  std::shared_ptr<ProofNode> pa = assume(d_a);
  std::shared_ptr<ProofNode> inner = scope(pa, {d_a});
  for (const ProofVector& children :
       {ProofVector{inner, pa}, ProofVector{pa, inner}})
  {
    std::shared_ptr<ProofNode> top = trust(d_b, children);
    EXPECT_EQ(freeAssumptions(top), std::vector<Node>{d_a});
  }
}

TEST_F(ProofNodeAlgorithmTest, DeeplyNestedScopes)
{
  const size_t depth = 100000;
  std::shared_ptr<ProofNode> cur = trust(d_c, {assume(d_a), assume(d_b)});
  for (size_t i = 0; i < depth; ++i)
  {
    cur = std::make_shared<ProofNode>(
        ProofRule::SCOPE,
        ProofVector{cur},
        std::vector<Node>{i == depth / 2 ? d_a : d_c});
  }
  EXPECT_EQ(freeAssumptions(cur), std::vector<Node>{d_b});
}

TEST_F(ProofNodeAlgorithmTest, TopmostSubproofsByRule)
{
  std::shared_ptr<ProofNode> pa = assume(d_a);
  std::shared_ptr<ProofNode> mid = trust(d_b, {pa});
  std::shared_ptr<ProofNode> top = trust(d_c, {mid, assume(d_b)});
  ProofVector found;
  expr::getSubproofRule(top, ProofRule::TRUST, found);
  EXPECT_EQ(found, ProofVector{top});
  found.clear();
  expr::getSubproofRules(top, {ProofRule::ASSUME, ProofRule::SCOPE}, found);
  EXPECT_EQ(found.size(), 2u);
  EXPECT_EQ(found[1], pa);
}

TEST_F(ProofNodeAlgorithmTest, ContainsAssumption)
{
  std::shared_ptr<ProofNode> pa = assume(d_a);
  std::shared_ptr<ProofNode> pb = assume(d_b);
  std::unordered_set<Node> allowed{d_a};
  for (const ProofVector& children : {ProofVector{pa, pb}, ProofVector{pb, pa}})
  {
    std::shared_ptr<ProofNode> top = trust(d_c, children);
    std::unordered_map<const ProofNode*, bool> cache;
    EXPECT_TRUE(expr::containsAssumption(top.get(), cache, allowed));
    EXPECT_TRUE(cache[top.get()]);
    EXPECT_TRUE(expr::containsAssumption(top.get(), cache, allowed));
  }
  std::unordered_map<const ProofNode*, bool> cache;
  std::shared_ptr<ProofNode> onlyA = trust(d_c, {pa, pa});
  EXPECT_FALSE(expr::containsAssumption(onlyA.get(), cache, allowed));
  EXPECT_FALSE(cache[pa.get()]);
  EXPECT_TRUE(expr::containsAssumption(onlyA.get()));
  EXPECT_FALSE(expr::containsAssumption(trust(d_c, {}).get()));
}

TEST_F(ProofNodeAlgorithmTest, ContainsSubproof)
{
  std::shared_ptr<ProofNode> pa = assume(d_a);
  std::shared_ptr<ProofNode> top = trust(d_b, {pa});
  EXPECT_TRUE(expr::containsSubproof(top.get(), top.get()));
  EXPECT_TRUE(expr::containsSubproof(top.get(), pa.get()));
  EXPECT_FALSE(expr::containsSubproof(pa.get(), top.get()));
  // Nodes already visited are not entered again.
  std::unordered_set<const ProofNode*> visited{top.get()};
  EXPECT_FALSE(expr::containsSubproof(top.get(), pa.get(), visited));
}

TEST_F(ProofNodeAlgorithmTest, CongruenceRules)
{
  TypeNode fun = d_nm.mkFunctionType(d_u, d_u);
  Node f = d_nm.mkVar("f", fun);
  Node fx = d_nm.mkNode(kind::APPLY_UF, {f, d_x});
  Node hx = d_nm.mkNode(kind::HO_APPLY, f, d_x);
  Node andab = d_nm.mkNode(kind::AND, d_a, d_b);
  Node dist = d_nm.mkNode(kind::DISTINCT, d_x, d_y);
  Node eq = d_x.eqNode(d_y);
  struct Case
  {
    Node term;
    ProofRule rule;
  };
  for (const Case& c : std::vector<Case>{{fx, ProofRule::CONG},
                                         {andab, ProofRule::NARY_CONG},
                                         {dist, ProofRule::PAIRWISE_CONG},
                                         {eq, ProofRule::CONG}})
  {
    std::vector<Node> args{d_c};
    EXPECT_EQ(expr::getCongRule(c.term, args), c.rule);
    EXPECT_EQ(args, (std::vector<Node>{d_c, c.term}));
  }
  std::vector<Node> args{d_c};
  EXPECT_EQ(expr::getCongRule(hx, args), ProofRule::HO_CONG);
  EXPECT_EQ(args, std::vector<Node>{d_c});
}

}  // namespace
}  // namespace tovra::internal::test
