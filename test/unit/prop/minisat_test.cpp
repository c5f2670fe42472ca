// The MiniSat adapter over CNF: answers and models, clause ids,
// assumptions, budgets, interrupts, user levels, phases, decisions,
// statistics, and the output of the dump and the statistics table.
#include "prop/minisat/minisat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cnf_utils.h"
#include "options/options_public.h"
#include "sat_test_fixture.h"
#include "../temp_path.h"

namespace tovra::internal::test {
namespace {

using prop::ClauseId;
using prop::MinisatSatSolver;
using prop::SAT_VALUE_FALSE;
using prop::SAT_VALUE_TRUE;
using prop::SAT_VALUE_UNKNOWN;
using prop::SatClause;
using prop::SatLiteral;
using prop::SatValue;
using prop::SatVariable;

class MinisatTest : public SatTestFixture
{
 protected:
  /** The solver over the options set so far, without a theory proxy. */
  MinisatSatSolver& solver()
  {
    if (d_solver == nullptr)
    {
      d_solver = std::make_unique<MinisatSatSolver>(
          env(), env().getStatisticsRegistry());
      d_solver->initialize(nullptr, nullptr);
    }
    return *d_solver;
  }

  ClauseId add(const std::vector<SatLiteral>& lits, bool removable = false)
  {
    SatClause clause(lits);
    return solver().addClause(clause, removable);
  }

  /** Sends the regular output to a file read back by outputText. */
  void redirectOutput()
  {
    d_outPath = tovra::internal::test::uniqueTempPath("minisat_out");
    options::set(d_opts, "out", d_outPath);
  }
  std::string outputText()
  {
    std::ifstream in(d_outPath);
    return std::string(std::istreambuf_iterator<char>(in),
                       std::istreambuf_iterator<char>());
  }

  void TearDown() override
  {
    d_solver.reset();
    d_env.reset();
    if (!d_outPath.empty()) std::remove(d_outPath.c_str());
  }

  std::unique_ptr<MinisatSatSolver> d_solver;
  std::string d_outPath;
};

TEST_F(MinisatTest, Constants)
{
  MinisatSatSolver& s = solver();
  EXPECT_EQ(s.trueVar(), 0u);
  EXPECT_EQ(s.falseVar(), 1u);
  EXPECT_EQ(s.value(SatLiteral(s.trueVar())), SAT_VALUE_TRUE);
  EXPECT_EQ(s.value(SatLiteral(s.falseVar())), SAT_VALUE_FALSE);
  EXPECT_TRUE(s.isFixed(s.trueVar()));
  EXPECT_TRUE(s.isFixed(s.falseVar()));
  EXPECT_FALSE(s.isDecision(s.trueVar()));
  EXPECT_EQ(s.newVar(false, true), 2u);
  EXPECT_TRUE(s.ok());
  EXPECT_EQ(s.getAssertionLevel(), 0u);
  EXPECT_FALSE(s.nativeXor());
  EXPECT_FALSE(s.setPropagateOnly());
  EXPECT_EQ(s.getProof(), nullptr);
}

TEST_F(MinisatTest, SmallFormulas)
{
  struct Case
  {
    const char* d_name;
    Cnf d_cnf;
    bool d_sat;
  };
  std::vector<Case> cases = {
      {"empty", {2, {}}, true},
      {"unit", {1, {{1}}}, true},
      {"contradictory units", {1, {{1}, {-1}}}, false},
      {"chain", {3, {{1}, {-1, 2}, {-2, 3}}}, true},
      {"chain to conflict", {3, {{1}, {-1, 2}, {-2, 3}, {-3, -1}}}, false},
      {"all four binaries", {2, {{1, 2}, {-1, 2}, {1, -2}, {-1, -2}}}, false},
      {"repeats and tautology", {2, {{1, 1, -2}, {2, -2}, {-1, -1}}}, true},
      {"pigeon hole 4", pigeonHole(4), false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.d_name);
    d_solver.reset();
    std::vector<SatVariable> vars = makeVars(solver(), c.d_cnf.d_numVars);
    addCnf(solver(), vars, c.d_cnf);
    SatValue result = solver().solve();
    EXPECT_EQ(result, c.d_sat ? SAT_VALUE_TRUE : SAT_VALUE_FALSE);
    if (c.d_sat)
    {
      EXPECT_TRUE(satisfies(c.d_cnf, modelOf(solver(), vars)));
    }
    else
    {
      EXPECT_FALSE(solver().ok());
      EXPECT_EQ(solver().modelValue(SatLiteral(vars[1])), SAT_VALUE_UNKNOWN);
    }
  }
}

TEST_F(MinisatTest, ClauseIds)
{
  SatVariable a = solver().newVar(false, true);
  SatVariable b = solver().newVar(false, true);
  SatLiteral t(solver().trueVar());
  EXPECT_EQ(add({SatLiteral(a), ~SatLiteral(a)}), prop::undefClauseId);
  EXPECT_EQ(add({SatLiteral(b), t}), prop::undefClauseId);
  EXPECT_EQ(add({SatLiteral(a), SatLiteral(b)}), prop::errorClauseId);
  EXPECT_EQ(add({~SatLiteral(a)}), prop::errorClauseId);
  EXPECT_TRUE(solver().ok());
  // b is now implied; its complement contradicts.
  EXPECT_EQ(add({~SatLiteral(b)}), prop::errorClauseId);
  EXPECT_FALSE(solver().ok());
  EXPECT_EQ(add({SatLiteral(a), SatLiteral(b)}), prop::undefClauseId);
  EXPECT_EQ(solver().solve(), SAT_VALUE_FALSE);
}

TEST_F(MinisatTest, EmptyClauseIsAContradiction)
{
  EXPECT_EQ(add({}), prop::errorClauseId);
  EXPECT_FALSE(solver().ok());
  EXPECT_EQ(solver().solve(), SAT_VALUE_FALSE);
}

TEST_F(MinisatTest, EmptyClauseWithUnsatCores)
{
  // False literals are kept for the cores; the empty clause still refutes.
  d_opts.write_smt().produceUnsatCores = true;
  add({});
  EXPECT_FALSE(solver().ok());
  EXPECT_EQ(solver().solve(), SAT_VALUE_FALSE);
}

TEST_F(MinisatTest, UnsatAssumptions)
{
  std::vector<SatVariable> v = makeVars(solver(), 3);
  SatLiteral a(v[1]), b(v[2]), c(v[3]);
  add({~a, ~c});
  EXPECT_EQ(solver().solve({a, b, c}), SAT_VALUE_FALSE);
  std::vector<SatLiteral> core;
  solver().getUnsatAssumptions(core);
  EXPECT_EQ(core, (std::vector<SatLiteral>{c, a}));
  // A refutation under assumptions leaves the clauses usable.
  EXPECT_TRUE(solver().ok());
  EXPECT_EQ(solver().solve({b, c}), SAT_VALUE_TRUE);
  EXPECT_EQ(solver().modelValue(a), SAT_VALUE_FALSE);
  EXPECT_EQ(solver().modelValue(b), SAT_VALUE_TRUE);

  // An assumption false at level 0 is its own conflict.
  add({~b});
  EXPECT_EQ(solver().solve({a, b}), SAT_VALUE_FALSE);
  core.clear();
  solver().getUnsatAssumptions(core);
  EXPECT_EQ(core, std::vector<SatLiteral>{b});
  EXPECT_TRUE(solver().ok());

  // A later plain solve keeps the set of the last call under assumptions.
  EXPECT_EQ(solver().solve(), SAT_VALUE_TRUE);
  core.clear();
  solver().getUnsatAssumptions(core);
  EXPECT_TRUE(core.empty());
}

TEST_F(MinisatTest, AssumptionsDecidedInOrder)
{
  std::vector<SatVariable> v = makeVars(solver(), 3);
  add({SatLiteral(v[1]), SatLiteral(v[2])});
  // A true assumption opens an empty level, keeping levels aligned.
  add({SatLiteral(v[3])});
  EXPECT_EQ(solver().solve({SatLiteral(v[3]), ~SatLiteral(v[1])}),
            SAT_VALUE_TRUE);
  EXPECT_EQ(solver().value(SatLiteral(v[2])), SAT_VALUE_TRUE);
  EXPECT_FALSE(solver().isDecision(v[2]));
  EXPECT_TRUE(solver().isDecision(v[1]));
  std::vector<SatLiteral> decisions = solver().getDecisions();
  ASSERT_FALSE(decisions.empty());
  EXPECT_EQ(decisions[0], ~SatLiteral(v[1]));
  EXPECT_FALSE(solver().isDecision(v[3]));
  solver().resetTrail();
  EXPECT_TRUE(solver().getDecisions().empty());
  EXPECT_EQ(solver().value(SatLiteral(v[1])), SAT_VALUE_UNKNOWN);
}

TEST_F(MinisatTest, ConflictBudget)
{
  Cnf php = pigeonHole(7);
  std::vector<SatVariable> vars = makeVars(solver(), php.d_numVars);
  addCnf(solver(), vars, php);
  uint32_t budget = 10;
  EXPECT_EQ(solver().solve(budget), SAT_VALUE_UNKNOWN);
  EXPECT_GE(budget, 10u);
  EXPECT_TRUE(solver().ok());
  budget = 0;
  EXPECT_EQ(solver().solve(budget), SAT_VALUE_FALSE);
  EXPECT_GT(budget, 0u);
}

TEST_F(MinisatTest, InterruptBeforeSolveIsKept)
{
  std::vector<SatVariable> vars = makeVars(solver(), 2);
  add({SatLiteral(vars[1]), SatLiteral(vars[2])});
  solver().interrupt();
  EXPECT_EQ(solver().solve(), SAT_VALUE_UNKNOWN);
  EXPECT_EQ(solver().solve(), SAT_VALUE_TRUE);
}

TEST_F(MinisatTest, ClausesAfterASearch)
{
  // The trail of a satisfiable answer is not taken for facts.
  std::vector<SatVariable> v = makeVars(solver(), 3);
  SatLiteral a(v[1]), b(v[2]), c(v[3]);
  add({a, b, c});
  ASSERT_EQ(solver().solve(), SAT_VALUE_TRUE);
  for (SatLiteral l : {a, b, c})
  {
    add({solver().modelValue(l) == SAT_VALUE_TRUE ? ~l : l});
  }
  EXPECT_TRUE(solver().ok());
  EXPECT_EQ(solver().solve(), SAT_VALUE_TRUE);
  Cnf cnf{3, {{1, 2, 3}}};
  EXPECT_TRUE(satisfies(cnf, modelOf(solver(), v)));
}

TEST_F(MinisatTest, PushPop)
{
  std::vector<SatVariable> v = makeVars(solver(), 2);
  SatLiteral a(v[1]), b(v[2]);
  add({a, b});

  solver().push();
  EXPECT_EQ(solver().getAssertionLevel(), 1u);
  add({~a});
  add({~b});
  EXPECT_FALSE(solver().ok());
  EXPECT_EQ(solver().solve(), SAT_VALUE_FALSE);
  solver().pop();
  EXPECT_TRUE(solver().ok());
  EXPECT_EQ(solver().getAssertionLevel(), 0u);
  EXPECT_EQ(solver().solve(), SAT_VALUE_TRUE);

  // A unit of level 1 is forgotten by the pop.
  solver().resetTrail();
  solver().push();
  add({~a});
  EXPECT_EQ(solver().value(~a), SAT_VALUE_TRUE);
  EXPECT_FALSE(solver().isFixed(v[1]));
  EXPECT_EQ(solver().solve({a}), SAT_VALUE_FALSE);
  solver().pop();
  EXPECT_EQ(solver().value(a), SAT_VALUE_UNKNOWN);
  EXPECT_EQ(solver().solve({a, ~b}), SAT_VALUE_TRUE);

  // A variable of a popped level is gone; its index is made again.
  solver().resetTrail();
  solver().push();
  SatVariable c = solver().newVar(false, true);
  add({SatLiteral(c), ~a});
  solver().pop();
  EXPECT_EQ(solver().newVar(false, true), c);
  add({~SatLiteral(c)});
  EXPECT_EQ(solver().solve({a}), SAT_VALUE_TRUE);
  EXPECT_EQ(solver().modelValue(SatLiteral(c)), SAT_VALUE_FALSE);
}

TEST_F(MinisatTest, RemovableClauseOfLowerLevelSurvivesPop)
{
  std::vector<SatVariable> v = makeVars(solver(), 2);
  SatLiteral a(v[1]), b(v[2]);
  solver().push();
  // Its variables are of level 0, so the clause is of level 0.
  add({~a, ~b}, true);
  solver().pop();
  EXPECT_EQ(solver().solve({a, b}), SAT_VALUE_FALSE);
}

TEST_F(MinisatTest, PreferredPhase)
{
  SatVariable x = solver().newVar(false, true);
  SatVariable y = solver().newVar(false, true);
  add({SatLiteral(x), ~SatLiteral(x), SatLiteral(y)});
  // The initial phase picks the negated literal.
  ASSERT_EQ(solver().solve(), SAT_VALUE_TRUE);
  EXPECT_EQ(solver().modelValue(SatLiteral(x)), SAT_VALUE_FALSE);
  solver().preferPhase(SatLiteral(x));
  ASSERT_EQ(solver().solve(), SAT_VALUE_TRUE);
  EXPECT_EQ(solver().modelValue(SatLiteral(x)), SAT_VALUE_TRUE);
  solver().preferPhase(~SatLiteral(x));
  ASSERT_EQ(solver().solve(), SAT_VALUE_TRUE);
  EXPECT_EQ(solver().modelValue(SatLiteral(x)), SAT_VALUE_FALSE);
}

TEST_F(MinisatTest, StatisticsOutliveTheSolver)
{
  options::set(d_opts, "stats-internal", "true");
  Cnf php = pigeonHole(4);
  std::vector<SatVariable> vars = makeVars(solver(), php.d_numVars);
  addCnf(solver(), vars, php);
  ASSERT_EQ(solver().solve(), SAT_VALUE_FALSE);
  std::string before = printedStats();
  EXPECT_NE(before.find("sat::conflicts = "), std::string::npos);
  EXPECT_NE(before.find("sat::decisions = "), std::string::npos);
  EXPECT_EQ(before.find("sat::conflicts = 0\n"), std::string::npos);
  d_solver.reset();
  EXPECT_EQ(printedStats(), before);
}

TEST_F(MinisatTest, DimacsDumpGoesToTheOutputStream)
{
  redirectOutput();
  d_opts.write_prop().minisatDumpDimacs = true;
  std::vector<SatVariable> v = makeVars(solver(), 3);
  add({SatLiteral(v[1]), ~SatLiteral(v[2])});
  add({SatLiteral(v[3])});
  add({SatLiteral(v[3]), SatLiteral(v[2])});
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(solver().solve({~SatLiteral(v[2])}), SAT_VALUE_UNKNOWN);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  // The satisfied clause is left out; the assumption is a unit.
  EXPECT_EQ(outputText(), "p cnf 2 2\n-2 0\n1 -2 0\n");
}

TEST_F(MinisatTest, StatisticsTableGoesToTheDiagnosticStream)
{
  redirectOutput();
  d_opts.write_base().verbosity = 1;
  Cnf php = pigeonHole(5);
  std::vector<SatVariable> vars = makeVars(solver(), php.d_numVars);
  addCnf(solver(), vars, php);
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(solver().solve(), SAT_VALUE_FALSE);
  std::string text = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(outputText(), "");
  EXPECT_NE(text.find("============================[ Search Statistics ]"),
            std::string::npos);
  EXPECT_NE(text.find("| Conflicts |"), std::string::npos);
}

}  // namespace
}  // namespace tovra::internal::test
