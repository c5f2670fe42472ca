// Random CNFs cross-checked against brute force: every answer true comes
// with a model of the clauses, every answer false is confirmed, in each
// simplification setting, under assumptions, and across user levels.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cnf_utils.h"
#include "options/options.h"
#include "prop/cadical/cadical.h"
#include "prop/minisat/minisat.h"
#include "sat_test_fixture.h"

namespace tovra::internal::test {
namespace {

using prop::MinisatSatSolver;
using prop::SAT_VALUE_FALSE;
using prop::SAT_VALUE_TRUE;
using prop::SatLiteral;
using prop::SatValue;
using prop::SatVariable;

class RandomCnfTest : public SatTestFixture
{
 protected:
  std::unique_ptr<MinisatSatSolver> makeSolver()
  {
    auto solver = std::make_unique<MinisatSatSolver>(
        env(), env().getStatisticsRegistry());
    solver->initialize(nullptr, nullptr);
    return solver;
  }
};

struct Setting
{
  const char* d_name;
  bool d_incremental;
  options::MinisatSimpMode d_mode;
};

const Setting s_settings[] = {
    {"incremental", true, options::MinisatSimpMode::All},
    {"elimination", false, options::MinisatSimpMode::All},
    {"clause-elim", false, options::MinisatSimpMode::ClauseElim},
};

TEST_F(RandomCnfTest, AnswersAgreeWithBruteForce)
{
  for (const Setting& setting : s_settings)
  {
    SCOPED_TRACE(setting.d_name);
    d_env.reset();
    d_opts.write_base().incremental = setting.d_incremental;
    d_opts.write_prop().minisatSimplification = setting.d_mode;
    std::mt19937 rng(20240611);
    int sat = 0;
    for (int round = 0; round < 300; round++)
    {
      int n = 1 + round % 12;
      int m = static_cast<int>(rng() % (5 * n + 1));
      Cnf cnf = randomCnf(rng, n, m, 1 + round % 4);
      SCOPED_TRACE("round " + std::to_string(round));
      auto solver = makeSolver();
      std::vector<SatVariable> vars = makeVars(*solver, n);
      addCnf(*solver, vars, cnf);
      SatValue result = solver->solve();
      bool expected = bruteForceSat(cnf);
      ASSERT_EQ(result, expected ? SAT_VALUE_TRUE : SAT_VALUE_FALSE);
      if (expected)
      {
        sat++;
        ASSERT_TRUE(satisfies(cnf, modelOf(*solver, vars)));
      }
    }
    // Both answers are exercised.
    EXPECT_GT(sat, 50);
    EXPECT_LT(sat, 250);
  }
}

TEST_F(RandomCnfTest, AssumptionsAgreeWithBruteForce)
{
  for (const Setting& setting : s_settings)
  {
    SCOPED_TRACE(setting.d_name);
    d_env.reset();
    d_opts.write_base().incremental = setting.d_incremental;
    d_opts.write_prop().minisatSimplification = setting.d_mode;
    std::mt19937 rng(77);
    for (int round = 0; round < 100; round++)
    {
      SCOPED_TRACE("round " + std::to_string(round));
      int n = 4 + round % 8;
      Cnf cnf = randomCnf(rng, n, 3 * n, 3);
      auto solver = makeSolver();
      // Assumptions take variables that may not be eliminated; the others
      // may go.
      std::vector<SatVariable> vars(n + 1);
      for (int v = 1; v <= n; v++) vars[v] = solver->newVar(false, v % 2 == 0);
      addCnf(*solver, vars, cnf);
      // Several calls under different assumptions on one solver.
      for (int call = 0; call < 4; call++)
      {
        std::vector<int> assumptions;
        std::vector<SatLiteral> satAssumptions;
        for (int v = 1; v <= n; v += 2)
        {
          if (rng() % 2 == 0)
          {
            int lit = rng() % 2 ? v : -v;
            assumptions.push_back(lit);
            satAssumptions.push_back(toSatLit(vars, lit));
          }
        }
        SatValue result = solver->solve(satAssumptions);
        bool expected = bruteForceSat(cnf, assumptions);
        ASSERT_EQ(result, expected ? SAT_VALUE_TRUE : SAT_VALUE_FALSE);
        if (expected)
        {
          ASSERT_TRUE(satisfies(cnf, modelOf(*solver, vars)));
          for (int a : assumptions)
          {
            ASSERT_EQ(solver->modelValue(toSatLit(vars, a)), SAT_VALUE_TRUE);
          }
          continue;
        }
        std::vector<SatLiteral> core;
        solver->getUnsatAssumptions(core);
        std::vector<int> coreLits;
        for (SatLiteral l : core)
        {
          bool found = false;
          for (size_t i = 0; i < satAssumptions.size(); i++)
          {
            if (satAssumptions[i] == l)
            {
              coreLits.push_back(assumptions[i]);
              found = true;
            }
          }
          ASSERT_TRUE(found) << "not an assumption: " << l;
        }
        // The core alone is contradictory with the clauses.
        ASSERT_FALSE(bruteForceSat(cnf, coreLits));
        if (!bruteForceSat(cnf)) break;
        ASSERT_TRUE(solver->ok());
      }
    }
  }
}

TEST_F(RandomCnfTest, UserLevelsAgreeWithBruteForce)
{
  std::mt19937 rng(4242);
  for (int round = 0; round < 60; round++)
  {
    SCOPED_TRACE("round " + std::to_string(round));
    const int n = 10;
    auto solver = makeSolver();
    std::vector<SatVariable> vars = makeVars(*solver, n);
    // The permanent clauses of each open user level.
    std::vector<std::vector<std::vector<int>>> levels(1);
    // Removable clauses may be forgotten at any time, so they only count
    // against a refutation.
    std::vector<std::vector<int>> removables;
    for (int step = 0; step < 25; step++)
    {
      unsigned action = rng() % 6;
      if (action == 0)
      {
        solver->push();
        levels.emplace_back();
      }
      else if (action == 1 && levels.size() > 1)
      {
        solver->pop();
        levels.pop_back();
      }
      else if (action == 2)
      {
        Cnf permanent{n, {}};
        for (const auto& level : levels)
        {
          permanent.d_clauses.insert(
              permanent.d_clauses.end(), level.begin(), level.end());
        }
        Cnf all = permanent;
        all.d_clauses.insert(
            all.d_clauses.end(), removables.begin(), removables.end());
        SatValue result = solver->solve();
        if (result == SAT_VALUE_TRUE)
        {
          ASSERT_TRUE(satisfies(permanent, modelOf(*solver, vars)));
        }
        else
        {
          ASSERT_EQ(result, SAT_VALUE_FALSE);
          ASSERT_FALSE(bruteForceSat(all));
        }
        solver->resetTrail();
      }
      else
      {
        Cnf one = randomCnf(rng, n, 1, 3);
        prop::SatClause clause = toSatClause(vars, one.d_clauses[0]);
        bool removable = rng() % 4 == 0;
        solver->addClause(clause, removable);
        if (removable)
        {
          removables.push_back(one.d_clauses[0]);
        }
        else
        {
          levels.back().push_back(one.d_clauses[0]);
        }
      }
    }
  }
}

TEST_F(RandomCnfTest, LargerFormulasAgreeWithCadical)
{
  // Hard enough for reductions, compactions and restarts; refutations are
  // confirmed by CaDiCaL.
  for (const Setting& setting : s_settings)
  {
    SCOPED_TRACE(setting.d_name);
    d_env.reset();
    d_opts.write_base().incremental = setting.d_incremental;
    d_opts.write_prop().minisatSimplification = setting.d_mode;
    std::mt19937 rng(426);
    int sat = 0;
    for (int round = 0; round < 12; round++)
    {
      SCOPED_TRACE("round " + std::to_string(round));
      const int n = 150;
      Cnf cnf{n, {}};
      std::uniform_int_distribution<int> var(1, n);
      for (int i = 0; i < 639; i++)
      {
        std::vector<int> clause;
        for (int j = 0; j < 3; j++)
        {
          int v = var(rng);
          clause.push_back(rng() % 2 ? v : -v);
        }
        cnf.d_clauses.push_back(clause);
      }
      auto solver = makeSolver();
      std::vector<SatVariable> vars = makeVars(*solver, n);
      addCnf(*solver, vars, cnf);
      SatValue result = solver->solve();
      prop::CadicalSolver oracle(env(), env().getStatisticsRegistry());
      oracle.init();
      std::vector<SatVariable> oracleVars = makeVars(oracle, n);
      addCnf(oracle, oracleVars, cnf);
      ASSERT_EQ(result, oracle.solve());
      if (result == SAT_VALUE_TRUE)
      {
        sat++;
        ASSERT_TRUE(satisfies(cnf, modelOf(*solver, vars)));
      }
    }
    EXPECT_GT(sat, 0);
    EXPECT_LT(sat, 12);
  }
}

}  // namespace
}  // namespace tovra::internal::test
