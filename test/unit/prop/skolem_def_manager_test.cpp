// Skolem definitions: registration, activation by asserted literals, and
// reactivation after a SAT backtrack.
#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

#include "context/context.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "prop/skolem_def_manager.h"

namespace tovra::internal::test {

class SkolemDefManagerTest : public ::testing::Test
{
 protected:
  SkolemDefManagerTest()
      : d_u(d_nm.mkSort("U")),
        d_a(d_nm.mkVar("a", d_u)),
        d_b(d_nm.mkVar("b", d_u)),
        d_q(d_nm.mkVar("q", d_nm.booleanType())),
        d_ite1(d_nm.mkNode(kind::ITE, d_q, d_a, d_b)),
        d_ite2(d_nm.mkNode(kind::ITE, d_q, d_b, d_a)),
        d_k1(SkolemManager::mkPurifySkolem(d_ite1)),
        d_k2(SkolemManager::mkPurifySkolem(d_ite2)),
        d_def1(d_nm.mkNode(kind::EQUAL, d_k1, d_ite1)),
        d_def2(d_nm.mkNode(kind::EQUAL, d_k2, d_ite2)),
        d_skdm(&d_sat, &d_user)
  {
    d_skdm.notifySkolemDefinition(d_k1, d_def1);
    d_skdm.notifySkolemDefinition(d_k2, d_def2);
  }

  NodeManager d_nm;
  context::Context d_sat;
  context::Context d_user;
  TypeNode d_u;
  Node d_a, d_b, d_q, d_ite1, d_ite2, d_k1, d_k2, d_def1, d_def2;
  prop::SkolemDefManager d_skdm;
};

TEST_F(SkolemDefManagerTest, literalsActivateTheirDefinitionsOncePerBranch)
{
  // The first definition stays.
  d_skdm.notifySkolemDefinition(d_k1, d_def2);
  EXPECT_EQ(d_skdm.getDefinitionForSkolem(d_k1), d_def1);

  std::vector<TNode> activated;
  Node noSkolem = d_nm.mkNode(kind::EQUAL, d_a, d_b);
  d_skdm.notifyAsserted(noSkolem, activated);
  EXPECT_TRUE(activated.empty());
  EXPECT_FALSE(d_skdm.hasSkolems(noSkolem));

  d_sat.push();
  Node both = d_nm.mkNode(kind::EQUAL, d_k1, d_k2);
  d_skdm.notifyAsserted(both, activated);
  EXPECT_EQ(std::unordered_set<TNode>(activated.begin(), activated.end()),
            (std::unordered_set<TNode>{d_def1, d_def2}));
  activated.clear();
  d_skdm.notifyAsserted(d_nm.mkNode(kind::EQUAL, d_k1, d_a), activated);
  EXPECT_TRUE(activated.empty());
  d_sat.pop();
  // After the backtrack the same literal activates them again.
  d_skdm.notifyAsserted(d_nm.mkNode(kind::EQUAL, d_k1, d_a), activated);
  EXPECT_EQ(activated, std::vector<TNode>{d_def1});

  std::unordered_set<Node> sks;
  d_skdm.getSkolems(both, sks);
  EXPECT_EQ(sks, (std::unordered_set<Node>{d_k1, d_k2}));
}

}  // namespace tovra::internal::test
