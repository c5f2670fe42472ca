// The MiniSat simplifier: when it simplifies, variable elimination with
// its limits and model extension, subsumption, and what it refuses.
#include "open_simp_solver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "options/options.h"
#include "sat_test_fixture.h"

namespace tovra::internal::test {
namespace {

using Minisat::l_False;
using Minisat::l_True;
using Minisat::Lit;
using Minisat::mkLit;
using SimpSolver = OpenSimpSolver;
using Minisat::Var;
using Minisat::vec;

class SimpSolverTest : public SatTestFixture
{
 protected:
  void SetUp() override { d_opts.write_base().incremental = false; }

  SimpSolver& solver()
  {
    if (d_solver == nullptr)
    {
      d_solver = std::make_unique<SimpSolver>(env(),
                                              nullptr,
                                              env().getContext(),
                                              nullptr,
                                              d_opts.base.incremental,
                                              d_out);
    }
    return *d_solver;
  }

  bool add(const std::vector<Lit>& lits)
  {
    vec<Lit> ps;
    for (Lit l : lits) ps.push(l);
    prop::ClauseId id = prop::errorClauseId;
    return solver().addClause_(ps, false, id);
  }

  /** Whether the model satisfies every clause given to add so far. */
  bool modelSatisfies(const std::vector<std::vector<Lit>>& clauses)
  {
    for (const std::vector<Lit>& clause : clauses)
    {
      bool sat = false;
      for (Lit l : clause) sat = sat || solver().modelValue(l) == l_True;
      if (!sat) return false;
    }
    return true;
  }

  void TearDown() override { d_solver.reset(); }

  std::stringstream d_out;
  std::unique_ptr<SimpSolver> d_solver;
};

TEST_F(SimpSolverTest, WhenItSimplifies)
{
  struct Case
  {
    const char* d_name;
    bool d_incremental;
    options::MinisatSimpMode d_mode;
    bool d_unsatCores;
    bool d_simplifies;
  };
  const Case cases[] = {
      {"default", false, options::MinisatSimpMode::All, false, true},
      {"clause-elim", false, options::MinisatSimpMode::ClauseElim, false, true},
      {"incremental", true, options::MinisatSimpMode::All, false, false},
      {"none", false, options::MinisatSimpMode::None, false, false},
      {"unsat cores", false, options::MinisatSimpMode::All, true, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.d_name);
    d_solver.reset();
    d_env.reset();
    d_opts.write_base().incremental = c.d_incremental;
    d_opts.write_prop().minisatSimplification = c.d_mode;
    d_opts.write_smt().produceUnsatCores = c.d_unsatCores;
    EXPECT_EQ(solver().useSimplification, c.d_simplifies);
    // Clauses get the abstraction word whenever the simplifier exists.
    EXPECT_TRUE(solver().ca.extra_clause_field);
    EXPECT_FALSE(solver().simplifyPersistent);
  }
}

TEST_F(SimpSolverTest, EliminationAndModelExtension)
{
  SimpSolver& s = solver();
  std::vector<Var> v;
  for (int i = 0; i < 6; i++) v.push_back(s.newVar());
  Var frozen = s.newVar(true, true, false, false);
  std::vector<std::vector<Lit>> clauses = {
      {mkLit(v[0]), mkLit(v[1])},
      {mkLit(v[0], true), mkLit(v[2])},
      {mkLit(v[1], true), mkLit(v[3]), mkLit(frozen)},
      {mkLit(v[2], true), mkLit(v[4], true)},
      {mkLit(v[4]), mkLit(v[5]), mkLit(frozen, true)},
      {mkLit(v[3], true), mkLit(v[5], true)},
  };
  for (const std::vector<Lit>& clause : clauses) ASSERT_TRUE(add(clause));
  ASSERT_EQ(s.solve_(), l_True);
  int eliminated = 0;
  for (Var x : v) eliminated += s.isEliminated(x) ? 1 : 0;
  EXPECT_GT(eliminated, 0);
  EXPECT_FALSE(s.isEliminated(frozen));
  EXPECT_FALSE(s.isEliminated(s.varTrue));
  EXPECT_GT(s.eliminationStack.size(), 0);
  EXPECT_TRUE(modelSatisfies(clauses));
  // Every later call extends the model again.
  ASSERT_EQ(s.solve_(), l_True);
  EXPECT_TRUE(modelSatisfies(clauses));
}

TEST_F(SimpSolverTest, ClauseElimKeepsVariables)
{
  d_opts.write_prop().minisatSimplification
      = options::MinisatSimpMode::ClauseElim;
  SimpSolver& s = solver();
  Var a = s.newVar();
  Var b = s.newVar();
  Var c = s.newVar();
  ASSERT_TRUE(add({mkLit(a), mkLit(b)}));
  // Subsumed by the first clause.
  ASSERT_TRUE(add({mkLit(a), mkLit(b), mkLit(c)}));
  ASSERT_TRUE(add({mkLit(a, true), mkLit(c)}));
  ASSERT_EQ(s.solve_(), l_True);
  for (Var x : {a, b, c}) EXPECT_FALSE(s.isEliminated(x));
  EXPECT_EQ(s.persistentClauses.size(), 2);
}

TEST_F(SimpSolverTest, GrowLimitsElimination)
{
  SimpSolver& s = solver();
  Var x = s.newVar();
  // Frozen neighbours: only x may go.
  std::vector<Var> others;
  for (int i = 0; i < 6; i++)
    others.push_back(s.newVar(true, true, false, false));
  for (int i = 0; i < 3; i++)
  {
    ASSERT_TRUE(add({mkLit(x), mkLit(others[i])}));
    ASSERT_TRUE(add({mkLit(x, true), mkLit(others[3 + i])}));
  }
  ASSERT_EQ(s.solve_(), l_True);
  // Nine resolvents would replace six clauses.
  EXPECT_FALSE(s.isEliminated(x));

  d_solver.reset();
  SimpSolver& t = solver();
  Var y = t.newVar();
  Var p = t.newVar(true, true, false, false);
  Var q = t.newVar(true, true, false, false);
  ASSERT_TRUE(add({mkLit(y), mkLit(p)}));
  ASSERT_TRUE(add({mkLit(y, true), mkLit(q)}));
  ASSERT_EQ(t.solve_(), l_True);
  EXPECT_TRUE(t.isEliminated(y));
  EXPECT_TRUE(t.modelValue(p) == l_True || t.modelValue(y) == l_True);
  EXPECT_TRUE(t.modelValue(q) == l_True || t.modelValue(y) == l_False);
}

TEST_F(SimpSolverTest, AssumptionsAreNotEliminated)
{
  SimpSolver& s = solver();
  Var a = s.newVar();
  Var b = s.newVar(true, true, false, false);
  ASSERT_TRUE(add({mkLit(a), mkLit(b)}));
  s.assumptions.push(mkLit(a, true));
  ASSERT_EQ(s.solve_(), l_True);
  EXPECT_FALSE(s.isEliminated(a));
  EXPECT_EQ(s.modelValue(b), l_True);
  // Frozen for the call only.
  EXPECT_FALSE(s.frozenVars[a]);
}

TEST_F(SimpSolverTest, UnsatFoundBySimplification)
{
  SimpSolver& s = solver();
  Var a = s.newVar();
  Var b = s.newVar();
  ASSERT_TRUE(add({mkLit(a), mkLit(b)}));
  ASSERT_TRUE(add({mkLit(a), mkLit(b, true)}));
  ASSERT_TRUE(add({mkLit(a, true), mkLit(b)}));
  ASSERT_TRUE(add({mkLit(a, true), mkLit(b, true)}));
  EXPECT_EQ(s.solve_(), l_False);
  EXPECT_FALSE(s.ok);
}

TEST_F(SimpSolverTest, PushEndsSimplification)
{
  SimpSolver& s = solver();
  Var a = s.newVar();
  Var b = s.newVar();
  ASSERT_TRUE(add({mkLit(a), mkLit(b)}));
  s.push();
  EXPECT_FALSE(s.useSimplification);
  EXPECT_FALSE(s.ca.extra_clause_field);
  ASSERT_TRUE(add({mkLit(a, true)}));
  EXPECT_EQ(s.solve_(), l_True);
  EXPECT_EQ(s.modelValue(b), l_True);
  s.pop();
  s.assumptions.push(mkLit(b, true));
  EXPECT_EQ(s.solve_(), l_True);
  EXPECT_EQ(s.modelValue(a), l_True);
}

using SimpSolverDeathTest = SimpSolverTest;

TEST_F(SimpSolverDeathTest, ClauseOverAnEliminatedVariable)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  SimpSolver& s = solver();
  Var a = s.newVar();
  Var b = s.newVar(true, true, false, false);
  ASSERT_TRUE(add({mkLit(a), mkLit(b)}));
  ASSERT_EQ(s.solve_(), l_True);
  ASSERT_TRUE(s.isEliminated(a));
  EXPECT_DEATH(add({mkLit(a, true)}), "eliminated variable");
  s.assumptions.push(mkLit(a));
  EXPECT_DEATH(s.solve_(), "eliminated variable");
}

}  // namespace
}  // namespace tovra::internal::test
