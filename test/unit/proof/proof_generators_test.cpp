#include <gtest/gtest.h>

#include <sstream>

#include "expr/sort_to_term.h"
#include "proof/assumption_proof_generator.h"
#include "proof/buffered_proof_generator.h"
#include "proof/conv_proof_generator.h"
#include "proof/conv_seq_proof_generator.h"
#include "proof/lazy_proof_chain.h"
#include "proof/lazy_tree_proof_generator.h"
#include "proof/proof.h"
#include "proof/proof_node_algorithm.h"
#include "proof/proof_step_buffer.h"
#include "proof/rewrite_proof_generator.h"
#include "proof/trust_proof_generator.h"
#include "proof/valid_witness_proof_generator.h"
#include "proof_print.h"
#include "proof_test_fixture.h"
#include "theory/engine/theory_engine_proof_generator.h"
#include "theory/quantifiers/proof_checker.h"
#include "theory/term_context.h"
#include "theory/uf/uf_proof_rule_checker.h"
#include "util/exception.h"
#include "util/rational.h"

namespace tovra::internal::test {
namespace {

/** A generator that proves its one fact by a trusted step from premises. */
class StepGenerator : public ProofGenerator
{
 public:
  StepGenerator(ProofNodeManager* pnm, Node fact, std::vector<Node> premises)
      : d_pnm(pnm), d_fact(fact), d_premises(premises)
  {
  }
  std::shared_ptr<ProofNode> getProofFor(Node f) override
  {
    if (f != d_fact)
    {
      return nullptr;
    }
    std::vector<std::shared_ptr<ProofNode>> children;
    for (const Node& p : d_premises)
    {
      children.push_back(d_pnm->mkAssume(p));
    }
    return d_pnm->mkTrustedNode(TrustId::NONE, children, {}, f);
  }
  std::string identify() const override { return "StepGenerator"; }

 private:
  ProofNodeManager* d_pnm;
  Node d_fact;
  std::vector<Node> d_premises;
};

class ProofGeneratorsTest : public ProofEnvTest
{
 protected:
  ProofGeneratorsTest() : d_uf(&d_nm) { d_uf.registerTo(&d_checker); }

  std::vector<Node> freeAssumptions(const std::shared_ptr<ProofNode>& pn)
  {
    std::vector<Node> fa;
    expr::getFreeAssumptions(pn.get(), fa);
    return fa;
  }

  theory::uf::UfProofRuleChecker d_uf;
  Node d_f = d_nm.mkVar("f", d_nm.mkFunctionType({d_u}, d_u));
  Node d_g = d_nm.mkVar("g", d_nm.mkFunctionType({d_u}, d_u));
  Node d_fx = d_nm.mkNode(kind::APPLY_UF, d_f, d_x);
  Node d_fy = d_nm.mkNode(kind::APPLY_UF, d_f, d_y);
  Node d_xy = d_x.eqNode(d_y);
  Node d_yz = d_y.eqNode(d_z);
};

TEST_F(ProofGeneratorsTest, ConversionWorkedExample)
{
  // Pre step x -> y, post step f(y) -> z, converting f(x).
  for (TConvPolicy pol : {TConvPolicy::FIXPOINT, TConvPolicy::ONCE})
  {
    TConvProofGenerator tcpg(d_env, nullptr, pol);
    tcpg.addRewriteStep(d_x, d_y, ProofRule::TRUST, {}, {mkTrustId(&d_nm, TrustId::NONE), d_xy}, true);
    tcpg.addRewriteStep(d_fy,
                        d_z,
                        ProofRule::TRUST,
                        {},
                        {mkTrustId(&d_nm, TrustId::NONE), d_fy.eqNode(d_z)});
    Node goal = d_fx.eqNode(d_z);
    std::shared_ptr<ProofNode> pf = tcpg.getProofFor(goal);
    ASSERT_NE(pf, nullptr);
    EXPECT_EQ(pf->getResult(), goal);
    EXPECT_TRUE(pf->isClosed());
    EXPECT_EQ(print(pf),
              "(TRANS (CONG (TRUST :args (NONE (= x y))) :args ((f x))) "
              "(TRUST :args (NONE (= (f y) z))))");
    EXPECT_EQ(tcpg.getProofForRewriting(d_fx)->getResult(), goal);
  }
}

TEST_F(ProofGeneratorsTest, ConversionRegistration)
{
  TConvProofGenerator tcpg(
      d_env, nullptr, TConvPolicy::FIXPOINT, TConvCachePolicy::DYNAMIC, "g");
  tcpg.addRewriteStep(d_x, d_x, nullptr, false, TrustId::NONE);
  EXPECT_FALSE(tcpg.hasRewriteStep(d_x));
  tcpg.addRewriteStep(d_x, d_y, nullptr, false, TrustId::SUBS_EQ);
  tcpg.addRewriteStep(d_x, d_z, nullptr, false, TrustId::SUBS_EQ);
  EXPECT_EQ(tcpg.getRewriteStep(d_x), d_y);
  // Pre and post steps are independent; the value is ignored without a
  // term context.
  EXPECT_FALSE(tcpg.hasRewriteStep(d_x, 0, true));
  EXPECT_TRUE(tcpg.hasRewriteStep(d_x, 5));
  EXPECT_EQ(tcpg.toStringDebug(), "g (policy=FIXPOINT, cache policy=DYNAMIC)");
  // Unchanged terms and trivial equalities are proven by reflexivity.
  EXPECT_EQ(tcpg.getProofFor(d_x.eqNode(d_x))->getRule(), ProofRule::REFL);
  EXPECT_EQ(tcpg.getProofForRewriting(d_z)->getRule(), ProofRule::REFL);
  std::shared_ptr<ProofNode> pxy = tcpg.getProofFor(d_xy);
  EXPECT_EQ(print(pxy), "(TRUST :args (SUBS_EQ (= x y)))");
  EXPECT_DEATH(tcpg.getProofFor(d_x.eqNode(d_z)), "failed, mismatch");
  EXPECT_DEATH(tcpg.getProofFor(d_x), "fail, non-equality");

  PolarityTermContext ptc;
  TConvProofGenerator tctx(d_env,
                           nullptr,
                           TConvPolicy::FIXPOINT,
                           TConvCachePolicy::NEVER,
                           "ctx",
                           &ptc);
  tctx.addRewriteStep(d_a, d_b, nullptr, false, TrustId::SUBS_EQ, false, 1);
  EXPECT_TRUE(tctx.hasRewriteStep(d_a, 1));
  EXPECT_FALSE(tctx.hasRewriteStep(d_a, 0));
  EXPECT_EQ(tctx.toStringDebug(),
            "ctx (policy=FIXPOINT, cache policy=NEVER, "
            "term-context-sensitive)");
}

TEST_F(ProofGeneratorsTest, ConversionShapes)
{
  // Rewriting the function symbol is seen only with operator rewriting.
  for (bool rewriteOps : {false, true})
  {
    TConvProofGenerator tcpg(d_env,
                             nullptr,
                             TConvPolicy::FIXPOINT,
                             TConvCachePolicy::NEVER,
                             "ops",
                             nullptr,
                             rewriteOps);
    tcpg.addRewriteStep(d_f, d_g, nullptr, false, TrustId::SUBS_EQ);
    std::shared_ptr<ProofNode> pf = tcpg.getProofForRewriting(d_fx);
    Node gx = d_nm.mkNode(kind::APPLY_UF, d_g, d_x);
    EXPECT_EQ(pf->getResult()[1], rewriteOps ? gx : d_fx);
    EXPECT_EQ(pf->getRule(),
              rewriteOps ? ProofRule::HO_CONG : ProofRule::REFL);
  }
  // A changed argument next to an unchanged one.
  Node h = d_nm.mkVar("h", d_nm.mkFunctionType({d_u, d_u}, d_u));
  Node hxz = d_nm.mkNode(kind::APPLY_UF, h, d_x, d_z);
  TConvProofGenerator tcpg(d_env);
  tcpg.addRewriteStep(d_x, d_y, nullptr, false, TrustId::SUBS_EQ);
  std::shared_ptr<ProofNode> pf = tcpg.getProofForRewriting(hxz);
  EXPECT_EQ(print(pf),
            "(CONG (TRUST :args (SUBS_EQ (= x y))) (REFL :args (z)) "
            ":args ((h x z)))");
}

TEST_F(ProofGeneratorsTest, CyclicConversionStepsRaise)
{
  // x -> f(x) leads back to x while x is being converted.
  TConvProofGenerator tcpg(d_env, nullptr, TConvPolicy::FIXPOINT);
  tcpg.addRewriteStep(d_x, d_fx, nullptr, true, TrustId::SUBS_EQ);
  EXPECT_THROW(tcpg.getProofForRewriting(d_x), Exception);
  TConvProofGenerator post(d_env, nullptr, TConvPolicy::FIXPOINT);
  post.addRewriteStep(d_x, d_y, nullptr, false, TrustId::SUBS_EQ);
  post.addRewriteStep(d_y, d_x, nullptr, false, TrustId::SUBS_EQ);
  EXPECT_THROW(post.getProofForRewriting(d_x), Exception);
  // Under ONCE the target of a step is final: nothing loops.
  TConvProofGenerator once(d_env, nullptr, TConvPolicy::ONCE);
  once.addRewriteStep(d_x, d_fx, nullptr, true, TrustId::SUBS_EQ);
  EXPECT_EQ(once.getProofForRewriting(d_x)->getResult(), d_x.eqNode(d_fx));
}

TEST_F(ProofGeneratorsTest, LazyChains)
{
  Node fF = d_a;
  Node fA = d_b;
  Node fB = d_c;
  StepGenerator gF(d_pnm.get(), fF, {fA});
  StepGenerator gA(d_pnm.get(), fA, {fB});
  LazyCDProofChain chain(d_env, true);
  EXPECT_EQ(chain.getProofFor(fF), nullptr);
  chain.addLazyStep(fF, &gF);
  chain.addLazyStep(fA, &gA);
  std::shared_ptr<ProofNode> pf = chain.getProofFor(fF);
  ASSERT_NE(pf, nullptr);
  EXPECT_EQ(freeAssumptions(pf), std::vector<Node>{fB});
  EXPECT_TRUE(chain.hasGenerator(fA));
  EXPECT_FALSE(chain.hasGenerator(fB));
  // A cycle: F from A and A from F.
  StepGenerator gAF(d_pnm.get(), fA, {fF});
  LazyCDProofChain cyc(d_env, true);
  cyc.addLazyStep(fF, &gF);
  cyc.addLazyStep(fA, &gAF);
  EXPECT_EQ(cyc.getProofFor(fF), nullptr);
  EXPECT_EQ(cyc.getProofFor(fA), nullptr);
  // A proof of F that assumes F itself.
  StepGenerator gFF(d_pnm.get(), fF, {fF});
  LazyCDProofChain self(d_env, true);
  self.addLazyStep(fF, &gFF);
  EXPECT_EQ(self.getProofFor(fF)->getRule(), ProofRule::ASSUME);
  // The default generator, with and without expansion.
  for (bool defRec : {false, true})
  {
    LazyCDProofChain dflt(d_env, true, nullptr, &gF, defRec);
    dflt.addLazyStep(fA, &gA);
    EXPECT_FALSE(dflt.hasGenerator(fF));
    EXPECT_EQ(freeAssumptions(dflt.getProofFor(fF)),
              std::vector<Node>{defRec ? fB : fA});
  }
  // A stored step wins over the generator.
  LazyCDProofChain stored(d_env, true);
  stored.addLazyStep(fF, &gF);
  stored.addTrustedStep(fF, TrustId::SUBS_EQ, {}, {});
  EXPECT_TRUE(stored.getProofFor(fF)->isClosed());
  EXPECT_EQ(stored.getLinks().size(), 1u);
}

TEST_F(ProofGeneratorsTest, BufferedAndAssumptionGenerators)
{
  context::Context ctx;
  BufferedProofGenerator bpg(d_env, &ctx, false, true);
  ProofStep trusted(
      ProofRule::TRUST, {d_a}, {mkTrustId(&d_nm, TrustId::NONE), d_xy});
  EXPECT_TRUE(bpg.addStep(d_xy, trusted));
  EXPECT_FALSE(bpg.addStep(d_xy, trusted, CDPOverwrite::NEVER));
  // The symmetric form is refused whatever the symmetry flag.
  Node yx = d_y.eqNode(d_x);
  EXPECT_FALSE(bpg.addStep(yx, trusted, CDPOverwrite::ASSUME_ONLY));
  EXPECT_TRUE(bpg.hasProofFor(yx));
  std::shared_ptr<ProofNode> pyx = bpg.getProofFor(yx);
  EXPECT_EQ(pyx->getRule(), ProofRule::SYMM);
  EXPECT_EQ(pyx->getResult(), yx);
  EXPECT_EQ(bpg.getProofFor(d_yz), nullptr);
  BufferedProofGenerator nosym(d_env, &ctx, false, false);
  nosym.addStep(d_xy, trusted);
  EXPECT_FALSE(nosym.hasProofFor(yx));
  EXPECT_EQ(nosym.getProofFor(yx), nullptr);
  // Unique assumptions: one leaf for a premise, until the context pops.
  BufferedProofGenerator unique(d_env, &ctx, true, false);
  ctx.push();
  unique.addStep(d_xy, trusted);
  unique.addStep(d_yz,
                 ProofStep(ProofRule::TRUST,
                           {d_a},
                           {mkTrustId(&d_nm, TrustId::NONE), d_yz}));
  std::shared_ptr<ProofNode> p1 = unique.getProofFor(d_xy);
  std::shared_ptr<ProofNode> p2 = unique.getProofFor(d_yz);
  EXPECT_EQ(p1->getChildren()[0], p2->getChildren()[0]);
  ctx.pop();
  EXPECT_EQ(unique.getProofFor(d_xy), nullptr);
  AssumptionProofGenerator apg(d_pnm.get());
  EXPECT_EQ(apg.getProofFor(d_a)->getRule(), ProofRule::ASSUME);
  EXPECT_TRUE(apg.hasProofFor(d_b));
}

TEST_F(ProofGeneratorsTest, RewriteAndTrustGenerators)
{
  RewriteProofGenerator rpg(d_env, MethodId::RW_IDENTITY);
  EXPECT_EQ(rpg.getProofFor(d_a), nullptr);
  EXPECT_EQ(rpg.getProofFor(d_xy), nullptr);
  std::shared_ptr<ProofNode> pf = rpg.getProofFor(d_x.eqNode(d_x));
  ASSERT_NE(pf, nullptr);
  EXPECT_EQ(pf->getRule(), ProofRule::MACRO_SR_EQ_INTRO);
  EXPECT_EQ(print(pf),
            "(MACRO_SR_EQ_INTRO :args (x SB_DEFAULT SBA_SEQUENTIAL "
            "RW_IDENTITY))");
  TrustProofGenerator tpg(d_env, TrustId::DIAMONDS, {d_c});
  EXPECT_EQ(print(tpg.getProofFor(d_a)), "(TRUST :args (DIAMONDS a c))");
  EXPECT_EQ(print(tpg.getProofFor(d_b)), "(TRUST :args (DIAMONDS b c))");
}

TEST_F(ProofGeneratorsTest, WitnessAxioms)
{
  ProofRule r = ProofRule::EXISTS_STRING_LENGTH;
  std::vector<Node> args{d_nm.mkConst(SortToTerm(d_nm.stringType())),
                         d_nm.mkConstInt(Rational(3)),
                         d_nm.mkConstInt(Rational(0))};
  Node k = ValidWitnessProofGenerator::mkSkolem(&d_nm, r, args);
  Node axiom = ValidWitnessProofGenerator::mkAxiom(&d_nm, k, r, args);
  ASSERT_FALSE(axiom.isNull());
  theory::quantifiers::QuantifiersProofRuleChecker quant(&d_nm);
  quant.registerTo(&d_checker);
  ValidWitnessProofGenerator vwpg(d_env);
  std::shared_ptr<ProofNode> pf = vwpg.getProofFor(axiom);
  EXPECT_EQ(pf->getRule(), r);
  EXPECT_EQ(pf->getResult(), axiom);
  EXPECT_EQ(pf->getArguments(), args);
  EXPECT_TRUE(pf->getChildren().empty());
  // The same formula made without the specification is trusted.
  Node plain =
      d_nm.mkNode(kind::STRING_LENGTH, d_nm.mkVar("s", d_nm.stringType()))
          .eqNode(args[1]);
  EXPECT_EQ(print(vwpg.getProofFor(d_a)), "(TRUST :args (VALID_WITNESS a))");
  EXPECT_EQ(vwpg.getProofFor(plain)->getRule(), ProofRule::TRUST);
  EXPECT_TRUE(vwpg.hasProofFor(d_a));
  EXPECT_EQ(vwpg.identify(), "ValidWitnessProofGenerator");
}

TEST_F(ProofGeneratorsTest, ConversionSequences)
{
  TrustProofGenerator g0(d_env, TrustId::SUBS_EQ, {});
  TrustProofGenerator g1(d_env, TrustId::SUBS_MAP, {});
  TrustProofGenerator g2(d_env, TrustId::DIAMONDS, {});
  context::Context ctx;
  TConvSeqProofGenerator three(d_pnm.get(), {&g0, &g1, &g2}, &ctx);
  TrustNode one = three.mkTrustRewriteSequence({d_x, d_x, d_y, d_y});
  EXPECT_EQ(one.getGenerator(), &g1);
  TConvSeqProofGenerator two(d_pnm.get(), {&g0, &g1}, &ctx);
  EXPECT_TRUE(two.mkTrustRewriteSequence({d_x, d_y, d_x}).isNull());
  TrustNode both = two.mkTrustRewriteSequence({d_x, d_y, d_z});
  EXPECT_EQ(both.getGenerator(), &two);
  std::shared_ptr<ProofNode> pf = two.getProofFor(d_x.eqNode(d_z));
  EXPECT_EQ(print(pf),
            "(TRANS (TRUST :args (SUBS_EQ (= x y))) (TRUST :args (SUBS_MAP "
            "(= y z))))");
  EXPECT_DEATH(two.getSubsequenceProofFor(d_x.eqNode(d_z), 0, 0),
               "failed, mismatch");
  ctx.push();
  two.registerConvertedTerm(d_x, d_z, 0);
  EXPECT_EQ(two.getSubsequenceProofFor(d_x.eqNode(d_z), 0, 0)->getResult(),
            d_x.eqNode(d_z));
  ctx.pop();
  EXPECT_DEATH(two.getSubsequenceProofFor(d_x.eqNode(d_z), 0, 0),
               "failed, mismatch");
}

TEST_F(ProofGeneratorsTest, LazyTrees)
{
  LazyTreeProofGenerator ltpg(d_env, "tree");
  ltpg.setCurrent(0, ProofRule::SCOPE, {}, {d_a}, Node::null());
  ltpg.openChild();
  ltpg.setCurrentTrust(7, TrustId::ARITH_NL_COVERING_DIRECT, {d_c}, {}, d_b);
  ltpg.closeChild();
  std::shared_ptr<ProofNode> pf = ltpg.getProofFor(d_false);
  EXPECT_EQ(print(pf),
            "(SCOPE (TRUST (ASSUME :args (c)) :args (ARITH_NL_COVERING_DIRECT "
            "b)) :args (a))");
  EXPECT_TRUE(ltpg.hasProofFor(pf->getResult()));
  EXPECT_FALSE(ltpg.hasProofFor(d_b));
  // The proof is built once.
  ltpg.openChild();
  EXPECT_EQ(ltpg.getProofFor(d_b), pf);
  std::stringstream ss;
  ss << ltpg;
  EXPECT_EQ(ss.str().substr(0, 18), "SCOPE [0]: [] ==> ");
  EXPECT_NE(ss.str().find("\n:args [a]\n\tTRUST [7]: [c] ==> b\n\t:args "
                          "[45, b]\n"),
            std::string::npos);
}

TEST_F(ProofGeneratorsTest, LazyTreeScopesAndMissingProofs)
{
  LazyTreeProofGenerator ltpg(d_env);
  ltpg.setCurrent(0, ProofRule::AND_INTRO, {}, {}, Node::null());
  ltpg.openChild();
  ltpg.setCurrent(0, ProofRule::SCOPE, {}, {d_a, d_b}, Node::null());
  ltpg.openChild();
  ltpg.setCurrentTrust(1, TrustId::NONE, {d_c}, {}, d_x.eqNode(d_x));
  ltpg.closeChild();
  ltpg.closeChild();
  // A step whose rule does not check becomes a trusted step of its fact.
  ltpg.openChild();
  ltpg.setCurrent(2, ProofRule::CONTRA, {}, {}, d_c);
  ltpg.closeChild();
  std::shared_ptr<ProofNode> pf = ltpg.getProof();
  ASSERT_NE(pf, nullptr);
  const std::shared_ptr<ProofNode>& inner =
      pf->getChildren()[0]->getChildren()[0];
  ASSERT_EQ(inner->getChildren().size(), 3u);
  EXPECT_EQ(inner->getChildren()[0]->getResult(), d_a);
  EXPECT_EQ(inner->getChildren()[1]->getResult(), d_b);
  EXPECT_EQ(inner->getChildren()[2]->getResult(), d_c);
  EXPECT_EQ(pf->getChildren()[1]->getRule(), ProofRule::TRUST);
  EXPECT_EQ(pf->getChildren()[1]->getResult(), d_c);
}

TEST_F(ProofGeneratorsTest, TheoryEngineProofGenerator)
{
  context::Context ctx;
  TheoryEngineProofGenerator tepg(d_env, &ctx);
  Node exp = d_a.andNode(d_b);
  auto lp = std::make_shared<LazyCDProof>(d_env);
  lp->addTrustedStep(d_c, TrustId::NONE, {d_a, d_b}, {});
  ctx.push();
  TrustNode tn = tepg.mkTrustExplain(d_c, exp, lp);
  EXPECT_EQ(tn.getKind(), TrustNodeKind::PROP_EXP);
  std::shared_ptr<ProofNode> pf = tepg.getProofFor(tn.getProven());
  EXPECT_EQ(pf->getResult(), exp.impNode(d_c));
  EXPECT_TRUE(pf->isClosed());
  TrustNode conf = tepg.mkTrustExplain(d_false, exp, lp);
  EXPECT_EQ(conf.getKind(), TrustNodeKind::CONFLICT);
  EXPECT_EQ(conf.getProven(), exp.notNode());
  ctx.pop();
  EXPECT_EQ(tepg.getProofFor(tn.getProven()), nullptr);
  EXPECT_TRUE(tepg.hasProofFor(tn.getProven()));
}

}  // namespace
}  // namespace tovra::internal::test
