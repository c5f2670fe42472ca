// The theory base class: the default check protocol, propagation and
// conflicts through the equality engine's notifications, explanations,
// preprocessing-time solving, term collection and diagnostics.
#include <sstream>

#include "theory/decision_manager.h"
#include "theory/theory_model.h"
#include "theory/trust_substitutions.h"
#include "theory_interface_fixture.h"

namespace tovra::internal::test {
namespace {

using theory::InferenceId;
using theory::Theory;
using Events = std::vector<std::string>;

class TheoryCheckTest : public TheoryInterfaceTest
{
 protected:
  std::string pre(TNode atom, bool pol, TNode fact)
  {
    return RecordingTheory::factEvent("pre", atom, pol, fact, false);
  }
  std::string notify(TNode atom, bool pol, TNode fact)
  {
    return RecordingTheory::factEvent("notify", atom, pol, fact, false);
  }
};

TEST_F(TheoryCheckTest, EffortsPrintByName)
{
  std::ostringstream out;
  out << Theory::EFFORT_STANDARD << " " << Theory::EFFORT_FULL << " "
      << Theory::EFFORT_LAST_CALL;
  EXPECT_EQ(out.str(), "EFFORT_STANDARD EFFORT_FULL EFFORT_LAST_CALL");
  std::ostringstream bad;
  EXPECT_DEATH(bad << static_cast<Theory::Effort>(75),
               "Unreachable code reached");
}

TEST_F(TheoryCheckTest, NothingToDoAtStandardEffort)
{
  makeTheory();
  uint64_t before = charged(Resource::TheoryCheckStep);
  d_theory->check(Theory::EFFORT_STANDARD);
  EXPECT_EQ(charged(Resource::TheoryCheckStep), before);
  EXPECT_TRUE(d_theory->takeEvents().empty());

  // At full effort the check runs even without new facts.
  d_theory->check(Theory::EFFORT_FULL);
  EXPECT_EQ(charged(Resource::TheoryCheckStep), before + 1);
  EXPECT_EQ(d_theory->takeEvents(), (Events{"preCheck", "postCheck"}));
}

TEST_F(TheoryCheckTest, FactsReachTheHooksAndTheEqualityEngine)
{
  makeTheory();
  Node ab = eq(d_a, d_b);
  Node notBc = eq(d_b, d_c).notNode();
  Node pa = p(d_a);
  Node notPc = p(d_c).notNode();
  for (const Node& fact : {ab, notBc, pa, notPc})
  {
    d_theory->assertFact(fact, true);
  }
  EXPECT_FALSE(d_theory->done());
  d_theory->check(Theory::EFFORT_STANDARD);
  EXPECT_TRUE(d_theory->done());
  EXPECT_EQ(d_theory->takeEvents(),
            (Events{"preCheck",
                    pre(ab, true, ab),
                    notify(ab, true, ab),
                    pre(notBc[0], false, notBc),
                    notify(notBc[0], false, notBc),
                    pre(pa, true, pa),
                    notify(pa, true, pa),
                    pre(notPc[0], false, notPc),
                    notify(notPc[0], false, notPc),
                    "postCheck"}));
  EXPECT_TRUE(d_ee->areEqual(d_a, d_b));
  EXPECT_TRUE(d_ee->areDisequal(d_a, d_c, false));
  EXPECT_TRUE(d_ee->areEqual(pa, d_true));
  EXPECT_TRUE(d_ee->areEqual(p(d_c), d_false));
  // The negated fact is the reason of the disequality.
  std::vector<TNode> reasons;
  d_ee->explainLit(notBc, reasons);
  EXPECT_EQ(reasons, std::vector<TNode>{notBc});
}

TEST_F(TheoryCheckTest, HooksTakeOverFactsOrTheWholeCheck)
{
  makeTheory();
  Node ab = eq(d_a, d_b);
  d_theory->assertFact(ab, false);
  d_theory->d_takeCheck = true;
  d_theory->check(Theory::EFFORT_FULL);
  EXPECT_EQ(d_theory->takeEvents(), Events{"preCheck"});
  EXPECT_FALSE(d_theory->done());

  d_theory->d_takeCheck = false;
  d_theory->d_takeFacts = true;
  d_theory->check(Theory::EFFORT_STANDARD);
  EXPECT_EQ(d_theory->takeEvents(),
            (Events{"preCheck", pre(ab, true, ab), "postCheck"}));
  EXPECT_TRUE(d_theory->done());
  EXPECT_FALSE(d_ee->hasTerm(ab));
}

TEST_F(TheoryCheckTest, ConflictStopsTheLoopButNotPostCheck)
{
  makeTheory();
  satContext()->push();
  d_theory->notifyInConflict();
  EXPECT_TRUE(d_theory->d_state.isInConflict());
  d_theory->assertFact(eq(d_a, d_b), false);
  d_theory->check(Theory::EFFORT_STANDARD);
  EXPECT_EQ(d_theory->takeEvents(), (Events{"preCheck", "postCheck"}));
  EXPECT_FALSE(d_theory->done());
  satContext()->pop();
  EXPECT_FALSE(d_theory->d_state.isInConflict());
}

TEST_F(TheoryCheckTest, BacktrackingRemovesFactsAndRestoresTheIndex)
{
  makeTheory();
  d_theory->assertFact(eq(d_a, d_b), false);
  d_theory->check(Theory::EFFORT_STANDARD);
  satContext()->push();
  d_theory->assertFact(eq(d_b, d_c), false);
  d_theory->assertFact(p(d_a), false);
  d_theory->check(Theory::EFFORT_STANDARD);
  EXPECT_TRUE(d_ee->areEqual(d_a, d_c));
  satContext()->pop();
  EXPECT_TRUE(d_theory->done());
  EXPECT_EQ(std::distance(d_theory->factsBegin(), d_theory->factsEnd()), 1);
  EXPECT_EQ(d_theory->factsBegin()->d_assertion, eq(d_a, d_b));
  EXPECT_FALSE(d_ee->hasTerm(d_c));
  // The next fact takes the freed place.
  d_theory->takeEvents();
  d_theory->assertFact(eq(d_a, d_c), false);
  d_theory->check(Theory::EFFORT_STANDARD);
  EXPECT_EQ(d_theory->takeEvents().size(), 4u);
  EXPECT_TRUE(d_ee->areEqual(d_b, d_c));
}

TEST_F(TheoryCheckTest, TriggerPredicatesArePropagated)
{
  makeTheory();
  Node pa = p(d_a);
  d_theory->d_state.addEqualityEngineTriggerPredicate(pa);
  d_theory->assertFact(eq(d_a, d_b), false);
  d_theory->assertFact(p(d_b), false);
  EXPECT_FALSE(d_engine->needCheck());
  d_theory->check(Theory::EFFORT_STANDARD);
  ASSERT_EQ(fakeEngines().d_propagations.size(), 1u);
  EXPECT_EQ(fakeEngines().d_propagations[0].first, pa);
  EXPECT_EQ(fakeEngines().d_propagations[0].second, theory::THEORY_UF);
  EXPECT_TRUE(d_engine->needCheck());
  EXPECT_EQ(intStat("theory::uf::propagations"), 1);

  // The explanation is the asserted facts behind it.
  TrustNode exp = d_theory->d_im.explainLit(pa);
  EXPECT_EQ(exp.getKind(), TrustNodeKind::PROP_EXP);
  Node conj = exp.getNode();
  ASSERT_EQ(conj.getKind(), kind::AND);
  std::set<Node> lits(conj.begin(), conj.end());
  EXPECT_EQ(lits, (std::set<Node>{eq(d_a, d_b), p(d_b)}));
}

TEST_F(TheoryCheckTest, FalseTriggerPredicatesPropagateTheirNegation)
{
  makeTheory();
  Node pa = p(d_a);
  d_theory->d_state.addEqualityEngineTriggerPredicate(pa);
  d_theory->assertFact(eq(d_a, d_b), false);
  d_theory->assertFact(p(d_b).notNode(), false);
  d_theory->check(Theory::EFFORT_STANDARD);
  ASSERT_EQ(fakeEngines().d_propagations.size(), 1u);
  EXPECT_EQ(fakeEngines().d_propagations[0].first, pa.notNode());
}

TEST_F(TheoryCheckTest, SharedTermEqualitiesArePropagated)
{
  makeTheory();
  d_theory->addSharedTerm(d_a);
  d_theory->addSharedTerm(d_c);
  d_theory->assertFact(eq(d_a, d_b), false);
  d_theory->assertFact(eq(d_b, d_c), false);
  d_theory->check(Theory::EFFORT_STANDARD);
  ASSERT_EQ(fakeEngines().d_propagations.size(), 1u);
  EXPECT_EQ(fakeEngines().d_propagations[0].first, eq(d_a, d_c));
}

TEST_F(TheoryCheckTest, RefusedPropagationPutsTheTheoryInConflict)
{
  makeTheory();
  fakeEngines().d_propagateAnswer = false;
  d_theory->d_state.addEqualityEngineTriggerPredicate(p(d_a));
  d_theory->assertFact(eq(d_a, d_b), false);
  d_theory->assertFact(p(d_b), false);
  d_theory->assertFact(eq(d_b, d_c), false);
  d_theory->check(Theory::EFFORT_STANDARD);
  EXPECT_TRUE(d_theory->d_state.isInConflict());
  // The fact after the refusal stays for a later check.
  EXPECT_FALSE(d_theory->done());
}

TEST_F(TheoryCheckTest, MergedConstantsRaiseAConflict)
{
  makeTheory();
  Node ac1 = eq(d_a, d_c1);
  Node bc2 = eq(d_b, d_c2);
  d_theory->assertFact(ac1, false);
  d_theory->assertFact(bc2, false);
  d_theory->assertFact(eq(d_a, d_b), false);
  d_theory->check(Theory::EFFORT_STANDARD);
  ASSERT_EQ(fakeEngines().d_conflicts.size(), 1u);
  const FakeEngines::Sent& sent = fakeEngines().d_conflicts[0];
  EXPECT_EQ(sent.d_id, InferenceId::EQ_CONSTANT_MERGE);
  EXPECT_EQ(sent.d_from, theory::THEORY_UF);
  EXPECT_EQ(sent.d_node.getKind(), TrustNodeKind::CONFLICT);
  Node conf = sent.d_node.getNode();
  ASSERT_EQ(conf.getKind(), kind::AND);
  std::set<Node> lits(conf.begin(), conf.end());
  EXPECT_EQ(lits, (std::set<Node>{ac1, bc2, eq(d_a, d_b)}));
  EXPECT_EQ(intStat("theory::uf::conflicts"), 1);
  EXPECT_EQ(histogram("theory::uf::inferencesConflict"),
            (std::map<std::string, uint64_t>{{"EQ_CONSTANT_MERGE", 1}}));
}

TEST_F(TheoryCheckTest, DefaultExplainIsAnInternalFailure)
{
  makeTheory();
  EXPECT_DEATH(d_theory->explain(p(d_a)),
               "Unimplemented code encountered Theory RecordingTheory "
               "propagated a node but doesn't implement the "
               "Theory::explain\\(\\) interface!");
}

TEST_F(TheoryCheckTest, EqualityStatusFromTheEqualityEngine)
{
  makeTheory();
  d_theory->assertFact(eq(d_a, d_b), false);
  d_theory->assertFact(eq(d_b, d_c).notNode(), false);
  d_theory->assertFact(eq(f(d_a), f(d_a)), false);
  d_theory->check(Theory::EFFORT_STANDARD);
  EXPECT_EQ(d_theory->getEqualityStatus(d_a, d_b), theory::EQUALITY_TRUE);
  EXPECT_EQ(d_theory->getEqualityStatus(d_a, d_c), theory::EQUALITY_FALSE);
  EXPECT_EQ(d_theory->getEqualityStatus(d_a, f(d_a)),
            theory::EQUALITY_UNKNOWN);
}

TEST_F(TheoryCheckTest, SetUpReachesStateAndInferenceManager)
{
  RecordingTheory t(*d_env, *d_out, theory::Valuation(d_engine.get()));
  EXPECT_EQ(t.getEqualityEngine(), nullptr);
  EXPECT_EQ(t.getEqualityStatus(d_a, d_b), theory::EQUALITY_UNKNOWN);
  theory::eq::EqualityEngine ee(*d_env, satContext(), "ee", true);
  t.setEqualityEngine(&ee);
  EXPECT_EQ(t.getEqualityEngine(), &ee);
  EXPECT_EQ(t.d_state.getEqualityEngine(), &ee);
  EXPECT_EQ(t.d_im.getProofEqEngine(), nullptr);
  theory::DecisionManager dm(userContext());
  t.setDecisionManager(&dm);
  EXPECT_EQ(t.d_im.getDecisionManager(), &dm);
  EXPECT_FALSE(t.proofsEnabled());
  EXPECT_TRUE(Theory::expUsingCentralEqualityEngine(theory::THEORY_UF));
  EXPECT_FALSE(Theory::expUsingCentralEqualityEngine(theory::THEORY_ARITH));
  EXPECT_FALSE(Theory::expUsingCentralEqualityEngine(theory::THEORY_ARRAYS));
}

TEST_F(TheoryCheckTest, PpAssertSolvesForAnEliminableVariable)
{
  makeTheory();
  theory::TrustSubstitutionMap subs(*d_env,
                                    userContext(),
                                    "subs",
                                    TrustId::NONE,
                                    MethodId::SB_DEFAULT);
  fakeEngines().d_noElimination = {d_a};
  Node ab = eq(d_a, d_b);
  EXPECT_EQ(d_theory->ppAssert(TrustNode::mkTrustLemma(ab), subs),
            theory::PreprocessAssertStatus::SOLVED);
  EXPECT_EQ(subs.apply(d_b), d_a);
  EXPECT_EQ(subs.apply(d_a), d_a);

  fakeEngines().d_noElimination = {d_a, d_c};
  EXPECT_EQ(d_theory->ppAssert(TrustNode::mkTrustLemma(eq(d_a, d_c)), subs),
            theory::PreprocessAssertStatus::UNSOLVED);
  Node ff = eq(f(d_a), f(d_c));
  EXPECT_EQ(d_theory->ppAssert(TrustNode::mkTrustLemma(ff), subs),
            theory::PreprocessAssertStatus::UNSOLVED);
  EXPECT_EQ(d_theory->ppAssert(TrustNode::mkTrustLemma(p(d_c)), subs),
            theory::PreprocessAssertStatus::UNSOLVED);
  EXPECT_EQ(subs.apply(d_c), d_c);
}

TEST_F(TheoryCheckTest, ModelsGetTheClassesOfTheRelevantTerms)
{
  theory::TheoryModel model(*d_env, "model", false);
  theory::eq::EqualityEngine modelEe(*d_env, satContext(), "model::ee", false);
  model.finishInit(&modelEe);
  fakeEngines().d_model = &model;
  makeTheory();
  d_theory->assertFact(eq(d_a, d_b), false);
  d_theory->assertFact(p(d_c).notNode(), false);
  d_theory->check(Theory::EFFORT_STANDARD);

  // Equalities and negations are irrelevant to every model.
  std::set<Node> terms;
  d_theory->collectAssertedTermsForModel(terms, false);
  EXPECT_EQ(terms, (std::set<Node>{d_a, d_b, p(d_c), d_c}));
  d_theory->getValuation().setIrrelevantKind(kind::APPLY_UF);
  terms.clear();
  d_theory->collectAssertedTermsForModel(terms, false);
  EXPECT_EQ(terms, (std::set<Node>{d_a, d_b, d_c}));

  EXPECT_TRUE(d_theory->collectModelInfo(&model, {d_a, d_b}));
  EXPECT_TRUE(model.areEqual(d_a, d_b));
  EXPECT_FALSE(model.hasTerm(d_c));
}

TEST_F(TheoryCheckTest, PrintFacts)
{
  makeTheory();
  d_theory->assertFact(eq(d_a, d_b), false);
  d_theory->assertFact(p(d_c).notNode(), false);
  std::ostringstream out;
  d_theory->printFacts(out);
  EXPECT_EQ(out.str(), "THEORY_UF[0] (= a b)\nTHEORY_UF[1] (not (p c))\n");
}

}  // namespace
}  // namespace tovra::internal::test
