#include "util/fatal_stream.h"

#include <gtest/gtest.h>

namespace tovra::internal {
namespace {

int checkPositive(int x)
{
  AlwaysAssert(x > 0) << "x was " << x;
  return x;
}

TEST(FatalStreamDeathTest, FailedCheckReportsAndAborts)
{
  EXPECT_EQ(checkPositive(3), 3);
  EXPECT_DEATH(checkPositive(-1),
               "Fatal failure within .*checkPositive.* at .*fatal_stream_test"
               "\\.cpp:[1-9][0-9]*\nCheck failure\n\n x > 0\nx was -1\n");
}

TEST(FatalStreamDeathTest, ReportKinds)
{
  EXPECT_DEATH(Unreachable() << "here", "Unreachable code reached here");
  EXPECT_DEATH(Unhandled() << 42, "Unhandled case encountered 42");
  EXPECT_DEATH(Unimplemented(), "Unimplemented code encountered ");
  EXPECT_DEATH(InternalError() << "bad", "Internal error detected bad");
}

TEST(FatalStreamTest, DebugChecksAreNotEvaluated)
{
  int evaluated = 0;
  Assert(++evaluated > 100) << "never";
  EXPECT_EQ(evaluated, 0);
}

}  // namespace
}  // namespace tovra::internal
