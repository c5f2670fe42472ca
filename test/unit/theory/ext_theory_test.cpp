// Extended function management: registration and activity across SAT and
// user contexts, the generic simplification inference and its proofs.
#include "theory/ext_theory.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "proof/proof_checker.h"
#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "theory/builtin/proof_checker.h"
#include "theory/builtin/theory_builtin_rewriter.h"
#include "theory_interface_fixture.h"

namespace tovra::internal::test {
namespace {

using theory::ExtReducedId;
using theory::ExtTheory;

/** Substitutes what it is given and records what it is asked. */
class SubstitutingCallback : public theory::ExtTheoryCallback
{
 public:
  bool getCurrentSubstitution(int,
                              const std::vector<Node>& vars,
                              std::vector<Node>& subs,
                              std::map<Node, std::vector<Node>>& exp) override
  {
    d_asked.push_back(vars);
    if (d_subs.empty())
    {
      return false;
    }
    for (const Node& v : vars)
    {
      auto it = d_subs.find(v);
      subs.push_back(it == d_subs.end() ? v : it->second.first);
      if (it != d_subs.end())
      {
        exp[v] = it->second.second;
      }
    }
    return true;
  }
  bool isExtfReduced(int effort,
                     Node on,
                     Node n,
                     std::vector<Node>& exp,
                     ExtReducedId& id) override
  {
    ++d_reducedCalls;
    return ExtTheoryCallback::isExtfReduced(effort, on, n, exp, id);
  }

  /** Per variable, its substitute and explanation. */
  std::map<Node, std::pair<Node, std::vector<Node>>> d_subs;
  std::vector<std::vector<Node>> d_asked;
  int d_reducedCalls = 0;
};

class ExtTheoryTest : public TheoryInterfaceTest
{
 protected:
  ExtTheoryTest()
      : d_boolRewriter(&d_nm),
        d_builtinRewriter(&d_nm),
        d_w(d_nm.mkVar("w", d_nm.booleanType())),
        d_xy(mkOr({d_x, d_y})),
        d_yz(mkOr({d_y, d_z}))
  {
    // Simplification needs the real Boolean rewriting.
    d_env->getRewriter()->registerTheoryRewriter(theory::THEORY_BOOL,
                                                 &d_boolRewriter);
    d_env->getRewriter()->registerTheoryRewriter(theory::THEORY_BUILTIN,
                                                 &d_builtinRewriter);
    makeTheory();
    d_ext = std::make_unique<ExtTheory>(*d_env, d_cb, d_theory->d_im);
    d_ext->addExtendedFunctionKind(kind::OR);
  }

  std::vector<Node> terms()
  {
    std::vector<Node> all;
    d_ext->getTerms(all);
    return all;
  }
  std::vector<Node> sentLemmas()
  {
    std::vector<Node> lemmas;
    for (const FakeEngines::Sent& s : fakeEngines().d_lemmas)
    {
      EXPECT_EQ(s.d_id, theory::InferenceId::EXTT_SIMPLIFY);
      lemmas.push_back(s.d_node.getNode());
    }
    return lemmas;
  }
  Node isTrue(TNode t) { return t.eqNode(d_true); }

  theory::booleans::TheoryBoolRewriter d_boolRewriter;
  theory::builtin::TheoryBuiltinRewriter d_builtinRewriter;
  Node d_w;
  Node d_xy, d_yz;
  SubstitutingCallback d_cb;
  std::unique_ptr<ExtTheory> d_ext;
};

TEST_F(ExtTheoryTest, RegistrationFollowsTheSatContext)
{
  Node pa = p(d_a);
  d_ext->registerTerm(pa);  // not an extended kind
  EXPECT_FALSE(d_ext->isActive(pa));
  EXPECT_FALSE(d_ext->hasActiveTerm());
  satContext()->push();
  d_ext->registerTerm(d_xy);
  d_ext->registerTerm(d_xy);
  EXPECT_TRUE(d_ext->isActive(d_xy));
  EXPECT_TRUE(d_ext->hasActiveTerm());
  EXPECT_EQ(terms(), std::vector<Node>{d_xy});
  satContext()->pop();
  EXPECT_TRUE(terms().empty());
  EXPECT_FALSE(d_ext->isActive(d_xy));
  EXPECT_FALSE(d_ext->hasActiveTerm());
  d_ext->registerTerm(d_xy);
  EXPECT_EQ(d_ext->getActive(), std::vector<Node>{d_xy});
  EXPECT_EQ(d_ext->getActive(kind::OR), std::vector<Node>{d_xy});
  EXPECT_TRUE(d_ext->getActive(kind::AND).empty());
}

TEST_F(ExtTheoryTest, InactiveTermsKeepTheirReason)
{
  d_ext->registerTerm(d_xy);
  d_ext->registerTerm(d_yz);
  userContext()->push();
  satContext()->push();
  d_ext->markInactive(d_xy, ExtReducedId::STRINGS_NTH_REV, false);
  d_ext->markInactive(d_yz, ExtReducedId::REDUCTION, true);
  ExtReducedId rid = ExtReducedId::NONE;
  EXPECT_FALSE(d_ext->isActive(d_yz, rid));
  EXPECT_EQ(rid, ExtReducedId::REDUCTION);
  // The marker stays set although no term is active.
  EXPECT_TRUE(d_ext->getActive().empty());
  EXPECT_TRUE(d_ext->hasActiveTerm());
  satContext()->pop();
  // Inactive in every SAT context until the user context is popped.
  EXPECT_FALSE(d_ext->isActive(d_xy, rid));
  EXPECT_EQ(rid, ExtReducedId::STRINGS_NTH_REV);
  EXPECT_EQ(d_ext->getActive(), std::vector<Node>{d_yz});
  EXPECT_EQ(terms(), (std::vector<Node>{d_xy, d_yz}));
  userContext()->pop();
  EXPECT_TRUE(d_ext->isActive(d_xy));
  // A term of another kind made inactive is recorded all the same.
  d_ext->markInactive(p(d_a), ExtReducedId::SR_CONST);
  EXPECT_EQ(terms().size(), 3u);
  EXPECT_FALSE(d_ext->isActive(p(d_a), rid));
  EXPECT_EQ(rid, ExtReducedId::SR_CONST);
}

TEST_F(ExtTheoryTest, VariablesInDepthFirstOrderLastChildFirst)
{
  Node nested = mkOr({d_x, d_nm.mkNode(kind::AND, d_y, d_x), d_false});
  d_ext->registerTerm(d_xy);
  d_ext->registerTerm(nested);
  std::vector<Node> sterms;
  std::vector<std::vector<Node>> exp;
  d_ext->getSubstitutedTerms(0, {d_xy}, sterms, exp);
  d_ext->getSubstitutedTerms(0, {nested}, sterms, exp);
  d_ext->getSubstitutedTerms(0, {d_xy, nested}, sterms, exp);
  d_ext->getSubstitutedTerms(0, {}, sterms, exp);
  EXPECT_EQ(d_cb.d_asked,
            (std::vector<std::vector<Node>>{
                {d_y, d_x}, {d_x, d_y}, {d_y, d_x}}));
  // Without a substitution every term is its own, unexplained.
  EXPECT_EQ(sterms, (std::vector<Node>{d_xy, nested, d_xy, nested}));
  EXPECT_EQ(exp, std::vector<std::vector<Node>>(4));
}

TEST_F(ExtTheoryTest, SimplifiedTermsBecomeLemmas)
{
  Node xyw = mkOr({d_x, d_y, d_w});
  for (const Node& t : {d_xy, d_yz, xyw})
  {
    d_ext->registerTerm(t);
  }
  std::vector<Node> nred;
  EXPECT_FALSE(d_ext->doInferences(0, {}, nred));
  EXPECT_FALSE(d_ext->doInferences(0, nred));
  EXPECT_EQ(nred, (std::vector<Node>{d_xy, d_yz, xyw}));
  EXPECT_EQ(d_cb.d_reducedCalls, 0);
  // x is true because of z, w is false because of z and y.
  d_cb.d_subs[d_x] = {d_true, {d_z}};
  d_cb.d_subs[d_w] = {d_false, {d_z, d_y}};
  nred.clear();
  EXPECT_TRUE(d_ext->doInferences(0, nred));
  EXPECT_EQ(nred, std::vector<Node>{d_yz});
  // Only the changed terms were offered to the callback.
  EXPECT_EQ(d_cb.d_reducedCalls, 2);
  ExtReducedId rid = ExtReducedId::NONE;
  EXPECT_FALSE(d_ext->isActive(d_xy, rid));
  EXPECT_EQ(rid, ExtReducedId::SR_CONST);
  EXPECT_EQ(d_ext->getActive(), std::vector<Node>{d_yz});
  Node zy = d_nm.mkNode(kind::AND, d_z, d_y);
  EXPECT_EQ(sentLemmas(),
            (std::vector<Node>{d_z.impNode(isTrue(d_xy)),
                               zy.impNode(isTrue(xyw))}));
  // Without explanations the lemma is the equality.
  d_cb.d_subs.clear();
  d_cb.d_subs[d_z] = {d_true, {}};
  EXPECT_TRUE(d_ext->doInferences(0, nred));
  EXPECT_EQ(sentLemmas().back(), isTrue(d_yz));
}

TEST_F(ExtTheoryTest, ASimplificationIsSentOncePerUserContext)
{
  d_ext->registerTerm(d_xy);
  d_cb.d_subs[d_x] = {d_true, {d_z}};
  std::vector<Node> nred;
  userContext()->push();
  EXPECT_TRUE(d_ext->doInferences(0, {d_xy}, nred));
  EXPECT_FALSE(d_ext->doInferences(0, {d_xy}, nred));
  EXPECT_EQ(sentLemmas().size(), 1u);
  userContext()->pop();
  EXPECT_TRUE(d_ext->doInferences(0, {d_xy}, nred));
  EXPECT_EQ(sentLemmas().size(), 2u);
  EXPECT_TRUE(nred.empty());
}

TEST_F(ExtTheoryTest, UnregisteredTermsAreExplainedByTheirOwnVariables)
{
  d_ext->registerTerm(d_yz);
  d_cb.d_subs[d_x] = {d_true, {d_w}};
  std::vector<Node> sterms;
  std::vector<std::vector<Node>> exp;
  d_ext->getSubstitutedTerms(0, {d_yz, d_xy}, sterms, exp);
  EXPECT_EQ(d_cb.d_asked.back(), (std::vector<Node>{d_z, d_y, d_x}));
  EXPECT_EQ(exp, (std::vector<std::vector<Node>>{{}, {d_w}}));
}

TEST_F(ExtTheoryTest, ProofsOfSimplifications)
{
  // Without proofs there is no proof to give.
  EXPECT_EQ(d_ext->getProofFor(isTrue(mkOr({d_true, d_y}))), nullptr);
  StatisticsRegistry stats(false, false, false);
  // Lazy: the checker checks the steps it is asked about.
  ProofChecker checker(stats, options::ProofCheckMode::Lazy, 0, nullptr);
  theory::builtin::BuiltinProofRuleChecker builtin(
      &d_nm, d_env->getRewriter(), *d_env);
  builtin.registerTo(&checker);
  ProofNodeManager pnm(
      &d_nm, options::ProofCheckMode::None, d_env->getRewriter(), &checker);
  d_env->setProofNodeManager(&pnm);

  // No premises: one step.
  Node conc = isTrue(mkOr({d_true, d_y}));
  std::shared_ptr<ProofNode> pf = d_ext->getProofFor(conc);
  ASSERT_NE(pf, nullptr);
  EXPECT_EQ(pf->getRule(), ProofRule::MACRO_SR_PRED_INTRO);
  EXPECT_EQ(pf->getResult(), conc);
  EXPECT_TRUE(pf->getChildren().empty());
  // Premises: the step under a scope that closes them.
  Node xIsTrue = isTrue(d_x);
  Node wIsFalse = d_w.eqNode(d_false);
  Node fact = d_nm.mkNode(kind::AND, xIsTrue, wIsFalse).impNode(isTrue(d_xy));
  pf = d_ext->getProofFor(fact);
  ASSERT_NE(pf, nullptr);
  EXPECT_EQ(pf->getRule(), ProofRule::SCOPE);
  EXPECT_EQ(pf->getResult(), fact);
  EXPECT_EQ(pf->getArguments(), (std::vector<Node>{xIsTrue, wIsFalse}));
  ASSERT_EQ(pf->getChildren().size(), 1u);
  EXPECT_EQ(pf->getChildren()[0]->getRule(), ProofRule::MACRO_SR_PRED_INTRO);
  // One premise that is not a conjunction.
  pf = d_ext->getProofFor(xIsTrue.impNode(isTrue(d_xy)));
  ASSERT_NE(pf, nullptr);
  EXPECT_EQ(pf->getArguments(), std::vector<Node>{xIsTrue});
  // A step the checker refuses gives no proof.
  EXPECT_EQ(d_ext->getProofFor(isTrue(d_z).impNode(isTrue(d_xy))), nullptr);
  EXPECT_EQ(d_ext->identify(), "ExtTheory");
  d_env->setProofNodeManager(nullptr);
}

TEST(ExtReducedIdTest, PrintedNames)
{
  EXPECT_STREQ(theory::toString(ExtReducedId::NONE), "NONE");
  EXPECT_STREQ(theory::toString(ExtReducedId::STRINGS_REGEXP_INCLUDE_NEG),
               "STRINGS_REGEXP_INCLUDE_NEG");
  std::stringstream ss;
  ss << ExtReducedId::ARITH_SR_LINEAR << " " << ExtReducedId::UNKNOWN;
  EXPECT_EQ(ss.str(), "ARITH_SR_LINEAR ?");
  EXPECT_DEATH(theory::toString(static_cast<ExtReducedId>(16)),
               "Unreachable code reached ");
}

}  // namespace
}  // namespace tovra::internal::test
