// The check loop deciding small QF_UF problems, driven by a small search
// over the fake propositional engine, including after push and pop.
#include <iterator>

#include "theory/theory_model.h"
#include "theory_engine_fixture.h"
#include "util/exception.h"

namespace tovra::internal::test {

using namespace theory;
using Answer = TheorySearchDriver::Answer;

TEST_F(TheoryEngineTest, DecidesSmallQfUfProblems)
{
  struct Case
  {
    std::vector<Node> d_formulas;
    Answer d_answer;
  };
  Node fa = f(d_a), fb = f(d_b), fc = f(d_c);
  std::vector<Case> cases = {
      {{eq(d_a, d_b), eq(d_b, d_c), neq(d_a, d_c)}, Answer::UNSAT},
      {{eq(d_a, d_b), neq(fa, fb)}, Answer::UNSAT},
      {{mkOr({eq(d_a, d_b), eq(d_a, d_c)}), neq(fa, fb), neq(fa, fc)},
       Answer::UNSAT},
      {{mkOr({eq(d_a, d_b), eq(d_a, d_c)}), neq(fa, fb)}, Answer::SAT},
      {{p(d_a), p(d_b).notNode(), eq(d_a, d_b)}, Answer::UNSAT},
      {{p(d_a), p(d_b).notNode()}, Answer::SAT},
      {{eq(fa, d_a), neq(f(fa), d_a)}, Answer::UNSAT},
      {{eq(d_a, d_b), eq(fa, d_c), neq(fb, d_d)}, Answer::SAT},
      {{mkOr({neq(d_a, d_b), p(d_a)}), eq(d_a, d_b), p(d_b).notNode()},
       Answer::UNSAT},
  };
  for (options::EqEngineMode mode :
       {options::EqEngineMode::Distributed, options::EqEngineMode::Central})
  {
    d_opts.write_theory().eeMode = mode;
    for (size_t i = 0; i < cases.size(); ++i)
    {
      makeEngine();
      EXPECT_EQ(decide(cases[i].d_formulas), cases[i].d_answer)
          << "case " << i << " in mode " << mode;
      d_driver.reset();
      d_engine.reset();
      d_propEngine.reset();
      fakeEngines() = FakeEngines();
    }
  }
}

TEST_F(TheoryEngineTest, DecidesAfterPushAndPop)
{
  makeEngine();
  TheorySearchDriver& sd = driver();
  sd.assertFormula(neq(d_a, d_c));
  EXPECT_EQ(sd.solve(), Answer::SAT);
  sd.push();
  sd.assertFormula(eq(d_a, d_b));
  sd.assertFormula(eq(d_b, d_c));
  EXPECT_EQ(sd.solve(), Answer::UNSAT);
  sd.pop();
  EXPECT_EQ(sd.solve(), Answer::SAT);
  sd.push();
  sd.assertFormula(eq(f(d_a), d_a));
  sd.assertFormula(eq(d_c, f(f(d_a))));
  EXPECT_EQ(sd.solve(), Answer::UNSAT);
  sd.pop();
  sd.push();
  sd.assertFormula(eq(f(d_a), d_c));
  EXPECT_EQ(sd.solve(), Answer::SAT);
  sd.pop();
  EXPECT_EQ(sd.solve(), Answer::SAT);
}

TEST_F(TheoryEngineTest, SatAnswerHasAModelOfTheFacts)
{
  TheoryEngine& te = makeEngine();
  Node fa = f(d_a), fb = f(d_b);
  ASSERT_EQ(decide({eq(d_a, d_b), eq(fa, d_c), neq(fb, d_d), p(d_c)}),
            Answer::SAT);
  TheoryModel* m = te.getBuiltModel();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->getValue(d_a), m->getValue(d_b));
  EXPECT_EQ(m->getValue(fb), m->getValue(d_c));
  EXPECT_NE(m->getValue(d_c), m->getValue(d_d));
  EXPECT_EQ(m->getValue(p(d_c)), d_true);
  EXPECT_EQ(m->getValue(p(fa)), d_true);
  EXPECT_NO_THROW(te.checkTheoryAssertionsWithModel(true));
}

TEST_F(TheoryEngineTest, ModelCheckFailureIsReportedNotFatal)
{
  TheoryEngine& te = makeEngine();
  ASSERT_EQ(decide({neq(d_a, d_b)}), Answer::SAT);
  ASSERT_NE(te.getBuiltModel(), nullptr);
  // A fact the model does not satisfy.
  te.theoryOf(THEORY_UF)->assertFact(eq(d_a, d_b), true);
  EXPECT_NO_THROW(te.checkTheoryAssertionsWithModel(false));
  try
  {
    te.checkTheoryAssertionsWithModel(true);
    FAIL() << "no exception";
  }
  catch (const Exception& e)
  {
    std::string msg = e.getMessage();
    EXPECT_EQ(msg.rfind("Internal error detected ", 0), 0u) << msg;
    EXPECT_NE(msg.find(" THEORY_UF has an asserted fact that the model "
                       "doesn't satisfy.\nThe fact: (= a b)\nModel value: "
                       "false\n"),
              std::string::npos)
        << msg;
  }
}

TEST_F(TheoryEngineTest, CheckRoundsAndStatistics)
{
  TheoryEngine& te = makeEngine();
  // No facts: a standard check checks no theory.
  te.check(Theory::EFFORT_STANDARD);
  EXPECT_EQ(intStat("TheoryEngine::Checks_Standard"), 0);
  // A full check runs one round at least, then the last call.
  te.check(Theory::EFFORT_FULL);
  EXPECT_EQ(intStat("TheoryEngine::Checks_Full"), 1);
  EXPECT_EQ(intStat("TheoryEngine::Checks_Last_Call"), 1);
  EXPECT_FALSE(te.needCheck());
  // Without sharing there is no combination.
  EXPECT_EQ(intStat("TheoryEngine::combineTheoriesCalls"), 0);
  Node ab = eq(d_a, d_b);
  satLiteral(ab);
  te.preRegister(ab);
  te.assertFact(ab);
  te.check(Theory::EFFORT_STANDARD);
  EXPECT_EQ(intStat("TheoryEngine::Checks_Standard"), 1);
}

TEST_F(TheoryEngineTest, ResourceLimitEndsTheCheckEarly)
{
  d_opts.write_base().rlimit = 1;
  TheoryEngine& te = makeEngine();
  Node ab = eq(d_a, d_b);
  satLiteral(ab);
  te.preRegister(ab);
  te.assertFact(ab);
  EXPECT_NO_THROW(te.check(Theory::EFFORT_FULL));
  EXPECT_TRUE(te.isInterrupted());
  // Neither the end of the round nor the last call was reached.
  EXPECT_EQ(intStat("TheoryEngine::Checks_Full"), 0);
  EXPECT_EQ(intStat("TheoryEngine::Checks_Last_Call"), 0);
  EXPECT_FALSE(te.isInConflict());
}

TEST_F(TheoryEngineTest, PresolveReportsAConflict)
{
  // The theory in the arithmetic slot is asked although the logic leaves
  // it out.
  TheoryEngine& te = makeEngine("QF_UF", true);
  EXPECT_FALSE(te.presolve());
  Node xy = eq(d_x, d_y);
  static_cast<IntEqualityTheory*>(te.theoryOf(THEORY_ARITH))
      ->d_presolveConflict = xy;
  sat()->push();
  EXPECT_TRUE(te.presolve());
  EXPECT_TRUE(te.isInConflict());
  ASSERT_EQ(assertedLemmas().size(), 1u);
  EXPECT_EQ(assertedLemmas()[0].d_node.getKind(), TrustNodeKind::CONFLICT);
  EXPECT_EQ(assertedLemmas()[0].d_node.getNode(), xy);
  sat()->pop();
}

TEST_F(TheoryEngineTest, ConflictWithoutSharingIsTheTheorysOwn)
{
  TheoryEngine& te = makeEngine();
  Node ab = eq(d_a, d_b), fab = eq(f(d_a), f(d_b));
  for (const Node& atom : {ab, fab})
  {
    satLiteral(atom);
    te.preRegister(atom);
  }
  sat()->push();
  te.assertFact(ab);
  te.assertFact(fab.notNode());
  te.check(Theory::EFFORT_STANDARD);
  EXPECT_TRUE(te.isInConflict());
  ASSERT_EQ(assertedLemmas().size(), 1u);
  const FakeEngines::Sent& conflict = assertedLemmas()[0];
  EXPECT_EQ(conflict.d_node.getKind(), TrustNodeKind::CONFLICT);
  EXPECT_EQ(conflict.d_property, LemmaProperty::NONE);
  EXPECT_EQ(literals(conflict.d_node.getNode()),
            (std::set<Node>{ab, fab.notNode()}));
  // Facts are dropped while in conflict; a pop leaves the conflict.
  Theory* uf = te.theoryOf(THEORY_UF);
  size_t facts = std::distance(uf->factsBegin(), uf->factsEnd());
  te.assertFact(p(d_a));
  EXPECT_EQ(std::distance(uf->factsBegin(), uf->factsEnd()), facts);
  sat()->pop();
  EXPECT_FALSE(te.isInConflict());
}

}  // namespace tovra::internal::test
