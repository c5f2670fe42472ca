// Alpha-equivalence of quantified formulas: the classes up to renaming,
// variable order and commutative children, their life on the user
// context, the message on annotated formulas, and the proofs of lemmas.
#include "proof/proof_checker.h"
#include "proof/proof_generator.h"
#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "quant_rewriter_fixture.h"
#include "theory/quantifiers/alpha_equivalence.h"
#include "util/statistics_registry.h"

namespace tovra::internal::test {

using theory::quantifiers::AlphaEquivalence;

class AlphaEquivalenceTest : public QuantRewriterTest
{
 protected:
  /** The formula the lemma of reducing q relates q to; null for none. */
  Node representative(AlphaEquivalence& ae, const Node& q)
  {
    TrustNode t = ae.reduceQuantifier(q);
    if (t.isNull())
    {
      return Node::null();
    }
    Node lem = t.getProven();
    EXPECT_EQ(lem.getKind(), kind::EQUAL);
    EXPECT_EQ(lem[1], q);
    return lem[0];
  }
};

TEST_F(AlphaEquivalenceTest, Classes)
{
  AlphaEquivalence ae(d_env);
  EXPECT_FALSE(ae.isProofEnabled());
  Node p = pred("P");
  Node q1 = forall({d_x}, app(p, {d_x}));
  EXPECT_TRUE(representative(ae, q1).isNull());
  EXPECT_TRUE(representative(ae, q1).isNull());
  Node q2 = forall({d_y}, app(p, {d_y}));
  EXPECT_EQ(representative(ae, q2), q1);

  // The order of the variable list does not matter.
  Node r = pred("R", 2);
  Node rxy = forall({d_x, d_y}, app(r, {d_x, d_y}));
  Node ryx = forall({d_y, d_x}, app(r, {d_x, d_y}));
  EXPECT_TRUE(representative(ae, rxy).isNull());
  EXPECT_EQ(representative(ae, ryx), rxy);

  // Nor the order of the children of a commutative operator.
  Node f = fun("f", {d_u}, d_u);
  Node e1 = forall({d_x}, eq(app(f, {d_x}), d_a));
  Node e2 = forall({d_z}, eq(d_a, app(f, {d_z})));
  EXPECT_TRUE(representative(ae, e1).isNull());
  EXPECT_EQ(representative(ae, e2), e1);

  // A variable the body does not use makes another class.
  Node extra = forall({d_x, d_y}, app(p, {d_x}));
  EXPECT_TRUE(representative(ae, extra).isNull());
  Node intVar = forall({d_i, d_x}, app(p, {d_x}));
  EXPECT_TRUE(representative(ae, intVar).isNull());
}

TEST_F(AlphaEquivalenceTest, AnnotatedFormulasAndUserContext)
{
  d_env.getOptions().write_base().verbosity = 1;
  AlphaEquivalence ae(d_env);
  Node p = pred("P");
  Node q1 = forall({d_x}, app(p, {d_x}));
  d_env.getUserContext()->push();
  EXPECT_TRUE(representative(ae, q1).isNull());
  Node annotated = forall({d_y}, app(p, {d_y}), patterns({app(p, {d_y})}));
  testing::internal::CaptureStderr();
  EXPECT_EQ(representative(ae, annotated), q1);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Ignoring annotated quantified formula based on alpha "
                     "equivalence: "),
            std::string::npos)
      << err;
  d_env.getUserContext()->pop();
  // After the pop a new formula of the class is its representative.
  Node q3 = forall({d_z}, app(p, {d_z}));
  EXPECT_TRUE(representative(ae, q3).isNull());
  EXPECT_EQ(representative(ae, q1), q3);
}

class AlphaEquivalenceProofTest : public AlphaEquivalenceTest
{
 protected:
  AlphaEquivalenceProofTest()
      : d_stats(false, false, false),
        d_checker(d_stats, options::ProofCheckMode::None, 0, nullptr),
        d_pnm(&d_nm,
              options::ProofCheckMode::None,
              d_env.getRewriter(),
              &d_checker)
  {
    d_env.setProofNodeManager(&d_pnm);
    d_env.getOptions().write_smt().proofMode = options::ProofMode::FullProof;
  }
  ~AlphaEquivalenceProofTest() override { d_env.setProofNodeManager(nullptr); }

  /** The rules of the proof of the lemma of reducing q, in pre-order. */
  std::vector<ProofRule> proofRules(AlphaEquivalence& ae, const Node& q)
  {
    TrustNode t = ae.reduceQuantifier(q);
    if (t.isNull() || t.getGenerator() == nullptr)
    {
      return {};
    }
    std::vector<ProofRule> rules;
    std::vector<std::shared_ptr<ProofNode>> stack{
        t.getGenerator()->getProofFor(t.getProven())};
    EXPECT_EQ(stack[0]->getResult(), t.getProven());
    while (!stack.empty())
    {
      std::shared_ptr<ProofNode> pn = stack.back();
      stack.pop_back();
      rules.push_back(pn->getRule());
      const auto& children = pn->getChildren();
      stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return rules;
  }

  StatisticsRegistry d_stats;
  ProofChecker d_checker;
  ProofNodeManager d_pnm;
};

TEST_F(AlphaEquivalenceProofTest, RenamingIsOneStep)
{
  AlphaEquivalence ae(d_env);
  ASSERT_TRUE(ae.isProofEnabled());
  Node p = pred("P");
  Node q1 = forall({d_x}, app(p, {d_x}));
  EXPECT_TRUE(ae.reduceQuantifier(q1).isNull());
  Node q2 = forall({d_y}, app(p, {d_y}));
  TrustNode t = ae.reduceQuantifier(q2);
  ASSERT_NE(t.getGenerator(), nullptr);
  std::shared_ptr<ProofNode> pf = t.getGenerator()->getProofFor(t.getProven());
  EXPECT_EQ(pf->getRule(), ProofRule::ALPHA_EQUIV);
  EXPECT_EQ(pf->getArguments(),
            std::vector<Node>({q1,
                               d_nm.mkNode(kind::SEXPR, d_x),
                               d_nm.mkNode(kind::SEXPR, d_y)}));
}

TEST_F(AlphaEquivalenceProofTest, ReorderedVariables)
{
  AlphaEquivalence ae(d_env);
  Node r = pred("R", 2);
  Node rxy = forall({d_x, d_y}, app(r, {d_x, d_y}));
  Node ryx = forall({d_y, d_x}, app(r, {d_x, d_y}));
  EXPECT_TRUE(ae.reduceQuantifier(rxy).isNull());
  // Renaming apart and back gives rxy again, so the reordering step
  // proves the lemma by itself; the closing TRANS step does not replace it.
  EXPECT_EQ(proofRules(ae, ryx),
            std::vector<ProofRule>({ProofRule::QUANT_VAR_REORDERING}));
}

TEST_F(AlphaEquivalenceProofTest, CommutedChildrenGoWithoutProof)
{
  AlphaEquivalence ae(d_env);
  Node f = fun("f", {d_u}, d_u);
  Node e1 = forall({d_x}, eq(app(f, {d_x}), d_a));
  Node e2 = forall({d_z}, eq(d_a, app(f, {d_z})));
  EXPECT_TRUE(ae.reduceQuantifier(e1).isNull());
  TrustNode t = ae.reduceQuantifier(e2);
  ASSERT_FALSE(t.isNull());
  EXPECT_EQ(t.getProven(), eq(e1, e2));
  EXPECT_EQ(t.getGenerator(), nullptr);
  // A body without variables pairs none: no proof either.
  Node g1 = forall({d_x}, d_c);
  Node g2 = forall({d_y}, d_c);
  EXPECT_TRUE(ae.reduceQuantifier(g1).isNull());
  TrustNode tg = ae.reduceQuantifier(g2);
  ASSERT_FALSE(tg.isNull());
  EXPECT_EQ(tg.getGenerator(), nullptr);
}

}  // namespace tovra::internal::test
