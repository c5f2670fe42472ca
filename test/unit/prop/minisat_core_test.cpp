// The MiniSat-derived core and simplifier driven directly: their state at
// construction, the parameters, the order heap across user levels, and the
// DIMACS dump.
#include "prop/minisat/core/solver.h"

#include <gtest/gtest.h>

#include <sstream>

#include "options/option_exception.h"
#include "prop/minisat/core/core_options.h"
#include "open_simp_solver.h"
#include "prop/minisat/simp/simp_options.h"
#include "sat_test_fixture.h"

namespace tovra::internal::test {
namespace {

using Minisat::l_False;
using Minisat::l_True;
using Minisat::l_Undef;
using Minisat::Lit;
using Minisat::mkLit;
using SimpSolver = OpenSimpSolver;
using Minisat::Var;
using Minisat::vec;

class MinisatCoreTest : public SatTestFixture
{
 protected:
  /** A core without theory proxy, writing to d_out. */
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

  bool add(std::initializer_list<Lit> lits)
  {
    vec<Lit> ps;
    for (Lit l : lits) ps.push(l);
    prop::ClauseId id = prop::errorClauseId;
    return solver().addClause_(ps, false, id);
  }

  void TearDown() override { d_solver.reset(); }

  std::stringstream d_out;
  std::unique_ptr<SimpSolver> d_solver;
};

TEST_F(MinisatCoreTest, FreshSolver)
{
  SimpSolver& s = solver();
  EXPECT_EQ(s.nVars(), 2);
  EXPECT_EQ(s.value(s.varTrue), l_True);
  EXPECT_EQ(s.value(s.varFalse), l_False);
  for (Var v : {s.varTrue, s.varFalse})
  {
    EXPECT_EQ(s.level(v), 0);
    EXPECT_EQ(s.userLevel(v), 0);
    EXPECT_FALSE(s.decisionVar[v]);
    EXPECT_FALSE(s.orderHeap.inHeap(v));
    EXPECT_EQ(s.activity[v], 0);
  }
  EXPECT_TRUE(s.ok);
  EXPECT_EQ(s.decisionLevel(), 0);
  EXPECT_EQ(env().getContext()->getLevel(), 0u);
}

TEST_F(MinisatCoreTest, Parameters)
{
  SimpSolver& s = solver();
  EXPECT_EQ(s.varDecay, 0.95);
  EXPECT_EQ(s.clauseDecay, 0.999);
  EXPECT_EQ(s.randomVarFreq, 0);
  EXPECT_EQ(s.randomSeed, 91648253);
  EXPECT_EQ(s.ccminMode, 2);
  EXPECT_EQ(s.phaseSaving, 2);
  EXPECT_FALSE(s.randomInitActivity);
  EXPECT_TRUE(s.lubyRestart);
  EXPECT_EQ(s.restartFirst, 25);
  EXPECT_EQ(s.restartInc, 3.0);
  EXPECT_EQ(s.garbageFrac, 0.2);
  EXPECT_EQ(s.grow, 0);
  EXPECT_EQ(s.clauseLim, 20);
  EXPECT_EQ(s.subsumptionLim, 1000);
  EXPECT_EQ(s.simpGarbageFrac, 0.5);
  EXPECT_FALSE(Minisat::opt_use_asymm.value);
  EXPECT_FALSE(Minisat::opt_use_rcheck.value);

  EXPECT_STREQ(Minisat::opt_restart_inc.name, "rinc");
  EXPECT_STREQ(Minisat::opt_restart_inc.category, "CORE");
  EXPECT_STREQ(Minisat::opt_restart_inc.type_text, "<double>");
  EXPECT_FALSE(Minisat::opt_restart_inc.min_inclusive);
  EXPECT_TRUE(Minisat::opt_random_var_freq.min_inclusive);
  EXPECT_TRUE(Minisat::opt_random_var_freq.max_inclusive);
  EXPECT_STREQ(Minisat::opt_grow.category, "SIMP");
  EXPECT_EQ(Minisat::opt_clause_lim.min_value, -1);
}

TEST(MinisatCcminMode, BasicMinimisationIsRefused)
{
  EXPECT_EQ(Minisat::checkedCcminMode(0), 0);
  EXPECT_EQ(Minisat::checkedCcminMode(2), 2);
  struct Case
  {
    int32_t mode;
    const char* message;
  };
  for (const Case& c :
       {Case{1,
             "Error in option parsing: ccmin-mode = 1 is not a legal "
             "setting, basic conflict clause minimization is not "
             "supported."},
        Case{3,
             "Error in option parsing: ccmin-mode = 3 is not a legal "
             "setting, value should be between 0 and 2."},
        Case{-1,
             "Error in option parsing: ccmin-mode = -1 is not a legal "
             "setting, value should be between 0 and 2."}})
  {
    try
    {
      Minisat::checkedCcminMode(c.mode);
      ADD_FAILURE() << "accepted " << c.mode;
    }
    catch (const OptionException& e)
    {
      EXPECT_EQ(e.getMessage(), c.message);
    }
  }
}

TEST_F(MinisatCoreTest, SeedAdvancesWithInitialActivity)
{
  SimpSolver& s = solver();
  s.randomInitActivity = true;
  double seed = s.randomSeed;
  Var v = s.newVar();
  EXPECT_GT(s.activity[v], 0);
  EXPECT_LT(s.activity[v], 0.00001);
  EXPECT_NE(s.randomSeed, seed);
}

TEST_F(MinisatCoreTest, PopPurgesRemovedVariablesFromTheOrderHeap)
{
  SimpSolver& s = solver();
  Var a = s.newVar();
  s.push();
  for (int i = 0; i < 20; i++) s.newVar();
  ASSERT_EQ(s.nVars(), 23);
  s.pop();
  EXPECT_EQ(s.nVars(), 3);
  for (int i = 0; i < s.orderHeap.size(); i++)
  {
    EXPECT_LT(s.orderHeap[i], s.nVars());
  }
  EXPECT_TRUE(s.orderHeap.inHeap(a));
  EXPECT_FALSE(s.orderHeap.inHeap(a + 1));

  // A variable of the same index made again takes part in decisions.
  Var b = s.newVar();
  EXPECT_EQ(b, a + 1);
  EXPECT_TRUE(s.orderHeap.inHeap(b));
  EXPECT_TRUE(add({mkLit(a), mkLit(b)}));
  EXPECT_TRUE(add({mkLit(a, true), mkLit(b)}));
  EXPECT_EQ(s.solve_(), l_True);
  EXPECT_EQ(s.modelValue(b), l_True);
}

TEST_F(MinisatCoreTest, ZeroRestartBaseStillSearches)
{
  // Every search gets a conflict limit of 0 from this base.
  SimpSolver& s = solver();
  s.restartFirst = 0;
  // Three pigeons, two holes: refuted only through conflicts.
  Var p[3][2];
  for (auto& pigeon : p)
  {
    pigeon[0] = s.newVar();
    pigeon[1] = s.newVar();
    ASSERT_TRUE(add({mkLit(pigeon[0]), mkLit(pigeon[1])}));
  }
  for (int hole = 0; hole < 2; hole++)
  {
    for (int i = 0; i < 3; i++)
    {
      for (int j = i + 1; j < 3; j++)
      {
        ASSERT_TRUE(add({mkLit(p[i][hole], true), mkLit(p[j][hole], true)}));
      }
    }
  }
  EXPECT_EQ(s.solve_(false), l_False);
}

TEST_F(MinisatCoreTest, PopRestoresLevelsAndPropagationHead)
{
  SimpSolver& s = solver();
  Var a = s.newVar();
  Var b = s.newVar();
  s.push();
  EXPECT_EQ(env().getContext()->getLevel(), 1u);
  EXPECT_TRUE(add({mkLit(a)}));
  EXPECT_EQ(s.userLevel(a), 1);
  EXPECT_TRUE(add({mkLit(a, true), mkLit(b)}));
  EXPECT_EQ(s.value(b), l_True);
  s.pop();
  EXPECT_EQ(env().getContext()->getLevel(), 0u);
  EXPECT_EQ(s.value(a), l_Undef);
  EXPECT_EQ(s.value(b), l_Undef);
  EXPECT_EQ(s.qhead, s.trail.size());
  EXPECT_EQ(s.persistentClauses.size(), 0);
  s.resetTrail();
  EXPECT_EQ(s.decisionLevel(), 0);
}

TEST_F(MinisatCoreTest, DimacsDump)
{
  SimpSolver& s = solver();
  Var a = s.newVar();
  Var b = s.newVar();
  Var c = s.newVar();
  Var d = s.newVar();
  // Written with its false literals left out: the line "0".
  EXPECT_TRUE(add({mkLit(a), mkLit(b)}));
  EXPECT_TRUE(add({mkLit(c), mkLit(d)}));
  EXPECT_TRUE(add({mkLit(a, true), mkLit(c)}));
  std::stringstream empty;
  {
    SimpSolver other(env(), nullptr, env().getContext(), nullptr, true, empty);
    other.toDimacs(empty);
  }
  EXPECT_EQ(empty.str(), "p cnf 0 0\n");

  s.assumptions.push(mkLit(d, true));
  s.toDimacs(d_out);
  EXPECT_EQ(d_out.str(), "p cnf 4 4\n-4 0\n1 2 0\n3 4 0\n-1 3 0\n");

  d_out.str("");
  EXPECT_FALSE(add({mkLit(a, true)}) && add({mkLit(b, true)}));
  s.toDimacs(d_out);
  EXPECT_EQ(d_out.str(), "p cnf 1 2\n1 0\n-1 0\n");
}

TEST_F(MinisatCoreTest, DimacsDumpLeavesOutFalseLiterals)
{
  // Unsat cores keep the false literal in the stored clause.
  d_opts.write_smt().produceUnsatCores = true;
  SimpSolver& s = solver();
  Var a = s.newVar();
  Var b = s.newVar();
  Var c = s.newVar();
  EXPECT_TRUE(add({mkLit(a, true)}));
  EXPECT_TRUE(add({mkLit(a), mkLit(b), mkLit(c)}));
  ASSERT_EQ(s.persistentClauses.size(), 1);
  EXPECT_EQ(s.ca[s.persistentClauses[0]].size(), 3);
  s.toDimacs(d_out);
  EXPECT_EQ(d_out.str(), "p cnf 2 1\n1 2 0\n");
  d_out.str("");
  s.assumptions.push(mkLit(c));
  s.toDimacs(d_out);
  EXPECT_EQ(d_out.str(), "p cnf 2 2\n2 0\n1 2 0\n");
}

}  // namespace
}  // namespace tovra::internal::test
