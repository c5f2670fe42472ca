// End-to-end checks through the solver engine: assertions, check-sat with
// and without assumptions, push and pop, limits, and the answer modes.
#include <gtest/gtest.h>

#include "expr/type_checking_exception.h"
#include "smt/solver_engine.h"
#include "../small_stack.h"
#include "solver_engine_fixture.h"
#include "theory/logic_info.h"
#include "util/exception.h"

namespace tovra::internal::test {
namespace {

class SolverEngineCheckTest : public SolverEngineFixture
{
};

TEST_F(SolverEngineCheckTest, BooleanProblems)
{
  auto slv = makeEngine("QF_SAT", {{"produce-models", "true"}});
  slv->assertFormula(mkOr(d_p, d_q));
  slv->assertFormula(d_p.notNode());
  EXPECT_EQ(slv->checkSat().getStatus(), Result::SAT);
  EXPECT_EQ(slv->getSmtMode(), SmtMode::SAT);
  EXPECT_EQ(slv->getValue(d_q), d_true);
  // The null node is no assumption.
  EXPECT_EQ(slv->checkSat(Node::null()).getStatus(), Result::SAT);
  slv->assertFormula(d_q.notNode());
  EXPECT_EQ(slv->checkSat().getStatus(), Result::UNSAT);
  EXPECT_EQ(slv->getSmtMode(), SmtMode::UNSAT);
  EXPECT_TRUE(slv->isQueryMade());
  EXPECT_EQ(slv->getStatusOfLastCommand().getStatus(), Result::UNSAT);
}

TEST_F(SolverEngineCheckTest, UninterpretedFunctions)
{
  auto slv = makeEngine("QF_UF", {{"produce-models", "true"}});
  // a = b, f(a) != f(b) is refuted by congruence; a != b alone is sat.
  slv->assertFormula(apply(d_f, d_a).eqNode(apply(d_f, d_b)).notNode());
  EXPECT_EQ(slv->checkSat().getStatus(), Result::SAT);
  EXPECT_NE(slv->getValue(d_a), slv->getValue(d_b));
  EXPECT_EQ(slv->checkSat(d_a.eqNode(d_b)).getStatus(), Result::UNSAT);
  // The assumption is gone after the check.
  EXPECT_EQ(slv->checkSat().getStatus(), Result::SAT);
  slv->assertFormula(mkOr(d_a.eqNode(d_b), d_b.eqNode(d_c)));
  slv->assertFormula(apply(d_f, d_b).eqNode(apply(d_f, d_c)).notNode());
  EXPECT_EQ(slv->checkSat().getStatus(), Result::UNSAT);
}

TEST_F(SolverEngineCheckTest, ModelCheckAfterSat)
{
  auto slv = makeEngine("QF_UF",
                        {{"produce-models", "true"}, {"check-models", "true"}});
  // Definitions, substitutions by non-clausal simplification and term ITEs
  // all have to agree with the model.
  slv->assertFormula(d_a.eqNode(apply(d_f, d_b)));
  slv->assertFormula(apply(d_f, d_a).eqNode(d_b).notNode());
  slv->assertFormula(
      d_nm.mkNode(kind::ITE, {d_p, d_a, d_c}).eqNode(apply(d_f, d_c)));
  slv->assertFormula(mkOr(d_p, d_q));
  EXPECT_EQ(slv->checkSat().getStatus(), Result::SAT);
  Node fa = slv->getValue(apply(d_f, d_a));
  EXPECT_NE(fa, slv->getValue(d_b));
  slv->checkModel(true);
}

TEST_F(SolverEngineCheckTest, PushPop)
{
  auto slv = makeEngine("QF_UF");
  slv->assertFormula(mkOr(d_p, d_q));
  slv->push();
  EXPECT_EQ(slv->getNumUserLevels(), 1u);
  slv->assertFormula(d_p.notNode());
  slv->assertFormula(d_q.notNode());
  EXPECT_EQ(slv->checkSat().getStatus(), Result::UNSAT);
  slv->pop();
  EXPECT_EQ(slv->getNumUserLevels(), 0u);
  EXPECT_EQ(slv->checkSat().getStatus(), Result::SAT);
  EXPECT_EQ(slv->getAssertions(), std::vector<Node>{mkOr(d_p, d_q)});
  // Unsat under assumptions after the pop.
  EXPECT_EQ(slv->checkSat({d_p.notNode(), d_q.notNode()}).getStatus(),
            Result::UNSAT);
  EXPECT_EQ(slv->checkSat().getStatus(), Result::SAT);
  try
  {
    slv->pop();
    FAIL() << "pop at the first frame";
  }
  catch (const ModalException& e)
  {
    EXPECT_EQ(e.getMessage(), "Cannot pop beyond the first user frame");
  }
}

TEST_F(SolverEngineCheckTest, PushWithPendingAssertionsAndNestedLevels)
{
  auto slv = makeEngine("QF_UF");
  slv->assertFormula(d_p);
  slv->push();
  slv->assertFormula(d_q);
  slv->push();
  slv->assertFormula(mkOr(d_p.notNode(), d_q.notNode()));
  EXPECT_EQ(slv->checkSat().getStatus(), Result::UNSAT);
  slv->pop();
  EXPECT_EQ(slv->checkSat(d_r).getStatus(), Result::SAT);
  slv->pop();
  EXPECT_EQ(slv->checkSat(d_p.notNode()).getStatus(), Result::UNSAT);
  EXPECT_EQ(slv->checkSat(d_q.notNode()).getStatus(), Result::SAT);
  EXPECT_EQ(slv->getNumUserLevels(), 0u);
}

TEST_F(SolverEngineCheckTest, FailedCheckDropsItsAssumptions)
{
  auto slv = makeEngine("QF_UF");
  slv->assertFormula(d_p);
  // The second assumption is not Boolean: the check fails after the first
  // one joined the assertions on the assumption level.
  EXPECT_THROW(slv->checkSat({d_p.notNode(), d_a}),
               TypeCheckingExceptionPrivate);
  EXPECT_EQ(slv->getSmtMode(), SmtMode::ASSERTING);
  EXPECT_EQ(slv->checkSat().getStatus(), Result::SAT);
  EXPECT_EQ(slv->getAssertions(), std::vector<Node>{d_p});
  slv->push();
  EXPECT_THROW(slv->checkSat({d_p.notNode(), d_a}),
               TypeCheckingExceptionPrivate);
  slv->pop();
  EXPECT_EQ(slv->checkSat().getStatus(), Result::SAT);
}

TEST_F(SolverEngineCheckTest, NonIncremental)
{
  auto slv = makeEngine("QF_UF", {{"incremental", "false"}});
  slv->assertFormula(d_p);
  try
  {
    slv->push();
    FAIL() << "push without incremental";
  }
  catch (const ModalException& e)
  {
    EXPECT_EQ(e.getMessage(),
              "Cannot push when not solving incrementally (enable the option "
              "incremental)");
  }
  EXPECT_EQ(slv->checkSat().getStatus(), Result::SAT);
  try
  {
    slv->checkSat();
    FAIL() << "second query without incremental";
  }
  catch (const ModalException& e)
  {
    EXPECT_EQ(e.getMessage(),
              "Cannot make multiple queries unless incremental solving is "
              "enabled (enable the option incremental)");
  }
}

TEST_F(SolverEngineCheckTest, ExpectedStatusIsUsedUp)
{
  auto slv = makeEngine("QF_UF");
  slv->assertFormula(d_p);
  slv->setInfo("status", "unsat");
  try
  {
    slv->checkSat();
    FAIL() << "the answer contradicts the expected status";
  }
  catch (const Exception& e)
  {
    EXPECT_EQ(e.getMessage(), "Expected result unsat but got sat");
  }
  EXPECT_EQ(slv->getStatusOfLastCommand().getStatus(), Result::SAT);
  EXPECT_EQ(slv->getSmtMode(), SmtMode::ASSERTING);
  EXPECT_EQ(slv->checkSat().getStatus(), Result::SAT);
  slv->setInfo("status", "sat");
  EXPECT_EQ(slv->checkSat().getStatus(), Result::SAT);
}

TEST_F(SolverEngineCheckTest, ResourceLimits)
{
  auto slv = makeEngine("QF_UF");
  slv->assertFormula(mkOr(d_p, d_q));
  EXPECT_EQ(slv->checkSat().getStatus(), Result::SAT);
  EXPECT_GT(slv->getResourceUsage(), 0u);
  // The cumulative budget is spent before the next check begins.
  slv->setResourceLimit(1, true);
  Result r = slv->checkSat();
  EXPECT_EQ(r.getStatus(), Result::UNKNOWN);
  EXPECT_EQ(r.getUnknownExplanation(), UnknownExplanation::RESOURCEOUT);
  EXPECT_EQ(slv->getSmtMode(), SmtMode::UNKNOWN);
  EXPECT_EQ(slv->getInfo("reason-unknown"), "resourceout");
  EXPECT_EQ(slv->getResourceRemaining(), 0u);
}

TEST_F(SolverEngineCheckTest, PerCallResourceLimit)
{
  auto slv = makeEngine("QF_UF");
  // A per-call budget of one unit runs out within the first check.
  slv->setResourceLimit(1, false);
  slv->assertFormula(mkOr(d_p, d_q));
  Result r = slv->checkSat();
  EXPECT_EQ(r.getStatus(), Result::UNKNOWN);
  slv->setResourceLimit(0, false);
  EXPECT_EQ(slv->checkSat().getStatus(), Result::SAT);
}

TEST_F(SolverEngineCheckTest, ResetAssertions)
{
  auto slv = makeEngine("QF_UF");
  slv->resetAssertions();
  EXPECT_FALSE(slv->isFullyInited());
  slv->assertFormula(d_p);
  slv->push();
  slv->assertFormula(d_p.notNode());
  EXPECT_EQ(slv->checkSat().getStatus(), Result::UNSAT);
  slv->resetAssertions();
  EXPECT_EQ(slv->getNumUserLevels(), 0u);
  EXPECT_TRUE(slv->getAssertions().empty());
  slv->assertFormula(d_p.notNode());
  EXPECT_EQ(slv->checkSat().getStatus(), Result::SAT);
}

TEST_F(SolverEngineCheckTest, DeepTerms)
{
  auto slv = makeEngine("QF_UF", {{"produce-models", "true"}});
  Node deep = d_a;
  for (int i = 0; i < 20000; ++i)
  {
    deep = apply(d_f, deep);
  }
  Node deepOr = d_p;
  for (int i = 0; i < 20000; ++i)
  {
    deepOr = mkOr(d_q, mkAnd(d_r, deepOr));
  }
  runOnSmallStack([&] {
    slv->assertFormula(deep.eqNode(d_b));
    slv->assertFormula(deepOr);
    EXPECT_EQ(slv->checkSat().getStatus(), Result::SAT);
    EXPECT_EQ(slv->getValue(deep), slv->getValue(d_b));
    slv->assertFormula(apply(d_f, deep).eqNode(apply(d_f, d_b)).notNode());
    EXPECT_EQ(slv->checkSat().getStatus(), Result::UNSAT);
  });
}

TEST_F(SolverEngineCheckTest, DeepRestarts)
{
  auto slv = makeEngine("QF_UF",
                        {{"incremental", "false"}, {"deep-restart", "input"}});
  slv->assertFormula(mkOr(d_p, d_q));
  slv->assertFormula(mkOr(d_p.notNode(), d_q));
  slv->assertFormula(mkOr(d_p, d_q.notNode()));
  slv->assertFormula(mkOr(d_p.notNode(), d_q.notNode()));
  EXPECT_EQ(slv->checkSat().getStatus(), Result::UNSAT);
}

}  // namespace
}  // namespace tovra::internal::test
