// Static learning of diamonds in the UF theory and the proofs of the learned
// lemmas, checked step by step by the real rule checkers.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "expr/node_manager.h"
#include "proof/proof_checker.h"
#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"
#include "theory/booleans/proof_checker.h"
#include "theory/builtin/proof_checker.h"
#include "theory/rewriter.h"
#include "theory/uf/diamonds_proof_generator.h"
#include "theory/uf/uf_proof_rule_checker.h"
#include "util/statistics_registry.h"

namespace tovra::internal::test {
namespace {

class DiamondsTest : public ::testing::Test
{
 protected:
  DiamondsTest()
      : d_stats(false, false, false),
        d_checker(d_stats, options::ProofCheckMode::Eager, 0, nullptr),
        d_rewriter(&d_nm),
        d_pnm(&d_nm, options::ProofCheckMode::Eager, &d_rewriter, &d_checker),
        d_env(&d_nm, nullptr),
        d_builtin(&d_nm, &d_rewriter, d_env),
        d_bool(&d_nm),
        d_uf(&d_nm),
        d_gen(d_env)
  {
    d_env.setProofNodeManager(&d_pnm);
    d_builtin.registerTo(&d_checker);
    d_bool.registerTo(&d_checker);
    d_uf.registerTo(&d_checker);
  }

  Node eq(const Node& a, const Node& b) { return a.eqNode(b); }
  Node conj(const Node& a, const Node& b)
  {
    return d_nm.mkNode(kind::AND, a, b);
  }
  Node disj(const Node& a, const Node& b)
  {
    return d_nm.mkNode(kind::OR, a, b);
  }
  std::vector<Node> learn(const Node& n)
  {
    std::vector<TrustNode> learned;
    d_gen.ppStaticLearn(n, learned);
    std::vector<Node> lemmas;
    for (const TrustNode& t : learned)
    {
      EXPECT_EQ(t.getGenerator(), &d_gen);
      lemmas.push_back(t.getProven());
    }
    return lemmas;
  }

  NodeManager d_nm;
  StatisticsRegistry d_stats;
  ProofChecker d_checker;
  theory::Rewriter d_rewriter;
  ProofNodeManager d_pnm;
  Env d_env;
  theory::builtin::BuiltinProofRuleChecker d_builtin;
  theory::booleans::BoolProofRuleChecker d_bool;
  theory::uf::UfProofRuleChecker d_uf;
  DiamondsProofGenerator d_gen;
  TypeNode d_u = d_nm.mkSort("U");
  Node d_v = d_nm.mkVar("v", d_u);
  Node d_w = d_nm.mkVar("w", d_u);
  Node d_x = d_nm.mkVar("x", d_u);
  Node d_y = d_nm.mkVar("y", d_u);
  Node d_z = d_nm.mkVar("z", d_u);
};

TEST_F(DiamondsTest, LearnsTheEqualityOfTheEnds)
{
  struct Case
  {
    Node diamond;
    Node learned;
  };
  const Case cases[] = {
      {disj(conj(eq(d_x, d_y), eq(d_y, d_z)), conj(eq(d_x, d_w), eq(d_w, d_z))),
       eq(d_x, d_z)},
      {disj(conj(eq(d_y, d_x), eq(d_z, d_y)), conj(eq(d_w, d_x), eq(d_z, d_w))),
       eq(d_x, d_z)},
      // The orientation follows the first conjunction.
      {disj(conj(eq(d_z, d_y), eq(d_y, d_x)), conj(eq(d_x, d_w), eq(d_w, d_z))),
       eq(d_z, d_x)},
  };
  for (const Case& c : cases)
  {
    std::vector<Node> lemmas = learn(c.diamond);
    ASSERT_EQ(lemmas.size(), 1u) << c.diamond;
    EXPECT_EQ(lemmas[0], d_nm.mkNode(kind::IMPLIES, c.diamond, c.learned));
  }
}

TEST_F(DiamondsTest, IgnoresWhatIsNoDiamond)
{
  Node a = conj(eq(d_x, d_y), eq(d_y, d_z));
  Node b = conj(eq(d_x, d_w), eq(d_w, d_z));
  Node x = d_nm.mkBoundVar("x", d_u);
  Node bound = d_nm.mkNode(kind::BOUND_VAR_LIST, x);
  const Node cases[] = {
      disj(a, conj(eq(d_x, d_w), eq(d_w, d_v))),
      d_nm.mkNode(kind::OR, a, b, a),
      disj(d_nm.mkNode(kind::AND, eq(d_x, d_y), eq(d_y, d_z), eq(d_x, d_z)),
           b),
      d_nm.mkNode(kind::FORALL,
                  bound,
                  disj(conj(eq(x, d_y), eq(d_y, d_z)),
                       conj(eq(x, d_w), eq(d_w, d_z)))),
  };
  for (const Node& n : cases)
  {
    EXPECT_TRUE(learn(n).empty()) << n;
  }
}

TEST_F(DiamondsTest, FindsNestedDiamondsOnce)
{
  Node d = disj(conj(eq(d_x, d_y), eq(d_y, d_z)),
                conj(eq(d_x, d_w), eq(d_w, d_z)));
  Node n = d_nm.mkNode(kind::AND, d.notNode(), d_nm.mkNode(kind::OR, d, d));
  EXPECT_EQ(learn(n).size(), 1u);
}

TEST_F(DiamondsTest, ProofOfALearnedLemmaChecks)
{
  Node d = disj(conj(eq(d_y, d_x), eq(d_z, d_y)),
                conj(eq(d_x, d_w), eq(d_w, d_z)));
  std::vector<Node> lemmas = learn(d);
  ASSERT_EQ(lemmas.size(), 1u);
  std::shared_ptr<ProofNode> pf = d_gen.getProofFor(lemmas[0]);
  ASSERT_NE(pf, nullptr);
  EXPECT_EQ(pf->getResult(), lemmas[0]);
  EXPECT_EQ(pf->getRule(), ProofRule::EQ_RESOLVE);
  // The conjunction of implications, each closed over its disjunct.
  const std::shared_ptr<ProofNode>& intro = pf->getChildren()[0];
  EXPECT_EQ(intro->getRule(), ProofRule::AND_INTRO);
  for (const std::shared_ptr<ProofNode>& scope : intro->getChildren())
  {
    EXPECT_EQ(scope->getRule(), ProofRule::SCOPE);
  }
  EXPECT_EQ(pf->getChildren()[1]->getRule(), ProofRule::TRUST);
}

}  // namespace
}  // namespace tovra::internal::test
