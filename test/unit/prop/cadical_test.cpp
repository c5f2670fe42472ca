// The CaDiCaL wrapper in its plain mode, its conversions, its resource
// terminator and clause learner, and the refusal of the CDCL(T) mode.
#include "prop/cadical/cadical.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cnf_utils.h"
#include "fake_theory_proxy.h"
#include "options/options_public.h"
#include "sat_test_fixture.h"
#include "util/exception.h"
#include "util/resource_manager.h"

namespace tovra::internal::test {
namespace {

using prop::CadicalSolver;
using prop::SAT_VALUE_FALSE;
using prop::SAT_VALUE_TRUE;
using prop::SAT_VALUE_UNKNOWN;
using prop::SatClause;
using prop::SatLiteral;
using prop::SatVariable;
namespace cadical = prop::cadical;

class CadicalTest : public SatTestFixture
{
 protected:
  /** A plain solver as the factory makes it for the bit-blaster. */
  CadicalSolver& solver()
  {
    if (d_solver == nullptr)
    {
      d_solver = std::make_unique<CadicalSolver>(
          env(), env().getStatisticsRegistry(), "bv::");
      d_solver->init();
      d_solver->setResourceLimit(env().getResourceManager());
    }
    return *d_solver;
  }

  void TearDown() override { d_solver.reset(); }

  std::unique_ptr<CadicalSolver> d_solver;
};

TEST_F(CadicalTest, Conversions)
{
  EXPECT_EQ(cadical::toSatValue(10), SAT_VALUE_TRUE);
  EXPECT_EQ(cadical::toSatValue(20), SAT_VALUE_FALSE);
  EXPECT_EQ(cadical::toSatValue(0), SAT_VALUE_UNKNOWN);
  EXPECT_EQ(cadical::toSatValueLit(3), SAT_VALUE_TRUE);
  EXPECT_EQ(cadical::toSatValueLit(0), SAT_VALUE_FALSE);
  EXPECT_EQ(cadical::toSatValueLit(-3), SAT_VALUE_FALSE);
  EXPECT_EQ(cadical::toSatLiteral(-5), SatLiteral(5, true));
  EXPECT_EQ(cadical::toSatLiteral(5), SatLiteral(5));
  EXPECT_EQ(cadical::toCadicalLit(SatLiteral(5, true)), -5);
  EXPECT_EQ(cadical::toCadicalVar(7), 7);
}

TEST_F(CadicalTest, Constants)
{
  options::set(d_opts, "stats-internal", "true");
  CadicalSolver& s = solver();
  EXPECT_EQ(s.trueVar(), 1u);
  EXPECT_EQ(s.falseVar(), 2u);
  EXPECT_NE(printedStats().find("bv::cadical::variables = 2\n"),
            std::string::npos);
  EXPECT_EQ(s.newVar(false, true), 3u);
  EXPECT_TRUE(s.setPropagateOnly());
  EXPECT_FALSE(s.nativeXor());
  EXPECT_TRUE(s.getOrderHeap().empty());
  EXPECT_EQ(s.getProof(), nullptr);
  EXPECT_TRUE(s.ok());
}

TEST_F(CadicalTest, ClausesAndModels)
{
  options::set(d_opts, "stats-internal", "true");
  CadicalSolver& s = solver();
  std::vector<SatVariable> v = makeVars(s, 4);
  SatClause c1{SatLiteral(v[1]), SatLiteral(v[2])};
  SatClause c2{~SatLiteral(v[1]), SatLiteral(v[3])};
  SatClause c3{~SatLiteral(v[3])};
  EXPECT_EQ(s.addClause(c1, false), prop::errorClauseId);
  EXPECT_EQ(s.addClause(c2, true), prop::errorClauseId);
  EXPECT_EQ(s.addClause(c3, false), prop::errorClauseId);
  // No model before a satisfiable answer.
  EXPECT_EQ(s.modelValue(SatLiteral(v[1])), SAT_VALUE_UNKNOWN);
  ASSERT_EQ(s.solve(), SAT_VALUE_TRUE);
  EXPECT_EQ(s.modelValue(SatLiteral(v[2])), SAT_VALUE_TRUE);
  EXPECT_EQ(s.modelValue(~SatLiteral(v[1])), SAT_VALUE_TRUE);
  EXPECT_EQ(s.modelValue(SatLiteral(s.trueVar())), SAT_VALUE_TRUE);
  EXPECT_EQ(s.modelValue(SatLiteral(s.falseVar())), SAT_VALUE_FALSE);
  // The clauses fix v3, then v1 and v2; v4 is free.
  EXPECT_TRUE(s.isFixed(v[3]));
  EXPECT_TRUE(s.isFixed(v[2]));
  EXPECT_FALSE(s.isFixed(v[4]));
  std::string stats = printedStats();
  EXPECT_NE(stats.find("bv::cadical::clauses = 3\n"), std::string::npos);
  EXPECT_NE(stats.find("bv::cadical::calls_to_solve = 1\n"), std::string::npos);

  SatClause c4{~SatLiteral(v[2]), SatLiteral(v[4])};
  SatClause c5{~SatLiteral(v[4])};
  s.addClause(c5, false);
  s.addClause(c4, false);
  EXPECT_EQ(s.solve(), SAT_VALUE_FALSE);
  EXPECT_FALSE(s.ok());
  EXPECT_EQ(s.modelValue(SatLiteral(v[2])), SAT_VALUE_UNKNOWN);
}

TEST_F(CadicalTest, PigeonHole)
{
  CadicalSolver& s = solver();
  Cnf php = pigeonHole(5);
  std::vector<SatVariable> vars = makeVars(s, php.d_numVars);
  addCnf(s, vars, php);
  EXPECT_EQ(s.solve(), SAT_VALUE_FALSE);
}

TEST_F(CadicalTest, FailedAssumptions)
{
  CadicalSolver& s = solver();
  std::vector<SatVariable> v = makeVars(s, 2);
  SatLiteral a(v[1]), b(v[2]);
  SatClause clause{~b};
  s.addClause(clause, false);
  EXPECT_EQ(s.solve({a, b}), SAT_VALUE_FALSE);
  std::vector<SatLiteral> failed;
  s.getUnsatAssumptions(failed);
  EXPECT_EQ(failed, std::vector<SatLiteral>{b});
  // Only the assumptions failed: the clauses are fine.
  EXPECT_TRUE(s.ok());
  EXPECT_EQ(s.solve({a}), SAT_VALUE_TRUE);
  failed.clear();
  s.getUnsatAssumptions(failed);
  EXPECT_TRUE(failed.empty());
}

TEST_F(CadicalTest, NoValuesOnceTheAnswerIsLeft)
{
  // CaDiCaL aborts the process on a value or a failed-assumption query
  // outside the state of its answer; a clause or a solve call leaves it.
  CadicalSolver& s = solver();
  std::vector<SatVariable> v = makeVars(s, 2);
  SatLiteral a(v[1]), b(v[2]);
  ASSERT_EQ(s.solve({a}), SAT_VALUE_TRUE);
  EXPECT_EQ(s.modelValue(a), SAT_VALUE_TRUE);
  SatClause clause{~b};
  s.addClause(clause, false);
  EXPECT_EQ(s.modelValue(a), SAT_VALUE_UNKNOWN);
  EXPECT_EQ(s.solve({b}), SAT_VALUE_FALSE);
  s.addClause(clause, false);
  std::vector<SatLiteral> failed;
  s.getUnsatAssumptions(failed);
  EXPECT_TRUE(failed.empty());
  EXPECT_EQ(s.modelValue(a), SAT_VALUE_UNKNOWN);
}

TEST_F(CadicalTest, RandomCnfsAgreeWithBruteForce)
{
  std::mt19937 rng(99);
  for (int round = 0; round < 100; round++)
  {
    SCOPED_TRACE("round " + std::to_string(round));
    d_solver.reset();
    int n = 1 + round % 10;
    Cnf cnf = randomCnf(rng, n, static_cast<int>(rng() % (5 * n + 1)), 3);
    std::vector<SatVariable> vars = makeVars(solver(), n);
    addCnf(solver(), vars, cnf);
    bool expected = bruteForceSat(cnf);
    ASSERT_EQ(solver().solve(), expected ? SAT_VALUE_TRUE : SAT_VALUE_FALSE);
    if (expected)
    {
      ASSERT_TRUE(satisfies(cnf, modelOf(solver(), vars)));
    }
  }
}

TEST_F(CadicalTest, SpentResourcesStopTheSearch)
{
  options::set(d_opts, "rlimit", "1");
  options::set(d_opts, "stats-internal", "true");
  CadicalSolver& s = solver();
  ResourceManager* rm = env().getResourceManager();
  rm->beginCall();
  rm->spendResource(Resource::BvSatStep);
  rm->spendResource(Resource::BvSatStep);
  ASSERT_TRUE(rm->outOfResources());
  Cnf php = pigeonHole(9);
  std::vector<SatVariable> vars = makeVars(s, php.d_numVars);
  addCnf(s, vars, php);
  EXPECT_EQ(s.solve(), SAT_VALUE_UNKNOWN);
  EXPECT_TRUE(s.ok());
}

TEST_F(CadicalTest, CdcltModeIsRefused)
{
  FakeTheory theory(env());
  CadicalSolver s(env(), env().getStatisticsRegistry(), "");
  try
  {
    s.initialize(theory.proxy(), nullptr);
    FAIL() << "initialize succeeded";
  }
  catch (const LogicException& e)
  {
    EXPECT_EQ(std::string(e.what()),
              "the CDCL(T) mode over CaDiCaL is not available in this "
              "configuration (its CaDiCaL has no external propagator "
              "interface)");
  }
  EXPECT_THROW(s.push(), LogicException);
  EXPECT_THROW(s.value(SatLiteral(1)), LogicException);
  EXPECT_THROW(s.getDecisions(), LogicException);
}

TEST_F(CadicalTest, ClauseLearnerReportsEveryLearnedClause)
{
  FakeTheory theory(env());
  prop::ClauseLearner learner(*theory.proxy(), 0);
  EXPECT_TRUE(learner.learning(1));
  EXPECT_TRUE(learner.learning(1000));
  learner.learn(3);
  learner.learn(-4);
  learner.learn(0);
  ASSERT_EQ(theory.d_satClauses.size(), 1u);
  EXPECT_EQ(theory.d_satClauses[0],
            (SatClause{SatLiteral(3), SatLiteral(4, true)}));

  prop::ClauseLearner limited(*theory.proxy(), 2);
  EXPECT_TRUE(limited.learning(2));
  EXPECT_FALSE(limited.learning(3));

  // Connected to CaDiCaL, it sees the clauses learned on a hard formula.
  CaDiCaL::Solver raw;
  raw.set("quiet", 1);
  raw.connect_learner(&learner);
  Cnf php = pigeonHole(5);
  for (const std::vector<int>& clause : php.d_clauses)
  {
    for (int lit : clause) raw.add(lit);
    raw.add(0);
  }
  EXPECT_EQ(raw.solve(), 20);
  raw.disconnect_learner();
  EXPECT_GT(theory.d_satClauses.size(), 1u);
}

}  // namespace
}  // namespace tovra::internal::test
