// The theory inference manager: the lemma cache, conflicts, propagations,
// internal facts, explanations and what it counts.
#include "proof/proof_checker.h"
#include "proof/proof_node_manager.h"
#include "theory/ee/proof_eq_engine.h"
#include "theory_interface_fixture.h"
#include "util/exception.h"

namespace tovra::internal::test {
namespace {

using theory::InferenceId;
using theory::LemmaProperty;
using theory::Theory;
using theory::TheoryInferenceManager;

class InferenceManagerTest : public TheoryInterfaceTest
{
 protected:
  TheoryInferenceManager& im() { return d_theory->d_im; }

  /** Asserts facts through the theory's default check. */
  void assertFacts(const std::vector<Node>& facts)
  {
    for (const Node& fact : facts)
    {
      d_theory->assertFact(fact, false);
    }
    d_theory->check(Theory::EFFORT_STANDARD);
    d_theory->takeEvents();
  }

  std::set<Node> conjuncts(TNode n)
  {
    return n.getKind() == kind::AND ? std::set<Node>(n.begin(), n.end())
                                    : std::set<Node>{n};
  }
};

TEST_F(InferenceManagerTest, TheCacheRefusesRepeatedLemmas)
{
  makeTheory();
  Node xy = mkOr({d_x, d_y});
  EXPECT_TRUE(im().lemma(xy, InferenceId::ARRAYS_EXT));
  EXPECT_FALSE(im().lemma(xy, InferenceId::ARRAYS_EXT));
  // Refused because it rewrites to the same disjunction.
  EXPECT_FALSE(im().lemma(mkOr({d_y, d_x}), InferenceId::ARRAYS_EXT));
  // Lemmas that rewrite to true are never sent.
  EXPECT_FALSE(im().lemma(d_true, InferenceId::ARRAYS_EXT));
  EXPECT_FALSE(im().lemma(mkOr({d_z, d_z.notNode()}), InferenceId::ARRAYS_EXT));
  EXPECT_EQ(im().numSentLemmas(), 1u);
  EXPECT_EQ(fakeEngines().d_lemmas.size(), 1u);
  EXPECT_EQ(histogram("theory::uf::inferencesLemma"),
            (std::map<std::string, uint64_t>{{"ARRAYS_EXT", 1}}));
  EXPECT_TRUE(im().hasCachedLemma(mkOr({d_y, d_x}), LemmaProperty::NONE));
  EXPECT_FALSE(im().hasCachedLemma(mkOr({d_x, d_z}), LemmaProperty::NONE));
}

TEST_F(InferenceManagerTest, LocalLemmasBypassTheCache)
{
  makeTheory();
  Node xz = mkOr({d_x, d_z});
  EXPECT_TRUE(im().lemma(xz, InferenceId::ARRAYS_EXT, LemmaProperty::LOCAL));
  EXPECT_TRUE(im().lemma(xz, InferenceId::ARRAYS_EXT, LemmaProperty::LOCAL));
  EXPECT_TRUE(im().lemma(xz, InferenceId::ARRAYS_EXT));
  EXPECT_FALSE(im().lemma(xz, InferenceId::ARRAYS_EXT));
  EXPECT_EQ(im().numSentLemmas(), 3u);
}

TEST_F(InferenceManagerTest, WithoutTheCacheEveryLemmaIsSent)
{
  makeTheory(false);
  Node xy = mkOr({d_x, d_y});
  EXPECT_TRUE(im().lemma(xy, InferenceId::ARRAYS_EXT));
  EXPECT_TRUE(im().lemma(xy, InferenceId::ARRAYS_EXT));
  EXPECT_TRUE(im().lemma(d_true, InferenceId::ARRAYS_EXT));
  EXPECT_EQ(im().numSentLemmas(), 3u);
}

TEST_F(InferenceManagerTest, TheCacheFollowsTheUserContext)
{
  makeTheory();
  Node xy = mkOr({d_x, d_y});
  userContext()->push();
  EXPECT_TRUE(im().lemma(xy, InferenceId::ARRAYS_EXT));
  EXPECT_FALSE(im().lemma(xy, InferenceId::ARRAYS_EXT));
  userContext()->pop();
  EXPECT_TRUE(im().lemma(xy, InferenceId::ARRAYS_EXT));
  EXPECT_FALSE(im().lemma(d_true, InferenceId::ARRAYS_EXT));
}

TEST_F(InferenceManagerTest, SentLemmasAreCountedAndCharged)
{
  makeTheory();
  uint64_t before = charged(Resource::TheoryCheckStep);
  EXPECT_TRUE(im().lemma(d_x, InferenceId::UF_CARD_SPLIT));
  EXPECT_TRUE(im().hasSentLemma());
  EXPECT_TRUE(im().hasSent());
  EXPECT_EQ(histogram("resource::steps::inference-id"),
            (std::map<std::string, uint64_t>{{"UF_CARD_SPLIT", 1}}));
  EXPECT_EQ(charged(Resource::TheoryCheckStep), before);
  im().reset();
  EXPECT_EQ(im().numSentLemmas(), 0u);
  EXPECT_FALSE(im().hasSent());
}

TEST_F(InferenceManagerTest, LemmasWithExplanations)
{
  makeTheory();
  assertFacts({eq(d_a, d_b), eq(d_b, d_c)});
  // No premises: the implication from true stays unsimplified.
  TrustNode lem = im().mkLemmaExp(p(d_a), ProofRule::UNKNOWN, {}, {}, {});
  EXPECT_EQ(lem.getNode(), d_nm.mkNode(kind::IMPLIES, d_true, p(d_a)));
  // Explained and unexplained premises.
  lem = im().mkLemmaExp(p(d_a), ProofRule::UNKNOWN, {eq(d_a, d_c), d_x},
                        {d_x}, {});
  ASSERT_EQ(lem.getNode().getKind(), kind::IMPLIES);
  EXPECT_EQ(conjuncts(lem.getNode()[0]),
            (std::set<Node>{eq(d_a, d_b), eq(d_b, d_c), d_x}));
  EXPECT_TRUE(im().lemmaExp(
      p(d_a), InferenceId::ARRAYS_EXT, {eq(d_a, d_c)}, {}, nullptr));
  EXPECT_EQ(fakeEngines().d_lemmas.size(), 1u);
}

TEST_F(InferenceManagerTest, PartialExplanations)
{
  makeTheory();
  assertFacts({eq(d_a, d_b), eq(d_b, d_c)});
  EXPECT_EQ(im().mkExplainPartial({}, {}), d_true);
  // A premise kept as it is appears once.
  EXPECT_EQ(im().mkExplainPartial({d_x, d_x}, {d_x}), d_x);
  Node exp = im().mkExplainPartial({eq(d_a, d_c), d_y}, {d_y});
  EXPECT_EQ(conjuncts(exp),
            (std::set<Node>{eq(d_a, d_b), eq(d_b, d_c), d_y}));
  EXPECT_EQ(conjuncts(im().mkExplain(eq(d_c, d_a))),
            (std::set<Node>{eq(d_a, d_b), eq(d_b, d_c)}));
  // A conjunction is explained conjunct by conjunct.
  std::vector<TNode> lits;
  Node both = d_nm.mkNode(kind::AND, eq(d_a, d_b), eq(d_b, d_c));
  im().explain(both, lits);
  EXPECT_EQ(std::set<Node>(lits.begin(), lits.end()),
            (std::set<Node>{eq(d_a, d_b), eq(d_b, d_c)}));
}

TEST_F(InferenceManagerTest, ConflictsInConflict)
{
  makeTheory();
  assertFacts({eq(d_a, d_b)});
  im().conflictExp(
      InferenceId::ARRAYS_EXT, ProofRule::UNKNOWN, {eq(d_b, d_a)}, {});
  ASSERT_EQ(fakeEngines().d_conflicts.size(), 1u);
  EXPECT_EQ(fakeEngines().d_conflicts[0].d_node.getNode(), eq(d_a, d_b));

  im().notifyInConflict();
  EXPECT_TRUE(im().hasSent());
  im().conflictExp(
      InferenceId::ARRAYS_EXT, ProofRule::UNKNOWN, {eq(d_a, d_b)}, {});
  im().conflictExp(InferenceId::ARRAYS_EXT, {eq(d_a, d_b)}, nullptr);
  im().conflictEqConstantMerge(d_c1, d_c2);
  EXPECT_EQ(fakeEngines().d_conflicts.size(), 1u);
  // A plain conflict is sent all the same.
  im().conflict(d_x, InferenceId::ARRAYS_EXT);
  EXPECT_EQ(fakeEngines().d_conflicts.size(), 2u);
  EXPECT_EQ(histogram("theory::uf::inferencesConflict"),
            (std::map<std::string, uint64_t>{{"ARRAYS_EXT", 2}}));
}

TEST_F(InferenceManagerTest, PropagationsInConflict)
{
  makeTheory();
  EXPECT_TRUE(im().propagateLit(d_x));
  fakeEngines().d_propagateAnswer = false;
  EXPECT_FALSE(im().propagateLit(d_y));
  EXPECT_TRUE(d_theory->d_state.isInConflict());
  EXPECT_FALSE(im().propagateLit(d_z));
  EXPECT_EQ(fakeEngines().d_propagations.size(), 2u);
}

TEST_F(InferenceManagerTest, InternalFacts)
{
  makeTheory();
  Node ab = eq(d_a, d_b);
  EXPECT_TRUE(im().assertInternalFact(ab, true, InferenceId::ARRAYS_EXT, d_x));
  EXPECT_TRUE(d_ee->areEqual(d_a, d_b));
  EXPECT_EQ(d_theory->takeEvents(),
            (std::vector<std::string>{
                RecordingTheory::factEvent("pre", ab, true, d_x, true),
                RecordingTheory::factEvent("notify", ab, true, d_x, true)}));
  std::vector<TNode> reasons;
  d_ee->explainEquality(d_a, d_b, true, reasons);
  EXPECT_EQ(reasons, std::vector<TNode>{d_x});

  // Known already: counted, notified, and answered false.
  im().reset();
  EXPECT_FALSE(im().assertInternalFact(
      ab, true, InferenceId::ARRAYS_EXT, ProofRule::UNKNOWN, {d_y, d_z}, {}));
  EXPECT_TRUE(im().hasSentFact());
  EXPECT_EQ(im().numSentFacts(), 1u);
  Node yz = d_nm.mkNode(kind::AND, d_y, d_z);
  EXPECT_EQ(d_theory->takeEvents().back(),
            RecordingTheory::factEvent("notify", ab, true, yz, true));

  // Taken over by the theory: not counted, not asserted.
  d_theory->d_takeFacts = true;
  EXPECT_TRUE(im().assertInternalFact(
      p(d_c), false, InferenceId::ARRAYS_EXT, {d_y}, nullptr));
  EXPECT_EQ(im().numSentFacts(), 1u);
  EXPECT_FALSE(d_ee->hasTerm(p(d_c)));
  EXPECT_EQ(histogram("theory::uf::inferencesFact"),
            (std::map<std::string, uint64_t>{{"ARRAYS_EXT", 3}}));
}

TEST_F(InferenceManagerTest, ManagersWithOnePrefixShareTheirHistograms)
{
  makeTheory();
  RecordingTheory other(*d_env, *d_out, theory::Valuation(d_engine.get()));
  EXPECT_TRUE(im().lemma(d_x, InferenceId::ARRAYS_EXT));
  EXPECT_TRUE(other.d_im.lemma(d_x, InferenceId::ARRAYS_EXT));
  EXPECT_EQ(histogram("theory::uf::inferencesLemma"),
            (std::map<std::string, uint64_t>{{"ARRAYS_EXT", 2}}));
}

TEST_F(InferenceManagerTest, ForwardsToTheOutputChannel)
{
  makeTheory();
  Node orLit = mkOr({d_y, d_x});
  im().preferPhase(orLit, true);
  EXPECT_EQ(fakeEngines().d_ensured, std::vector<Node>{orLit});
  EXPECT_EQ(fakeEngines().d_phases,
            (std::vector<std::pair<Node, bool>>{{orLit, true}}));
  uint64_t before = charged(Resource::LemmaStep);
  im().spendResource(Resource::LemmaStep);
  im().safePoint(Resource::LemmaStep);
  EXPECT_EQ(charged(Resource::LemmaStep), before + 2);
  im().setModelUnsound(theory::IncompleteId::SEP);
  im().setRefutationUnsound(theory::IncompleteId::STOP_SEARCH);
  EXPECT_EQ(fakeEngines().d_modelUnsound.size(), 1u);
  EXPECT_EQ(fakeEngines().d_refutationUnsound.size(), 1u);
}

TEST_F(InferenceManagerTest, TheoryProofsGoThroughTheProofEqualityEngine)
{
  StatisticsRegistry stats(false, false, false);
  ProofChecker checker(stats, options::ProofCheckMode::None, 0, nullptr);
  ProofNodeManager pnm(
      &d_nm, options::ProofCheckMode::None, d_env->getRewriter(), &checker);
  d_env->setProofNodeManager(&pnm);
  d_env->getOptions().write_smt().proofMode = options::ProofMode::FullProof;
  RecordingTheory t(*d_env, *d_out, theory::Valuation(d_engine.get()));
  EXPECT_TRUE(t.proofsEnabled());
  EXPECT_TRUE(t.d_im.isProofEnabled());
  theory::eq::EqualityEngine ee(*d_env, satContext(), "ee", true);
  t.setEqualityEngine(&ee);
  theory::eq::ProofEqEngine* pfee = t.d_im.getProofEqEngine();
  ASSERT_NE(pfee, nullptr);
  // The engine knows it, so that its other users share it.
  EXPECT_EQ(ee.getProofEqualityEngine(), pfee);
  EXPECT_EQ(pfee->identify(), "pfee::ee");
  // Without an engine there is nothing to wrap.
  t.d_im.setEqualityEngine(nullptr);
  EXPECT_EQ(t.d_im.getProofEqEngine(), pfee);
}

TEST_F(InferenceManagerTest, ExplainingWithoutAnEqualityEngineIsFatal)
{
  RecordingTheory t(*d_env, *d_out, theory::Valuation(d_engine.get()));
  EXPECT_DEATH(t.d_im.explainLit(d_x),
               "Unimplemented code encountered Inference manager for "
               "THEORY_UF was asked to explain a propagation but doesn't "
               "have an equality engine or implement the "
               "TheoryInferenceManager::explainLit interface!");
  EXPECT_DEATH(t.d_im.conflictEqConstantMerge(d_c1, d_c2),
               "Unimplemented code encountered Inference manager for "
               "THEORY_UF mkTrustedConflictEqConstantMerge");
}

}  // namespace
}  // namespace tovra::internal::test
