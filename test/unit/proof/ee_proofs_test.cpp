// Proofs of the equality engine: the conversion of its explanation trees,
// the disequality expansions, the proof-producing wrapper and the distinct
// proof generator, checked by every theory's rule checker.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "../small_stack.h"
#include "proof/lazy_proof.h"
#include "proof/proof.h"
#include "proof/proof_node_to_sexpr.h"
#include "proof_print.h"
#include "prop_proof_fixture.h"
#include "theory/ee/eq_proof.h"
#include "theory/ee/equality_engine.h"
#include "theory/ee/proof_eq_engine.h"
#include "theory/uf/distinct_proof_generator.h"
#include "util/rational.h"

namespace tovra::internal::test {
namespace {

using theory::eq::EqProof;

class EeProofsTest : public PropProofTest
{
 protected:
  EeProofsTest()
  {
    makeEngines(options::ProofMode::FullProof, true, "QF_UFLIA");
  }

  std::shared_ptr<EqProof> rec(uint32_t id,
                               Node n,
                               std::vector<std::shared_ptr<EqProof>> cs = {})
  {
    auto r = std::make_shared<EqProof>();
    r->d_id = id;
    r->d_node = n;
    r->d_children = cs;
    return r;
  }
  std::shared_ptr<EqProof> pure(Node n)
  {
    return rec(theory::eq::REASON_PURE_EQUALITY, n);
  }

  static std::set<Node> conjuncts(const Node& n)
  {
    if (n.getKind() == Kind::AND)
    {
      return std::set<Node>(n.begin(), n.end());
    }
    return {n};
  }

  Node d_x = d_nm.mkVar("x", d_u);
  Node d_true = d_nm.mkConst(true);
  Node d_false = d_nm.mkConst(false);
};

TEST_F(EeProofsTest, ReflexivityAndAssumptions)
{
  CDProof cdp(*d_env);
  EXPECT_EQ(rec(theory::eq::REASON_REFLEXIVITY, d_a)->addToProof(&cdp),
            mkEq(d_a, d_a));
  EXPECT_EQ(cdp.getProofFor(mkEq(d_a, d_a))->getRule(), ProofRule::REFL);
  // A predicate equal to false: proven from its negation, and turned back
  // into that negation.
  Node pa = mkApp(d_p, d_a);
  Node pf = mkEq(pa, d_false);
  CDProof cdp2(*d_env);
  EXPECT_EQ(pure(pf)->addToProof(&cdp2), mkNot(pa));
  EXPECT_EQ(print(cdp2.getProofFor(pf)),
            "(FALSE_INTRO (ASSUME :args ((not (p a)))))");
  // (= true p) keeps the constant on the right in its step.
  CDProof cdp3(*d_env);
  EXPECT_EQ(pure(mkEq(d_true, pa))->addToProof(&cdp3), pa);
  EXPECT_EQ(print(cdp3.getProofFor(mkEq(pa, d_true))),
            "(TRUE_INTRO (ASSUME :args ((p a))))");
}

TEST_F(EeProofsTest, TransitivityChains)
{
  Node ab = mkEq(d_a, d_b);
  Node bc = mkEq(d_b, d_c);
  Node ac = mkEq(d_a, d_c);
  // Out of order, reversed, and with a premise the chain does not need.
  for (std::vector<Node> premises :
       {std::vector<Node>{bc, ab},
        std::vector<Node>{mkEq(d_b, d_a), bc},
        std::vector<Node>{ab, mkEq(d_a, d_x), bc}})
  {
    std::vector<std::shared_ptr<EqProof>> cs;
    for (const Node& p : premises)
    {
      cs.push_back(pure(p));
    }
    CDProof cdp(*d_env);
    EXPECT_EQ(rec(theory::eq::REASON_TRANSITIVITY, ac, cs)->addToProof(&cdp),
              ac);
    std::shared_ptr<ProofNode> pf = cdp.getProofFor(ac);
    EXPECT_EQ(pf->getRule(), ProofRule::TRANS);
    EXPECT_EQ(pf->getChildren().size(), 2u);
  }
}

TEST_F(EeProofsTest, ChainsThatDoNotHoldAreTrusted)
{
  // The premises do not link a to c: no TRANS step that does not hold.
  Node ac = mkEq(d_a, d_c);
  CDProof cdp(*d_env);
  rec(theory::eq::REASON_TRANSITIVITY,
      ac,
      {pure(mkEq(d_a, d_b)), pure(mkEq(d_d, d_c))})
      ->addToProof(&cdp);
  std::shared_ptr<ProofNode> pf = cdp.getProofFor(ac);
  EXPECT_EQ(pf->getRule(), ProofRule::TRUST);
  EXPECT_EQ(pf->getResult(), ac);
}

TEST_F(EeProofsTest, TreesOfUnexpectedShapeAreTrusted)
{
  Node g = d_nm.mkVar("g", d_nm.mkFunctionType({d_u, d_u}, d_u));
  // Applications of different arities, and a congruence record without
  // the proof of its arguments.
  Node odd = mkEq(mkApp(d_f, d_a), d_nm.mkNode(Kind::APPLY_UF, g, d_a, d_b));
  Node fafb = mkEq(mkApp(d_f, d_a), mkApp(d_f, d_b));
  for (const std::shared_ptr<EqProof>& r :
       {rec(theory::eq::REASON_CONGRUENCE, odd),
        rec(theory::eq::REASON_CONGRUENCE,
            fafb,
            {rec(theory::eq::REASON_REFLEXIVITY, d_f)})})
  {
    CDProof cdp(*d_env);
    Node res = r->addToProof(&cdp);
    EXPECT_EQ(res, r->d_node);
    EXPECT_EQ(cdp.getProofFor(res)->getRule(), ProofRule::TRUST);
  }
}

TEST_F(EeProofsTest, Congruence)
{
  // f(a, b) = f(a, c) from b = c: the curried records of the engine.
  Node h = d_nm.mkVar("h", d_nm.mkFunctionType({d_u, d_u}, d_u));
  Node hab = d_nm.mkNode(Kind::APPLY_UF, h, d_a, d_b);
  Node hac = d_nm.mkNode(Kind::APPLY_UF, h, d_a, d_c);
  Node bc = mkEq(d_b, d_c);
  auto partial = rec(theory::eq::REASON_CONGRUENCE,
                     Node::null(),
                     {rec(theory::eq::REASON_REFLEXIVITY, h),
                      rec(theory::eq::REASON_REFLEXIVITY, d_a)});
  auto top = rec(theory::eq::REASON_CONGRUENCE,
                 mkEq(hab, hac),
                 {partial, pure(bc)});
  CDProof cdp(*d_env);
  EXPECT_EQ(top->addToProof(&cdp), mkEq(hab, hac));
  EXPECT_EQ(print(cdp.getProofFor(mkEq(hab, hac))),
            "(CONG (REFL :args (a)) (ASSUME :args ((= b c))) :args ((h a "
            "b)))");
}

TEST_F(EeProofsTest, DisequalityExpansions)
{
  // x = a and (x = b) = false give (a = b) = false.
  Node ax = mkEq(d_a, d_x);
  Node xbf = mkEq(mkEq(d_x, d_b), d_false);
  Node c = mkEq(mkEq(d_a, d_b), d_false);
  CDProof cdp(*d_env);
  EXPECT_EQ(rec(theory::eq::REASON_TRANSITIVITY,
                mkNot(mkEq(d_a, d_b)),
                {pure(ax), pure(xbf)})
                ->addToProof(&cdp),
            mkNot(mkEq(d_a, d_b)));
  std::shared_ptr<ProofNode> pf = cdp.getProofFor(c);
  EXPECT_EQ(pf->getRule(), ProofRule::TRANS);
  EXPECT_EQ(freeAssumptionSet(pf), (std::set<Node>{ax, mkNot(mkEq(d_x, d_b))}));
  // The sides of the equality equal to two distinct constants.
  Node i = d_nm.mkVar("i", d_nm.integerType());
  Node j = d_nm.mkVar("j", d_nm.integerType());
  Node one = d_nm.mkConstInt(Rational(1));
  Node two = d_nm.mkConstInt(Rational(2));
  Node cij = mkEq(mkEq(i, j), d_false);
  CDProof cdp2(*d_env);
  rec(theory::eq::REASON_TRANSITIVITY,
      mkNot(mkEq(i, j)),
      {pure(mkEq(i, one)), pure(mkEq(two, j))})
      ->addToProof(&cdp2);
  std::shared_ptr<ProofNode> pij = cdp2.getProofFor(cij);
  EXPECT_EQ(pij->getRule(), ProofRule::TRANS);
  EXPECT_EQ(pij->getChildren()[1]->getRule(), ProofRule::MACRO_SR_PRED_INTRO);
}

TEST_F(EeProofsTest, DebugPrint)
{
  auto t = rec(theory::eq::REASON_TRANSITIVITY,
               mkEq(d_a, d_c),
               {pure(mkEq(d_a, d_b)), pure(mkEq(d_b, d_c))});
  std::stringstream ss;
  t->debug_print(ss, 0);
  EXPECT_EQ(ss.str(),
            "transitivity(\n  (= a c),\n  pure equality(\n    (= a b))\n  ,\n"
            "  pure equality(\n    (= b c))\n)\n");
  std::stringstream ss2;
  rec(theory::eq::REASON_REFLEXIVITY, Node::null())->debug_print(ss2, 1);
  EXPECT_EQ(ss2.str(), "  reflexivity()");
}

TEST_F(EeProofsTest, ProofEqEngineFactsConflictsAndLemmas)
{
  theory::eq::EqualityEngine ee(*d_env, d_env->getContext(), "pfee-test", true);
  ee.addFunctionKind(Kind::APPLY_UF);
  theory::eq::ProofEqEngine pfee(*d_env, ee);
  EXPECT_EQ(pfee.identify(), "pfee::pfee-test");
  Node ab = mkEq(d_a, d_b);
  Node bc = mkEq(d_b, d_c);
  // Asserted literals are their own reasons.
  ee.assertEquality(ab, true, ab);
  ee.assertEquality(bc, true, bc);
  // A fact that holds already records nothing.
  EXPECT_FALSE(pfee.assertFact(mkEq(d_c, d_a), ProofRule::TRANS, {ab, bc}, {}));
  // A new fact, derived by a trusted step from an asserted literal, then
  // explained: the explanation is that literal and the proof is closed.
  Node dx = mkEq(d_d, d_x);
  EXPECT_TRUE(pfee.assertFact(dx,
                              ProofRule::TRUST,
                              {ab},
                              {mkTrustId(&d_nm, TrustId::NONE), dx}));
  TrustNode expd = pfee.explain(dx);
  ASSERT_EQ(expd.getKind(), TrustNodeKind::PROP_EXP);
  EXPECT_EQ(conjuncts(expd.getNode()), (std::set<Node>{ab}));
  EXPECT_TRUE(pfee.getProofFor(expd.getProven())->isClosed());
  Node fa = mkApp(d_f, d_a);
  Node fc = mkApp(d_f, d_c);
  ee.addTerm(fa);
  ee.addTerm(fc);
  TrustNode exp = pfee.explain(mkEq(fa, fc));
  ASSERT_EQ(exp.getKind(), TrustNodeKind::PROP_EXP);
  EXPECT_EQ(conjuncts(exp.getNode()), (std::set<Node>{ab, bc}));
  std::shared_ptr<ProofNode> pf = pfee.getProofFor(exp.getProven());
  EXPECT_EQ(pf->getResult(), exp.getProven());
  EXPECT_TRUE(pf->isClosed());
  // A lemma with a premise left as it is.
  Node xa = mkEq(d_x, d_a);
  TrustNode lem =
      pfee.assertLemma(mkEq(d_x, d_c), ProofRule::TRANS, {xa, ab, bc}, {xa}, {});
  ASSERT_EQ(lem.getKind(), TrustNodeKind::LEMMA);
  EXPECT_TRUE(pfee.getProofFor(lem.getProven())->isClosed());
  // A conflict: the equality of two distinct constants.
  Node one = d_nm.mkConstInt(Rational(1));
  Node two = d_nm.mkConstInt(Rational(2));
  Node i = d_nm.mkVar("i", d_nm.integerType());
  Node ione = mkEq(i, one);
  Node itwo = mkEq(i, two);
  ee.assertEquality(ione, true, ione);
  ee.assertEquality(itwo, true, itwo);
  TrustNode conf = pfee.assertConflict(mkEq(one, two));
  ASSERT_EQ(conf.getKind(), TrustNodeKind::CONFLICT);
  EXPECT_TRUE(pfee.getProofFor(conf.getProven())->isClosed());
}

TEST_F(EeProofsTest, ExplanationsWithoutAssumptions)
{
  // An explanation that needs no literal proves (=> true lit).
  theory::eq::EqualityEngine ee(*d_env, d_env->getContext(), "empty", true);
  theory::eq::ProofEqEngine pfee(*d_env, ee);
  ee.addTerm(d_a);
  Node aa = mkEq(d_a, d_a);
  ee.addTerm(aa);
  TrustNode exp = pfee.explain(aa);
  EXPECT_EQ(exp.getNode(), d_true);
  EXPECT_EQ(pfee.getProofFor(exp.getProven())->getResult(),
            d_true.impNode(aa));
}

TEST_F(EeProofsTest, LongChainsConvertPrintAndFreeOnASmallStack)
{
  // The chain of the equality engine's benchmark, shorter, and the
  // congruence over its ends; then f nested as deep as the chain is long.
  const size_t n = 20000;
  runOnSmallStack([&]() {
    theory::eq::EqualityEngine ee(*d_env, d_env->getContext(), "chain", true);
    ee.addFunctionKind(Kind::APPLY_UF);
    theory::eq::ProofEqEngine pfee(*d_env, ee);
    std::vector<Node> cs{d_a};
    // The equality engine holds its reasons without references.
    std::vector<Node> eqs;
    for (size_t i = 0; i < n; ++i)
    {
      cs.push_back(d_nm.mkVar("k" + std::to_string(i), d_u));
      eqs.push_back(mkEq(cs[i], cs[i + 1]));
      ee.assertEquality(eqs.back(), true, eqs.back());
    }
    Node first = mkApp(d_f, cs.front());
    Node last = mkApp(d_f, cs.back());
    Node deepA = d_a;
    Node deepB = cs.back();
    for (size_t i = 0; i < n; ++i)
    {
      deepA = mkApp(d_f, deepA);
      deepB = mkApp(d_f, deepB);
    }
    ee.addTerm(first);
    ee.addTerm(last);
    ee.addTerm(deepA);
    ee.addTerm(deepB);
    for (const Node& goal : {mkEq(first, last), mkEq(deepA, deepB)})
    {
      TrustNode exp = pfee.explain(goal);
      std::shared_ptr<ProofNode> pf = pfee.getProofFor(exp.getProven());
      ASSERT_NE(pf, nullptr);
      EXPECT_EQ(pf->getResult(), exp.getProven());
      ProofNodeToSExpr pnts(&d_nm);
      std::stringstream ss;
      ss << pnts.convertToSExpr(pf.get());
      EXPECT_FALSE(ss.str().empty());
    }
  });
}

TEST_F(EeProofsTest, DistinctProofs)
{
  theory::uf::DistinctProofGenerator dpg(*d_env);
  Node dist = d_nm.mkNode(Kind::DISTINCT, d_a, d_b, d_c);
  Node ac = mkEq(d_a, d_c);
  std::shared_ptr<ProofNode> conflict = dpg.getConflictProof(ac, dist);
  EXPECT_EQ(conflict->getResult(), d_false);
  EXPECT_EQ(freeAssumptionSet(conflict), (std::set<Node>{ac, dist}));
  Node collision = mkNot(mkAnd(ac, dist));
  std::shared_ptr<ProofNode> pc = dpg.getProofFor(collision);
  EXPECT_EQ(pc->getRule(), ProofRule::SCOPE);
  EXPECT_EQ(pc->getResult(), collision);
  Node two = d_nm.mkNode(Kind::DISTINCT, d_a, d_b);
  Node elim = mkNot(mkEq(d_a, d_b)).impNode(two);
  std::shared_ptr<ProofNode> pe = dpg.getProofFor(elim);
  EXPECT_EQ(pe->getResult(), elim);
  EXPECT_TRUE(pe->isClosed());
  // Anything else is trusted.
  Node other = mkEq(d_a, d_b).impNode(two);
  std::shared_ptr<ProofNode> po = dpg.getProofFor(other);
  EXPECT_EQ(print(po), "(TRUST :args (UF_DISTINCT (=> (= a b) (distinct a b))))");
}

}  // namespace
}  // namespace tovra::internal::test
