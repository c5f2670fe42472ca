// The relevance manager and its difficulty manager, through the theory
// engine over the fake propositional engine, whose SAT assignment the
// tests set.
#include "theory/engine/relevance_manager.h"
#include "theory_engine_fixture.h"
#include "util/rational.h"

namespace tovra::internal::test {

using namespace theory;

class RelevanceTest : public TheoryEngineTest
{
 protected:
  RelevanceTest()
      : d_pa(d_nm.mkVar("pa", d_bool)),
        d_pb(d_nm.mkVar("pb", d_bool)),
        d_pc(d_nm.mkVar("pc", d_bool))
  {
  }
  RelevanceManager& makeRelevance(bool difficulty = false)
  {
    opts().write_theory().relevanceFilter = true;
    opts().write_smt().produceDifficulty = difficulty;
    makeEngine();
    return *d_engine->getRelevanceManager();
  }
  void assign(const std::vector<std::pair<Node, bool>>& values)
  {
    for (const auto& [atom, value] : values)
    {
      satValue(atom, value);
    }
  }
  std::map<Node, Node> difficulty(bool includeLemmas = false)
  {
    std::map<Node, Node> dmap;
    d_engine->getDifficultyMap(dmap, includeLemmas);
    return dmap;
  }
  Node count(int64_t n) { return d_nm.mkConstInt(Rational(Integer(n))); }

  Node d_pa, d_pb, d_pc;
};

TEST_F(RelevanceTest, ADecidedDisjunctionStopsAtTheDecidingChild)
{
  RelevanceManager& rm = makeRelevance();
  d_engine->notifyPreprocessedAssertions({mkOr({d_pa, d_pb})});
  assign({{d_pa, true}, {d_pb, false}});
  EXPECT_TRUE(rm.isRelevant(d_pa));
  EXPECT_FALSE(rm.isRelevant(d_pb));
  EXPECT_TRUE(rm.isRelevant(d_pa.notNode().notNode()));
}

TEST_F(RelevanceTest, TheOtherDisjunctDecidesWhenTheFirstIsFalse)
{
  RelevanceManager& rm = makeRelevance();
  d_engine->notifyPreprocessedAssertions({mkOr({d_pa, d_pb})});
  assign({{d_pa, false}, {d_pb, true}});
  EXPECT_FALSE(rm.isRelevant(d_pa));
  EXPECT_TRUE(rm.isRelevant(d_pb));
}

TEST_F(RelevanceTest, AnIteLooksAtItsConditionAndTheBranchTaken)
{
  makeRelevance();
  Node ite = d_nm.mkNode(kind::ITE, {d_pa, d_pb, d_pc});
  d_engine->notifyPreprocessedAssertions({ite});
  assign({{d_pa, false}, {d_pb, true}, {d_pc, true}});
  bool success = false;
  std::unordered_set<Node> rel = d_engine->getRelevantAssertions(success);
  EXPECT_TRUE(success);
  EXPECT_EQ(rel, (std::unordered_set<Node>{d_pa, d_pc}));
}

TEST_F(RelevanceTest, PolarityDecidesWhichAtomsCount)
{
  RelevanceManager& rm = makeRelevance();
  Node peq = d_nm.mkNode(kind::EQUAL, {d_pb, d_pc});
  d_engine->notifyPreprocessedAssertions({d_pa.notNode(), peq});
  sat()->push();
  // (not pa) with pa false: negative polarity, value false.
  assign({{d_pa, false}, {d_pb, false}, {d_pc, true}});
  // (= pb pc) has no polarity: both count, although the equality is false.
  EXPECT_TRUE(rm.isRelevant(d_pa));
  EXPECT_TRUE(rm.isRelevant(d_pb));
  EXPECT_TRUE(rm.isRelevant(d_pc));
  // Under a complete assignment the false equality fails the computation.
  bool success = true;
  EXPECT_TRUE(d_engine->getRelevantAssertions(success).empty());
  EXPECT_FALSE(success);
  sat()->pop();
  // Values found on a level are undone with it; the next full check clears
  // the failure.
  fakeEngines().d_satValues[d_pb] = true;
  rm.check(Theory::EFFORT_FULL);
  EXPECT_TRUE(rm.computeRelevance());
  rm.postCheck(Theory::EFFORT_FULL);
  EXPECT_TRUE(d_engine->getRelevantAssertions(success).size() == 3);
  EXPECT_TRUE(success);
}

TEST_F(RelevanceTest, AFalseInputAtFullEffortMakesEveryLiteralRelevant)
{
  RelevanceManager& rm = makeRelevance();
  d_engine->notifyPreprocessedAssertions({d_pa.notNode(), mkOr({d_pb, d_pc})});
  sat()->push();
  assign({{d_pa, true}, {d_pb, true}, {d_pc, false}});
  // Outside a full check a false input is no failure.
  EXPECT_TRUE(rm.computeRelevance());
  EXPECT_FALSE(rm.isRelevant(d_pc));
  rm.check(Theory::EFFORT_FULL);
  EXPECT_FALSE(rm.computeRelevance());
  EXPECT_TRUE(rm.isRelevant(d_pc));
  rm.postCheck(Theory::EFFORT_FULL);
  // Latched until the next full-effort check clears it.
  EXPECT_TRUE(rm.isRelevant(d_pc));
  sat()->pop();
  fakeEngines().d_satValues[d_pa] = false;
  rm.check(Theory::EFFORT_FULL);
  EXPECT_FALSE(rm.isRelevant(d_pc));
  rm.postCheck(Theory::EFFORT_FULL);
}

TEST_F(RelevanceTest, TopLevelConjunctionsAreSplitUnlessDifficultyIsMeasured)
{
  Node conj = mkAnd({d_pa, mkAnd({d_pb, d_pc})});
  {
    RelevanceManager& rm = makeRelevance();
    d_engine->notifyPreprocessedAssertions({conj});
    assign({{d_pa, true}, {d_pb, true}, {d_pc, false}});
    // Separate inputs: pc alone is false, pa and pb are still relevant.
    EXPECT_TRUE(rm.isRelevant(d_pa));
    EXPECT_TRUE(rm.isRelevant(d_pb));
  }
  d_engine.reset();
  d_propEngine.reset();
  RelevanceManager& rm = makeRelevance(true);
  d_engine->notifyPreprocessedAssertions({conj});
  // One input: its explanation is the whole conjunction.
  EXPECT_EQ(rm.getExplanationForRelevant(d_pa), conj);
  EXPECT_TRUE(rm.getExplanationForRelevant(d_nm.mkVar("q", d_bool)).isNull());
}

TEST_F(RelevanceTest, DifficultyCountsTheLiteralsOfEachLemma)
{
  makeRelevance(true);
  Node input = mkOr({d_pa, d_pb});
  Node other = d_pc;
  d_engine->notifyPreprocessedAssertions({input, other});
  assign({{d_pa, true}, {d_pb, true}, {d_pc, true}});
  EXPECT_TRUE(difficulty().empty());
  // pa is explained by the input; a literal no input explains counts
  // nothing.
  Node lemma = mkOr({d_pa.notNode(), d_nm.mkVar("fresh", d_bool), d_pc});
  d_engine->lemma(
      TrustNode::mkTrustLemma(lemma), InferenceId::UNKNOWN,
      LemmaProperty::NONE, THEORY_UF);
  std::map<Node, Node> dmap = difficulty();
  EXPECT_EQ(dmap, (std::map<Node, Node>{{input, count(1)}, {other, count(1)}}));
  // An implication counts its premise and its conclusion.
  Node impl = d_nm.mkNode(kind::IMPLIES, {d_pa, d_pa});
  d_engine->lemma(
      TrustNode::mkTrustLemma(impl), InferenceId::UNKNOWN, LemmaProperty::NONE,
      THEORY_UF);
  EXPECT_EQ(difficulty()[input], count(3));
}

TEST_F(RelevanceTest, LemmaLiteralModeCountsOnlyDuringFullChecks)
{
  opts().write_smt().difficultyMode = options::DifficultyMode::LemmaLiteral;
  RelevanceManager& rm = makeRelevance(true);
  d_engine->notifyPreprocessedAssertions({d_pa});
  assign({{d_pa, true}});
  Node lemma = mkOr({d_pa, d_pb});
  d_engine->lemma(TrustNode::mkTrustLemma(lemma), InferenceId::UNKNOWN,
                  LemmaProperty::NONE, THEORY_UF);
  EXPECT_TRUE(difficulty().empty());
  rm.check(Theory::EFFORT_FULL);
  d_engine->lemma(TrustNode::mkTrustLemma(lemma), InferenceId::UNKNOWN,
                  LemmaProperty::NONE, THEORY_UF);
  rm.postCheck(Theory::EFFORT_FULL);
  EXPECT_EQ(difficulty(), (std::map<Node, Node>{{d_pa, count(1)}}));
  EXPECT_FALSE(rm.needsCandidateModel());
}

TEST_F(RelevanceTest, ModelCheckModeCountsInputsFalseInCandidateModels)
{
  opts().write_smt().difficultyMode = options::DifficultyMode::ModelCheck;
  RelevanceManager& rm = makeRelevance(true);
  EXPECT_TRUE(rm.needsCandidateModel());
  Node ab = eq(d_a, d_b);
  Node cd = eq(d_c, d_d);
  d_engine->notifyPreprocessedAssertions({ab});
  d_engine->lemma(TrustNode::mkTrustLemma(cd), InferenceId::UNKNOWN,
                  LemmaProperty::NONE, THEORY_UF);
  EXPECT_TRUE(difficulty(true).empty());
  // A search that makes (= a b) true and leaves c and d apart.
  ASSERT_EQ(decide({ab, neq(d_c, d_d)}), TheorySearchDriver::Answer::SAT);
  // The search's last-call phase already showed it one candidate model.
  std::map<Node, Node> all = difficulty(true);
  EXPECT_EQ(all.count(ab), 0u);
  ASSERT_EQ(all.count(cd), 1u);
  Rational before = all[cd].getConst<Rational>();
  rm.notifyCandidateModel(d_engine->getModel());
  all = difficulty(true);
  EXPECT_EQ(all.count(ab), 0u);
  EXPECT_EQ(all[cd].getConst<Rational>(), before + Rational(1));
  // Lemmas are left out unless asked for.
  EXPECT_TRUE(difficulty().empty());
}

TEST_F(RelevanceTest, UserPopsUndoInputsAndCounts)
{
  makeRelevance(true);
  d_engine->notifyPreprocessedAssertions({d_pa});
  assign({{d_pa, true}});
  d_env->getUserContext()->push();
  d_engine->notifyPreprocessedAssertions({d_pb});
  satValue(d_pb, true);
  d_engine->lemma(TrustNode::mkTrustLemma(mkOr({d_pa, d_pb})),
                  InferenceId::UNKNOWN, LemmaProperty::NONE, THEORY_UF);
  EXPECT_EQ(difficulty().size(), 2u);
  d_env->getUserContext()->pop();
  EXPECT_TRUE(difficulty().empty());
}

TEST_F(RelevanceTest, WithoutTheOptionsThereIsNoRelevanceManager)
{
  TheoryEngine& te = makeEngine();
  EXPECT_EQ(te.getRelevanceManager(), nullptr);
  EXPECT_TRUE(te.isRelevant(d_pa));
  bool success = true;
  EXPECT_TRUE(te.getRelevantAssertions(success).empty());
  EXPECT_FALSE(success);
}

}  // namespace tovra::internal::test
