// Theory combination: UF shares integer terms with a second theory (a test
// theory of equality in the arithmetic slot). Shared equalities, their
// explanations down to SAT literals, conflicts re-explained under sharing,
// care-graph splits and lemma atoms.
#include <algorithm>
#include <iterator>

#include "theory_engine_fixture.h"

namespace tovra::internal::test {

using namespace theory;
using Answer = TheorySearchDriver::Answer;

namespace {

std::vector<Node> facts(TheoryEngine& te, TheoryId id)
{
  std::vector<Node> result;
  Theory* t = te.theoryOf(id);
  for (auto it = t->factsBegin(); it != t->factsEnd(); ++it)
  {
    result.push_back(it->d_assertion);
  }
  return result;
}

bool hasFact(TheoryEngine& te, TheoryId id, const Node& fact)
{
  std::vector<Node> fs = facts(te, id);
  return std::find(fs.begin(), fs.end(), fact) != fs.end();
}

}  // namespace

class TheoryCombinationTest : public TheoryEngineTest
{
 protected:
  TheoryEngine& makeSharing() { return makeEngine("QF_UFLIA", true); }
  /** Gives the atoms SAT literals and preregisters them. */
  void registerAtoms(const std::vector<Node>& atoms)
  {
    for (const Node& atom : atoms)
    {
      satLiteral(atom);
      d_engine->preRegister(atom);
    }
  }
};

TEST_F(TheoryCombinationTest, DecidesProblemsOverSharedTerms)
{
  struct Case
  {
    std::vector<Node> d_formulas;
    Answer d_answer;
  };
  Node gx = g(d_x), gy = g(d_y), gz = g(d_z);
  std::vector<Case> cases = {
      {{eq(d_x, d_y), neq(gx, gy)}, Answer::UNSAT},
      {{eq(d_x, d_y), eq(d_y, d_z), neq(gx, gz)}, Answer::UNSAT},
      {{mkOr({eq(d_x, d_y), eq(d_x, d_z)}), neq(gx, gy), neq(gx, gz)},
       Answer::UNSAT},
      {{eq(gx, d_a), eq(gy, d_b), neq(d_a, d_b)}, Answer::SAT},
      {{eq(gx, d_a), eq(gy, d_b), neq(d_a, d_b), eq(d_x, d_z), eq(d_z, d_y)},
       Answer::UNSAT},
      {{neq(d_x, d_y), neq(gx, gy)}, Answer::SAT},
  };
  for (options::EqEngineMode mode :
       {options::EqEngineMode::Distributed, options::EqEngineMode::Central})
  {
    d_opts.write_theory().eeMode = mode;
    for (size_t i = 0; i < cases.size(); ++i)
    {
      makeSharing();
      EXPECT_EQ(decide(cases[i].d_formulas), cases[i].d_answer)
          << "case " << i << " in mode " << mode;
      d_driver.reset();
      d_engine.reset();
      d_propEngine.reset();
      fakeEngines() = FakeEngines();
    }
  }
}

TEST_F(TheoryCombinationTest, CareGraphSplitsOnSharedArguments)
{
  makeSharing();
  Node xy = eq(d_x, d_y);
  EXPECT_EQ(decide({eq(g(d_x), d_a), eq(g(d_y), d_b), neq(d_a, d_b)}),
            Answer::SAT);
  EXPECT_GE(intStat("TheoryEngine::combineTheoriesCalls"), 1);
  size_t splits = 0;
  for (const FakeEngines::Sent& lemma : assertedLemmas())
  {
    if (lemma.d_id == InferenceId::COMBINATION_SPLIT)
    {
      ++splits;
      EXPECT_EQ(lemma.d_node.getNode(), mkOr({xy, xy.notNode()}));
      EXPECT_EQ(lemma.d_property, LemmaProperty::NONE);
    }
  }
  EXPECT_EQ(splits, 1u);
  EXPECT_EQ(fakeEngines().d_phases,
            (std::vector<std::pair<Node, bool>>{{xy, true}}));
  // Once x and y are known disequal, the next full check splits no more.
  EXPECT_EQ(fakeEngines().d_satValues.at(xy), false);
}

TEST_F(TheoryCombinationTest, SplitLemmaEndsTheFullCheckBeforeLastCall)
{
  TheoryEngine& te = makeSharing();
  Node gxa = eq(g(d_x), d_a), gyb = eq(g(d_y), d_b), xy = eq(d_x, d_y);
  registerAtoms({gxa, gyb});
  satValue(gxa, true);
  satValue(gyb, true);
  te.assertFact(gxa);
  te.assertFact(gyb);
  // The shared solver hands the two equalities back to the SAT solver: the
  // theories want another full check, and only that one combines.
  te.check(Theory::EFFORT_FULL);
  EXPECT_TRUE(te.needCheck());
  EXPECT_EQ(intStat("TheoryEngine::combineTheoriesCalls"), 0);
  te.check(Theory::EFFORT_FULL);
  EXPECT_EQ(intStat("TheoryEngine::combineTheoriesCalls"), 1);
  ASSERT_EQ(assertedLemmas().size(), 1u);
  EXPECT_EQ(assertedLemmas()[0].d_id, InferenceId::COMBINATION_SPLIT);
  EXPECT_TRUE(te.needCheck());
  EXPECT_EQ(intStat("TheoryEngine::Checks_Last_Call"), 0);
  // The SAT solver decides the split; x and y disequal need no new split,
  // and the check ends with the last call.
  registerAtoms({xy});
  satValue(xy, false);
  te.assertFact(xy.notNode());
  te.check(Theory::EFFORT_FULL);
  te.check(Theory::EFFORT_FULL);
  EXPECT_EQ(intStat("TheoryEngine::combineTheoriesCalls"), 2);
  EXPECT_EQ(assertedLemmas().size(), 1u);
  EXPECT_FALSE(te.needCheck());
  EXPECT_EQ(intStat("TheoryEngine::Checks_Last_Call"), 1);
}

TEST_F(TheoryCombinationTest, CareGraphAfterPushAndPop)
{
  makeSharing();
  TheorySearchDriver& sd = driver();
  sd.assertFormula(eq(g(d_x), d_a));
  sd.assertFormula(eq(g(d_y), d_b));
  EXPECT_EQ(sd.solve(), Answer::SAT);
  sd.push();
  sd.assertFormula(neq(d_a, d_b));
  sd.assertFormula(eq(d_x, d_y));
  EXPECT_EQ(sd.solve(), Answer::UNSAT);
  sd.pop();
  sd.push();
  sd.assertFormula(neq(d_a, d_b));
  EXPECT_EQ(sd.solve(), Answer::SAT);
  sd.pop();
  EXPECT_EQ(sd.solve(), Answer::SAT);
}

TEST_F(TheoryCombinationTest, ExplanationsGoBackToSatLiterals)
{
  TheoryEngine& te = makeSharing();
  Node gxa = eq(g(d_x), d_a), gyb = eq(g(d_y), d_b), xy = eq(d_x, d_y),
       ab = eq(d_a, d_b);
  registerAtoms({gxa, gyb, xy, ab});
  sat()->push();
  for (const Node& lit : {gxa, gyb, xy})
  {
    te.assertFact(lit);
  }
  te.check(Theory::EFFORT_STANDARD);
  // The equality reached UF from the shared solver.
  EXPECT_TRUE(hasFact(te, THEORY_UF, xy));
  std::vector<TNode> props;
  te.getPropagatedLiterals(props);
  ASSERT_NE(std::find(props.begin(), props.end(), ab), props.end());
  TrustNode exp = te.getExplanation(ab);
  EXPECT_EQ(exp.getKind(), TrustNodeKind::PROP_EXP);
  EXPECT_EQ(literals(exp.getNode()), (std::set<Node>{gxa, gyb, xy}));
  // The conjunction is built in node-id order.
  std::vector<Node> ordered(exp.getNode().begin(), exp.getNode().end());
  EXPECT_TRUE(std::is_sorted(ordered.begin(), ordered.end()));
  sat()->pop();
}

TEST_F(TheoryCombinationTest, ConflictsAreReexplainedToSatLiterals)
{
  TheoryEngine& te = makeSharing();
  Node gxa = eq(g(d_x), d_a), gyb = eq(g(d_y), d_b), xy = eq(d_x, d_y),
       ab = eq(d_a, d_b);
  registerAtoms({gxa, gyb, xy, ab});
  sat()->push();
  for (const Node& lit : {gxa, gyb, ab.notNode(), xy})
  {
    te.assertFact(lit);
  }
  te.check(Theory::EFFORT_STANDARD);
  ASSERT_TRUE(te.isInConflict());
  ASSERT_FALSE(assertedLemmas().empty());
  const FakeEngines::Sent& conflict = assertedLemmas().back();
  EXPECT_EQ(conflict.d_node.getKind(), TrustNodeKind::CONFLICT);
  EXPECT_EQ(literals(conflict.d_node.getNode()),
            (std::set<Node>{gxa, gyb, xy, ab.notNode()}));
  sat()->pop();
  EXPECT_FALSE(te.isInConflict());
}

TEST_F(TheoryCombinationTest, SharedFactsAreDeliveredOnce)
{
  TheoryEngine& te = makeSharing();
  Node gxa = eq(g(d_x), d_a), gya = eq(g(d_y), d_a), xy = eq(d_x, d_y);
  registerAtoms({gxa, gya, xy});
  sat()->push();
  te.assertFact(gxa);
  te.assertFact(gya);
  te.assertFact(xy);
  te.check(Theory::EFFORT_STANDARD);
  // The owner got the SAT literal, and UF the shared equality, once each
  // however often the shared solver saw it.
  std::vector<Node> arith = facts(te, THEORY_ARITH);
  EXPECT_EQ(std::count(arith.begin(), arith.end(), xy), 1);
  std::vector<Node> uf = facts(te, THEORY_UF);
  EXPECT_EQ(std::count(uf.begin(), uf.end(), xy), 1);
  sat()->pop();
  EXPECT_FALSE(hasFact(te, THEORY_UF, xy));
}

TEST_F(TheoryCombinationTest, LemmaAtomsReachTheRequestingTheory)
{
  TheoryEngine& te = makeSharing();
  // y is newer than x: the lemma states the equality against the order
  // the rewriter gives it.
  Node xy = eq(d_x, d_y), yx = eq(d_y, d_x), xz = eq(d_x, d_z);
  satValue(xz, false);
  registerAtoms({xy, xz});
  sat()->push();
  te.ensureLemmaAtoms(mkOr({yx, xz.notNode(), eq(d_x, d_x)}), THEORY_UF);
  // Already decided or rewritten to a constant: asserted at once.
  EXPECT_TRUE(hasFact(te, THEORY_UF, xz.notNode()));
  EXPECT_TRUE(hasFact(te, THEORY_UF, eq(d_x, d_x)));
  EXPECT_FALSE(hasFact(te, THEORY_UF, xy));
  // Otherwise when the SAT solver asserts the normal form.
  te.assertFact(xy.notNode());
  EXPECT_TRUE(hasFact(te, THEORY_UF, xy.notNode()));
  EXPECT_TRUE(hasFact(te, THEORY_ARITH, xy.notNode()));
  sat()->pop();
  // The request went with the SAT context level it was made at.
  sat()->push();
  te.assertFact(xy);
  EXPECT_FALSE(hasFact(te, THEORY_UF, xy));
  sat()->pop();
}

TEST_F(TheoryEngineTest, UfDecidesOverBooleanTermSkolems)
{
  makeEngine();
  TypeNode bu = d_nm.mkFunctionType({d_bool}, d_u);
  Node h = d_nm.mkVar("h", bu);
  Node k1 = d_nm.mkVar("k1", d_bool), k2 = d_nm.mkVar("k2", d_bool);
  d_env->registerBooleanTermSkolem(k1);
  d_env->registerBooleanTermSkolem(k2);
  Node hk1 = d_nm.mkNode(kind::APPLY_UF, {h, k1});
  Node hk2 = d_nm.mkNode(kind::APPLY_UF, {h, k2});
  EXPECT_EQ(decide({neq(hk1, hk2), eq(k1, k2)}), Answer::UNSAT);
  d_driver.reset();
  EXPECT_EQ(decide({neq(hk1, hk2), k1}), Answer::SAT);
}

}  // namespace tovra::internal::test
