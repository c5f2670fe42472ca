// The answers of checks: null results, their texts, equality and hashing.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "api_test_utils.h"
#include "tovra/tovra.h"

namespace tovra::test {

namespace {

TEST(ResultTest, NullResult)
{
  Result r;
  EXPECT_TRUE(r.isNull());
  EXPECT_FALSE(r.isSat());
  EXPECT_FALSE(r.isUnsat());
  EXPECT_FALSE(r.isUnknown());
  EXPECT_EQ(r.getUnknownExplanation(), UnknownExplanation::UNKNOWN_REASON);
  EXPECT_EQ(r.toString(), "none");
  std::stringstream ss;
  ss << r;
  EXPECT_EQ(ss.str(), "none");
  EXPECT_EQ(r, Result());
  EXPECT_EQ(std::hash<Result>()(r), std::hash<Result>()(Result()));
}

TEST(ResultTest, NullSynthResult)
{
  SynthResult r;
  EXPECT_TRUE(r.isNull());
  EXPECT_FALSE(r.hasSolution());
  EXPECT_FALSE(r.hasNoSolution());
  EXPECT_FALSE(r.isUnknown());
  EXPECT_EQ(r.toString(), "(NONE)");
  std::stringstream ss;
  ss << r;
  EXPECT_EQ(ss.str(), "(NONE)");
  EXPECT_EQ(r, SynthResult());
  EXPECT_FALSE(r != SynthResult());
  EXPECT_EQ(std::hash<SynthResult>()(r), std::hash<SynthResult>()(r));
}

class CheckResultTest : public SolverApiTest
{};

TEST_F(CheckResultTest, AnswersOfChecks)
{
  d_solver.setLogic("QF_SAT");
  Term p = d_tm.mkConst(d_tm.getBooleanSort(), "p");
  Result sat1, sat2, unsat;
  TOVRA_RUN_OR_SKIP(sat1 = d_solver.checkSatAssuming(p));
  sat2 = d_solver.checkSatAssuming(d_tm.mkTrue());
  unsat = d_solver.checkSatAssuming(d_tm.mkFalse());
  EXPECT_TRUE(sat1.isSat());
  EXPECT_EQ(sat1.toString(), "sat");
  EXPECT_EQ(unsat.toString(), "unsat");
  EXPECT_TRUE(unsat.isUnsat());
  // Answers of different checks compare by status.
  EXPECT_EQ(sat1, sat2);
  EXPECT_NE(sat1, unsat);
  EXPECT_EQ(std::hash<Result>()(sat1), std::hash<Result>()(sat2));
  EXPECT_EQ(sat1.getUnknownExplanation(), UnknownExplanation::UNKNOWN_REASON);
  // Copies share one record.
  Result copy = unsat;
  EXPECT_TRUE(copy.isUnsat());
}

}  // namespace

}  // namespace tovra::test
