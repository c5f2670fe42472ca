// The static learner of linear arithmetic: min/max and bound lemmas of
// if-then-else terms, the bounds it records, and the proofs of its lemmas,
// checked step by step by the real rule checkers.
#include <memory>
#include <vector>

#include "arith_rewriter_fixture.h"
#include "proof/proof_checker.h"
#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "theory/arith/linear/arith_static_learner.h"
#include "theory/arith/proof_checker.h"
#include "theory/booleans/proof_checker.h"
#include "theory/builtin/proof_checker.h"
#include "theory/uf/uf_proof_rule_checker.h"
#include "util/statistics_registry.h"

namespace tovra::internal::test {
namespace {

using theory::arith::linear::ArithStaticLearner;

class ArithStaticLearnerTest : public ArithRewriterTest
{
 protected:
  ArithStaticLearnerTest()
      : d_checker(d_stats, options::ProofCheckMode::Eager, 0, nullptr),
        d_pnm(&d_nm,
              options::ProofCheckMode::Eager,
              d_env.getRewriter(),
              &d_checker),
        d_builtinChecker(&d_nm, d_env.getRewriter(), d_env),
        d_boolChecker(&d_nm),
        d_ufChecker(&d_nm),
        d_arithChecker(&d_nm),
        d_learner(d_env),
        d_b(d_nm.mkVar("b", d_nm.booleanType())),
        d_c(d_nm.mkVar("c", d_nm.booleanType()))
  {
    d_builtinChecker.registerTo(&d_checker);
    d_boolChecker.registerTo(&d_checker);
    d_ufChecker.registerTo(&d_checker);
    d_arithChecker.registerTo(&d_checker);
    d_env.setProofNodeManager(&d_pnm);
  }
  ~ArithStaticLearnerTest() override { d_env.setProofNodeManager(nullptr); }

  std::vector<Node> learn(const Node& n)
  {
    std::vector<TrustNode> learned;
    d_learner.staticLearning(n, learned);
    std::vector<Node> lemmas;
    for (const TrustNode& t : learned)
    {
      EXPECT_EQ(t.getGenerator(), &d_learner);
      lemmas.push_back(t.getProven());
    }
    return lemmas;
  }
  Node ite(const Node& c, const Node& t, const Node& e)
  {
    return mk(kind::ITE, c, t, e);
  }
  Node implies(const Node& a, const Node& b) { return mk(kind::IMPLIES, a, b); }
  /** The proof of a lemma; its conclusion must be the lemma. */
  std::shared_ptr<ProofNode> proof(const Node& lemma)
  {
    std::shared_ptr<ProofNode> pf = d_learner.getProofFor(lemma);
    EXPECT_EQ(pf->getResult(), lemma);
    return pf;
  }

  StatisticsRegistry d_stats{false, false, false};
  ProofChecker d_checker;
  ProofNodeManager d_pnm;
  theory::builtin::BuiltinProofRuleChecker d_builtinChecker;
  theory::booleans::BoolProofRuleChecker d_boolChecker;
  theory::uf::UfProofRuleChecker d_ufChecker;
  theory::arith::ArithProofRuleChecker d_arithChecker;
  ArithStaticLearner d_learner;
  Node d_b;
  Node d_c;
};

TEST_F(ArithStaticLearnerTest, BoundsOfAnIteOverConstants)
{
  Node n = ite(d_b, mkInt(3), mkInt(5));
  EXPECT_EQ(learn(n),
            (std::vector<Node>{mk(kind::GEQ, n, mkInt(3)),
                               mk(kind::LEQ, n, mkInt(5))}));
  // Its bounds are known now: nothing better to learn.
  EXPECT_TRUE(learn(n).empty());

  // Nested: the inner ite's bounds serve the outer one.
  Node inner = ite(d_c, mkInt(1), mkInt(2));
  Node outer = ite(d_b, inner, mkInt(3));
  EXPECT_EQ(learn(outer),
            (std::vector<Node>{
                mk(kind::GEQ, inner, mkInt(1)),
                mk(kind::LEQ, inner, mkInt(2)),
                implies(mk(kind::GEQ, inner, mkInt(1)),
                        mk(kind::GEQ, outer, mkInt(1))),
                implies(mk(kind::LEQ, inner, mkInt(2)),
                        mk(kind::LEQ, outer, mkInt(3)))}));
}

TEST_F(ArithStaticLearnerTest, BoundsFromAssertedVariableBounds)
{
  Node n = ite(d_b, d_x, mkInt(5));
  d_env.getUserContext()->push();
  d_learner.addBound(mk(kind::GEQ, d_x, mkInt(2)));
  // x has no upper bound: no upper-bound lemma.
  EXPECT_EQ(learn(n),
            (std::vector<Node>{implies(mk(kind::GEQ, d_x, mkInt(2)),
                                       mk(kind::GEQ, n, mkInt(2)))}));
  d_env.getUserContext()->pop();
  // The pop forgot the bound of x and of the ite.
  EXPECT_TRUE(learn(n).empty());
  d_learner.addBound(mk(kind::GT, d_x, mkInt(2)));
  EXPECT_EQ(learn(n),
            (std::vector<Node>{implies(mk(kind::GT, d_x, mkInt(2)),
                                       mk(kind::GT, n, mkInt(2)))}));

  // Two bounded branches: both premises, the then-branch's first.
  d_learner.addBound(mk(kind::GEQ, d_y, mkInt(3)));
  Node m = ite(d_c, d_x, d_y);
  EXPECT_EQ(learn(m),
            (std::vector<Node>{implies(
                mk(kind::AND, mk(kind::GT, d_x, mkInt(2)), mk(kind::GEQ, d_y, mkInt(3))),
                mk(kind::GT, m, mkInt(2)))}));
}

TEST_F(ArithStaticLearnerTest, OnlyBetterBoundsReplaceRecordedOnes)
{
  Node n = ite(d_b, d_z, mkInt(0));
  d_learner.addBound(mk(kind::LEQ, d_z, mkInt(3)));
  d_learner.addBound(mk(kind::LEQ, d_z, mkInt(5)));
  EXPECT_EQ(learn(n),
            (std::vector<Node>{implies(mk(kind::LEQ, d_z, mkInt(3)),
                                       mk(kind::LEQ, n, mkInt(3)))}));
  d_learner.addBound(mk(kind::LT, d_z, mkInt(3)));
  EXPECT_EQ(learn(n),
            (std::vector<Node>{implies(mk(kind::LT, d_z, mkInt(3)),
                                       mk(kind::LT, n, mkInt(3)))}));
}

TEST_F(ArithStaticLearnerTest, MinAndMaxLemmas)
{
  Node lt = mk(kind::LT, d_x, d_y);
  Node min = ite(lt, d_x, d_y);
  EXPECT_EQ(learn(min),
            (std::vector<Node>{mk(kind::LEQ, min, d_x), mk(kind::LEQ, min, d_y)}));
  Node max = ite(lt, d_y, d_x);
  EXPECT_EQ(learn(max),
            (std::vector<Node>{mk(kind::GEQ, max, d_x), mk(kind::GEQ, max, d_y)}));
  Node geq = ite(mk(kind::GEQ, d_x, d_y), d_x, d_y);
  EXPECT_EQ(learn(geq),
            (std::vector<Node>{mk(kind::GEQ, geq, d_x), mk(kind::GEQ, geq, d_y)}));
  EXPECT_TRUE(learn(ite(mk(kind::EQUAL, d_x, d_y), d_x, d_y)).empty());
  EXPECT_TRUE(learn(ite(mk(kind::LT, d_x, d_z), d_y, d_x)).empty());
  // A term with a free bound variable is left alone.
  Node v = d_nm.mkBoundVar("v", d_nm.integerType());
  EXPECT_TRUE(learn(ite(d_b, v, mkInt(1))).empty());
}

TEST_F(ArithStaticLearnerTest, ProofsOfMinAndMaxLemmas)
{
  Node lt = mk(kind::LT, d_x, d_y);
  Node min = ite(lt, d_x, d_y);
  EXPECT_EQ(proof(mk(kind::LEQ, min, d_x))->getRule(), ProofRule::TRUST);

  // The swapped form is proven from the direct form's trusted fact.
  Node max = ite(lt, d_y, d_x);
  std::shared_ptr<ProofNode> pf = proof(mk(kind::GEQ, max, d_x));
  ASSERT_EQ(pf->getRule(), ProofRule::EQ_RESOLVE);
  std::shared_ptr<ProofNode> direct = pf->getChildren()[0];
  EXPECT_EQ(direct->getRule(), ProofRule::TRUST);
  EXPECT_EQ(direct->getResult(),
            mk(kind::GEQ, ite(mk(kind::GEQ, d_x, d_y), d_x, d_y), d_x));
}

TEST_F(ArithStaticLearnerTest, ProofsOfBoundLemmas)
{
  // Both branches bounded by their premises: congruence over the ite of
  // the two branch bounds, closed by the scope of the premises.
  Node k = ite(d_b, d_x, d_y);
  Node px = mk(kind::GEQ, d_x, mkInt(2));
  Node py = mk(kind::GEQ, d_y, mkInt(2));
  std::shared_ptr<ProofNode> pf
      = proof(implies(mk(kind::AND, px, py), mk(kind::GEQ, k, mkInt(2))));
  ASSERT_EQ(pf->getRule(), ProofRule::SCOPE);
  EXPECT_EQ(pf->getArguments(), (std::vector<Node>{px, py}));
  EXPECT_EQ(pf->getChildren()[0]->getRule(), ProofRule::TRUE_ELIM);

  // Constant branches are justified by evaluation, a tighter premise by a
  // scaled sum; whatever the evaluator and the checkers can do yet, the
  // proof proves the lemma.
  Node n = ite(d_b, mkInt(3), mkInt(5));
  proof(mk(kind::GEQ, n, mkInt(3)));
  Node m = ite(d_b, d_x, mkInt(5));
  proof(implies(px, mk(kind::GEQ, m, mkInt(2))));
  proof(implies(mk(kind::AND, px, mk(kind::GEQ, d_y, mkInt(3))),
                mk(kind::GEQ, k, mkInt(2))));

  // No assumption for a non-constant branch: one trusted step.
  EXPECT_EQ(proof(mk(kind::GEQ, m, mkInt(2)))->getRule(), ProofRule::TRUST);
}

}  // namespace
}  // namespace tovra::internal::test
