// The subsolver helpers: trivial queries without a solver, queries checked
// by a private subsolver with the values of given variables, and formulas
// asserted into a subsolver.
#include <algorithm>

#include "options/options.h"
#include "smt/env.h"
#include "solver_engine_fixture.h"
#include "theory/logic_info.h"
#include "theory/smt_engine_subsolver.h"

namespace tovra::internal::test {

using namespace theory;

class SubsolverTest : public SolverEngineFixture
{
 protected:
  SubsolverTest() : d_logic("QF_UF")
  {
    d_opts.write_smt().produceModels = true;
    d_logic.lock();
  }
  SubsolverSetupInfo info() { return SubsolverSetupInfo(d_opts, d_logic); }
  /** n + 1 pigeons in n holes, over Booleans. */
  Node pigeonhole(size_t n)
  {
    std::vector<Node> conj;
    std::vector<std::vector<Node>> in(n + 1);
    for (size_t i = 0; i <= n; ++i)
    {
      for (size_t h = 0; h < n; ++h)
      {
        in[i].push_back(d_nm.mkVar("in" + std::to_string(i) + std::to_string(h),
                                   d_bool));
      }
      conj.push_back(d_nm.mkNode(kind::OR, in[i]));
    }
    for (size_t h = 0; h < n; ++h)
    {
      for (size_t i = 0; i <= n; ++i)
      {
        for (size_t j = i + 1; j <= n; ++j)
        {
          conj.push_back(
              d_nm.mkNode(kind::AND, {in[i][h], in[j][h]}).notNode());
        }
      }
    }
    return d_nm.mkNode(kind::AND, conj);
  }

  Options d_opts;
  LogicInfo d_logic;
};

TEST_F(SubsolverTest, ConstantQueriesNeedNoSolver)
{
  EXPECT_EQ(quickCheck(d_true).getStatus(), Result::SAT);
  EXPECT_EQ(quickCheck(d_false).getStatus(), Result::UNSAT);
  Result r = quickCheck(d_p);
  EXPECT_EQ(r.getStatus(), Result::UNKNOWN);
  EXPECT_EQ(r.getUnknownExplanation(), UnknownExplanation::REQUIRES_FULL_CHECK);

  std::unique_ptr<SolverEngine> slv;
  EXPECT_EQ(checkWithSubsolver(slv, d_true, info()).getStatus(), Result::SAT);
  EXPECT_EQ(slv, nullptr);

  std::vector<Node> vals{d_p};
  r = checkWithSubsolver(d_true, {d_a, d_p}, vals, info());
  EXPECT_EQ(r.getStatus(), Result::SAT);
  EXPECT_EQ(vals,
            (std::vector<Node>{NodeManager::mkGroundTerm(d_u),
                               NodeManager::mkGroundTerm(d_bool)}));
  r = checkWithSubsolver(d_false, {d_a}, vals, info());
  EXPECT_EQ(r.getStatus(), Result::UNSAT);
  EXPECT_TRUE(vals.empty());
}

TEST_F(SubsolverTest, AQueryIsCheckedWithTheValuesOfItsVariables)
{
  std::vector<Node> vals;
  Node query = mkAnd(d_p, d_q.notNode());
  Result r = checkWithSubsolver(query, {d_q, d_p}, vals, info());
  EXPECT_EQ(r.getStatus(), Result::SAT);
  EXPECT_EQ(vals, (std::vector<Node>{d_false, d_true}));
  r = checkWithSubsolver(mkAnd(d_p, d_p.notNode()), {d_p}, vals, info());
  EXPECT_EQ(r.getStatus(), Result::UNSAT);
  EXPECT_TRUE(vals.empty());

  // The owning form keeps its subsolver for further questions.
  std::unique_ptr<SolverEngine> slv;
  EXPECT_EQ(checkWithSubsolver(slv, query, info()).getStatus(), Result::SAT);
  ASSERT_NE(slv, nullptr);
  EXPECT_TRUE(slv->isInternalSubsolver());
  EXPECT_EQ(slv->getValue(d_p), d_true);
}

TEST_F(SubsolverTest, AnUnknownWithoutAModelGivesNoValues)
{
  // A time limit of one millisecond stops the search before any model.
  std::vector<Node> vals{d_p};
  Result r = checkWithSubsolver(pigeonhole(10), {d_p}, vals, info(), true, 1);
  EXPECT_EQ(r.getStatus(), Result::UNKNOWN);
  EXPECT_EQ(r.getUnknownExplanation(), UnknownExplanation::TIMEOUT);
  EXPECT_TRUE(vals.empty());
  // The same when resource units run out.
  d_opts.write_base().rlimitPer = 1;
  r = checkWithSubsolver(pigeonhole(2), {d_p}, vals, info());
  EXPECT_EQ(r.getStatus(), Result::UNKNOWN);
  EXPECT_TRUE(vals.empty());
}

TEST_F(SubsolverTest, SetUpTakesTheTimeLimitAndReplacesTheOldSubsolver)
{
  std::unique_ptr<SolverEngine> slv;
  initializeSubsolver(&d_nm, slv, info(), true, 5000);
  EXPECT_EQ(slv->getOption("tlimit-per"), "5000");
  slv->assertFormula(d_p);
  initializeSubsolver(&d_nm, slv, info());
  EXPECT_TRUE(slv->getAssertions().empty());
  EXPECT_EQ(slv->getOption("tlimit-per"), "0");
}

TEST_F(SubsolverTest, DefinitionsAreDefinedAndRemovedFormulasSkipped)
{
  std::unique_ptr<SolverEngine> slv;
  initializeSubsolver(&d_nm, slv, info());
  Node def = d_r.eqNode(d_q);
  assertToSubsolver(
      *slv, {d_q.notNode(), def, d_p}, {def}, {d_p});
  // The definition is not an assertion of its own.
  std::vector<Node> asserted = slv->getAssertions();
  EXPECT_EQ(std::count(asserted.begin(), asserted.end(), d_p), 0);
  EXPECT_EQ(std::count(asserted.begin(), asserted.end(), d_q.notNode()), 1);
  ASSERT_EQ(slv->checkSat().getStatus(), Result::SAT);
  EXPECT_EQ(slv->getValue(d_r), d_false);
}

}  // namespace tovra::internal::test
