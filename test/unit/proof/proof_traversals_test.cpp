#include <gtest/gtest.h>

#include <sstream>

#include "options/io_utils.h"
#include "proof/proof.h"
#include "proof/proof_node_algorithm.h"
#include "proof/proof_node_converter.h"
#include "proof/proof_node_to_sexpr.h"
#include "proof/proof_node_updater.h"
#include "proof/proof_rule_checker.h"
#include "proof/trust_id.h"
#include "proof_test_fixture.h"
#include "smt/env.h"
#include "theory/builtin/proof_checker.h"
#include "util/rational.h"

namespace tovra::internal::test {
namespace {

class ProofTraversalsTest : public ProofEnvTest
{
 protected:
  std::string print(const std::shared_ptr<ProofNode>& pn, bool concl = false)
  {
    std::stringstream ss;
    options::ioutils::applyDagThresh(ss, 0);
    pn->printDebug(ss, concl);
    return ss.str();
  }

  std::shared_ptr<ProofNode> trust(
      const Node& fact, const std::vector<std::shared_ptr<ProofNode>>& children)
  {
    return d_pnm->mkTrustedNode(TrustId::NONE, children, {}, fact);
  }

  Node d_xy = d_x.eqNode(d_y);
  Node d_yx = d_y.eqNode(d_x);
};

TEST_F(ProofTraversalsTest, SExpressionsOfSteps)
{
  std::shared_ptr<ProofNode> pa = assume(d_a);
  EXPECT_EQ(print(pa), "(ASSUME :args (a))");
  EXPECT_EQ(print(pa, true), "(ASSUME :conclusion a :args (a))");
  std::vector<Node> as{d_a};
  std::shared_ptr<ProofNode> scope = d_pnm->mkScope(pa, as);
  EXPECT_EQ(print(scope), "(SCOPE (ASSUME :args (a)) :args (a))");
  EXPECT_EQ(print(scope, true),
            "(SCOPE :conclusion (=> a a) (ASSUME :conclusion a :args (a)) "
            ":args (a))");
  std::stringstream ss;
  options::ioutils::applyDagThresh(ss, 0);
  ss << *scope;
  EXPECT_EQ(ss.str(), print(scope));
  // A step without premises or arguments is its rule alone.
  std::shared_ptr<ProofNode> refl = d_pnm->mkNode(ProofRule::REFL, {}, {d_x});
  ProofNodeToSExpr pnts(&d_nm);
  Node bare = pnts.getOrMkProofRuleVariable(ProofRule::SPLIT);
  EXPECT_EQ(bare, pnts.getOrMkProofRuleVariable(ProofRule::SPLIT));
  EXPECT_EQ(print(refl), "(REFL :args (x))");
}

TEST_F(ProofTraversalsTest, IdentifierArguments)
{
  Node lemma = d_a.orNode(d_b);
  Node arith = theory::builtin::BuiltinProofRuleChecker::mkTheoryIdNode(
      &d_nm, theory::THEORY_ARITH);
  std::shared_ptr<ProofNode> tl = d_pnm->mkTrustedNode(
      TrustId::THEORY_LEMMA, {}, {arith}, lemma);
  EXPECT_EQ(print(tl), "(TRUST :args (THEORY_LEMMA (or a b) THEORY_ARITH))");
  // Only THEORY_LEMMA shows its third argument as a theory.
  std::shared_ptr<ProofNode> tn =
      d_pnm->mkTrustedNode(TrustId::NONE, {}, {arith}, lemma);
  EXPECT_EQ(print(tn), "(TRUST :args (NONE (or a b) 3))");
  ProofNodeToSExpr pnts(&d_nm);
  ProofNode elim(ProofRule::MACRO_SR_PRED_ELIM,
                 {},
                 {mkMethodId(&d_nm, MethodId::RW_EVALUATE)});
  EXPECT_EQ(pnts.getArgumentFormat(&elim, 0),
            ProofNodeToSExpr::ArgFormat::METHOD_ID);
  ProofNode intro(ProofRule::MACRO_SR_PRED_INTRO, {}, {d_a});
  EXPECT_EQ(pnts.getArgumentFormat(&intro, 0),
            ProofNodeToSExpr::ArgFormat::PLAIN);
  Node four = d_nm.mkConstInt(Rational(4));
  Node v = pnts.getOrMkMethodIdVariable(four);
  std::stringstream ss;
  ss << v;
  EXPECT_EQ(ss.str(), "RW_EVALUATE");
  EXPECT_EQ(v, pnts.getOrMkMethodIdVariable(four));
  // Arguments that encode no identifier stay as they are.
  Node minus = d_nm.mkConstInt(Rational(-1));
  EXPECT_EQ(pnts.getOrMkMethodIdVariable(minus), minus);
  EXPECT_EQ(pnts.getOrMkTrustIdVariable(d_a), d_a);
  ss.str("");
  ss << pnts.getOrMkKindVariable(
      ProofRuleChecker::mkKindNode(&d_nm, kind::APPLY_UF));
  EXPECT_EQ(ss.str(), "APPLY_UF");
}

TEST_F(ProofTraversalsTest, SharedPremisesConvertOnce)
{
  std::shared_ptr<ProofNode> pa = assume(d_a);
  std::shared_ptr<ProofNode> twice = trust(d_b, {pa, pa});
  ProofNodeToSExpr pnts(&d_nm);
  Node sub = pnts.convertToSExpr(pa.get());
  Node whole = pnts.convertToSExpr(twice.get());
  EXPECT_EQ(whole[1], sub);
  EXPECT_EQ(whole[2], sub);
}

TEST_F(ProofTraversalsTest, DeepProofPrintsIteratively)
{
  // A chain far deeper than the call stack allows to recurse over.
  useMode(options::ProofCheckMode::None);
  std::shared_ptr<ProofNode> cur = assume(d_a);
  for (size_t i = 0; i < 200000; ++i)
  {
    cur = d_pnm->mkNode(ProofRule::AND_INTRO, {cur}, {}, d_a);
  }
  ProofNodeToSExpr pnts(&d_nm);
  Node s = pnts.convertToSExpr(cur.get());
  EXPECT_EQ(s.getKind(), kind::SEXPR);
}

TEST_F(ProofTraversalsTest, CyclicProofsAreFatal)
{
  useMode(options::ProofCheckMode::Lazy);
  std::shared_ptr<ProofNode> pa = assume(d_xy);
  std::shared_ptr<ProofNode> s1 = d_pnm->mkNode(ProofRule::SYMM, {pa}, {});
  ASSERT_TRUE(d_pnm->updateNode(pa.get(), ProofRule::SYMM, {s1}, {}));
  ProofNodeToSExpr pnts(&d_nm);
  EXPECT_DEATH(pnts.convertToSExpr(pa.get()),
               "ProofNodeToSExpr::convertToSExpr: cyclic proof!");
  ProofNodeUpdaterCallback cb;
  ProofNodeUpdater pnu(d_env, cb);
  EXPECT_DEATH(pnu.process(pa),
               "ProofNodeUpdater::processInternal: cyclic proof!");
  // Pre-simplification of SYMM over SYMM over itself stops.
  ProofNodeUpdater merging(d_env, cb, true);
  std::shared_ptr<ProofNode> top = d_pnm->mkNode(ProofRule::SYMM, {s1}, {});
  EXPECT_DEATH(merging.process(top), "cyclic proof!");
  // Break the cycle so that the nodes are freed.
  ASSERT_TRUE(d_pnm->updateNode(pa.get(), trust(d_xy, {}).get()));
}

TEST_F(ProofTraversalsTest, ProveCong)
{
  Node f = d_nm.mkVar("f", d_nm.mkFunctionType({d_u, d_u}, d_u));
  Node fxy = d_nm.mkNode(kind::APPLY_UF, f, d_x, d_y);
  CDProof cdp(d_env);
  Node xz = d_x.eqNode(d_z);
  // The test checker has no CONG: the congruence step does not check, but
  // the reflexivity step for the missing premise stays.
  EXPECT_TRUE(expr::proveCong(d_env, &cdp, fxy, {xz}).isNull());
  EXPECT_TRUE(cdp.hasStep(d_y.eqNode(d_y)));
  EXPECT_FALSE(cdp.hasStep(fxy.eqNode(fxy)));
}

/** Counts the calls of the updater's callback operations. */
class CountingCallback : public ProofNodeUpdaterCallback
{
 public:
  bool shouldUpdate(std::shared_ptr<ProofNode> pn,
                    const std::vector<Node>& fa,
                    bool& continueUpdate) override
  {
    d_scopes.push_back(fa.size());
    if (pn->getRule() == d_stopAt)
    {
      continueUpdate = false;
    }
    return false;
  }
  void finalize(std::shared_ptr<ProofNode> pn) override
  {
    d_finalized.push_back(pn->getRule());
  }
  ProofRule d_stopAt = ProofRule::UNKNOWN;
  std::vector<size_t> d_scopes;
  std::vector<ProofRule> d_finalized;
};

TEST_F(ProofTraversalsTest, UpdaterWalk)
{
  std::shared_ptr<ProofNode> pa = assume(d_a);
  std::shared_ptr<ProofNode> pb = assume(d_b);
  std::shared_ptr<ProofNode> conj =
      d_pnm->mkNode(ProofRule::AND_INTRO, {pa, pb}, {});
  std::vector<Node> as{d_a, d_b};
  std::shared_ptr<ProofNode> scope = d_pnm->mkScope(conj, as);
  CountingCallback cb;
  ProofNodeUpdater pnu(d_env, cb);
  std::string before = print(scope);
  pnu.process(scope);
  EXPECT_EQ(print(scope), before);
  // The scope's two arguments are in scope below it.
  EXPECT_EQ(cb.d_scopes, (std::vector<size_t>{0, 2, 2, 2}));
  EXPECT_EQ(cb.d_finalized,
            (std::vector<ProofRule>{ProofRule::ASSUME,
                                    ProofRule::ASSUME,
                                    ProofRule::AND_INTRO,
                                    ProofRule::SCOPE}));
  // A node whose walk is stopped gets no finalize; nor its children.
  CountingCallback stop;
  stop.d_stopAt = ProofRule::AND_INTRO;
  ProofNodeUpdater pnu2(d_env, stop);
  pnu2.process(scope);
  EXPECT_EQ(stop.d_finalized, (std::vector<ProofRule>{ProofRule::SCOPE}));
}

TEST_F(ProofTraversalsTest, UpdaterMergesAndSimplifies)
{
  ProofNodeUpdaterCallback cb;
  ProofNodeUpdater pnu(d_env, cb, true);
  std::shared_ptr<ProofNode> pxy = trust(d_xy, {});
  std::shared_ptr<ProofNode> s1 = d_pnm->mkNode(ProofRule::SYMM, {pxy}, {});
  std::shared_ptr<ProofNode> s2 = d_pnm->mkNode(ProofRule::SYMM, {s1}, {});
  pnu.process(s2);
  EXPECT_EQ(s2->getRule(), ProofRule::TRUST);
  std::shared_ptr<ProofNode> conj = d_pnm->mkNode(
      ProofRule::AND_INTRO, {trust(d_a, {}), trust(d_b, {})}, {});
  // The test checker knows no AND_ELIM: take the steps on trust.
  useMode(options::ProofCheckMode::None);
  d_env.setProofNodeManager(d_pnm.get());
  std::shared_ptr<ProofNode> elim = d_pnm->mkNode(
      ProofRule::AND_ELIM, {conj}, {d_nm.mkConstInt(Rational(1))}, d_b);
  std::shared_ptr<ProofNode> bad = d_pnm->mkNode(
      ProofRule::AND_ELIM, {conj}, {d_nm.mkConstInt(Rational(2))}, d_b);
  ProofNodeUpdater pnu2(d_env, cb, true);
  pnu2.process(elim);
  EXPECT_EQ(elim->getRule(), ProofRule::TRUST);
  EXPECT_EQ(elim->getArguments()[1], d_b);
  ProofNodeUpdater pnu3(d_env, cb, true);
  pnu3.process(bad);
  // The lookahead finds the conjunct b two steps down.
  EXPECT_EQ(bad->getRule(), ProofRule::TRUST);
}

/** Rebuilds every step proving d_target, trusting it. */
class TrustConverter : public ProofNodeConverterCallback
{
 public:
  explicit TrustConverter(Node target) : d_target(target) {}
  bool shouldConvert(std::shared_ptr<ProofNode> pn) override
  {
    ++d_asked;
    return pn->getResult() == d_target;
  }
  Node convert(Node res,
               ProofRule,
               const std::vector<Node>& children,
               const std::vector<Node>&,
               CDProof* cdp) override
  {
    if (d_fail)
    {
      return Node::null();
    }
    cdp->addTrustedStep(res, TrustId::NONE, children, {});
    return res;
  }
  Node d_target;
  bool d_fail = false;
  size_t d_asked = 0;
};

TEST_F(ProofTraversalsTest, Converter)
{
  std::shared_ptr<ProofNode> pa = assume(d_a);
  std::shared_ptr<ProofNode> pb = trust(d_b, {pa, pa});
  std::shared_ptr<ProofNode> pc = trust(d_c, {pb});
  TrustConverter none(d_true);
  ProofNodeConverter pnc(d_env, none);
  EXPECT_EQ(pnc.process(pc), pc);
  EXPECT_EQ(none.d_asked, 3u);
  TrustConverter atA(d_a);
  ProofNodeConverter pnc2(d_env, atA);
  std::shared_ptr<ProofNode> res = pnc2.process(pc);
  ASSERT_NE(res, pc);
  EXPECT_EQ(res->getResult(), d_c);
  // The shared premise was rebuilt once; the steps above it were not asked.
  const std::shared_ptr<ProofNode>& nb = res->getChildren()[0];
  EXPECT_EQ(nb->getChildren()[0], nb->getChildren()[1]);
  EXPECT_EQ(nb->getChildren()[0]->getRule(), ProofRule::TRUST);
  EXPECT_EQ(atA.d_asked, 1u);
  EXPECT_EQ(pa->getRule(), ProofRule::ASSUME);
  atA.d_fail = true;
  EXPECT_EQ(pnc2.process(pc), nullptr);
}

}  // namespace
}  // namespace tovra::internal::test
