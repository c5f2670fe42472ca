#include "constraint_fixture.h"
#include "theory/arith/linear/error_set.h"
#include "util/statistics_registry.h"

namespace tovra::internal::test {
namespace {

using namespace theory::arith::linear;
using options::ErrorSelectionRule;

class ErrorSetTest : public ConstraintTest
{
 protected:
  ErrorSetTest()
      : d_sr(false, false, false),
        d_errors(d_sr,
                 d_vars,
                 TableauSizes(&d_tab),
                 BoundCountingLookup(d_rowCounts, d_tab))
  {
    // x in [3, 5]; y in [0, 10].
    d_xLow = d_db.getConstraint(d_vx, LowerBound, dr(3));
    d_xHigh = d_db.getConstraint(d_vx, UpperBound, dr(5));
    assertBound(d_xLow);
    assertBound(d_xHigh);
    assertBound(d_db.getConstraint(d_vy, LowerBound, dr(0)));
    assertBound(d_db.getConstraint(d_vy, UpperBound, dr(10)));
  }

  /** Moves v to value and lets the error set see it. */
  int move(ArithVar v, int64_t value)
  {
    d_vars.setAssignment(v, dr(value));
    d_errors.pushSignal(v);
    return d_errors.popSignal();
  }

  StatisticsRegistry d_sr;
  DenseMap<BoundsInfo> d_rowCounts;
  ErrorSet d_errors;
  ConstraintP d_xLow, d_xHigh;
};

TEST_F(ErrorSetTest, SignalsFollowTheAssignment)
{
  d_errors.setSelectionRule(ErrorSelectionRule::Min);
  EXPECT_EQ(move(d_vx, 1), 0);
  ASSERT_TRUE(d_errors.inError(d_vx));
  EXPECT_TRUE(d_errors.inFocus(d_vx));
  EXPECT_EQ(d_errors.getSgn(d_vx), 1);
  EXPECT_EQ(d_errors.getViolated(d_vx), d_xLow);
  EXPECT_EQ(d_errors.getAmount(d_vx), dr(2));

  // From below the lower bound to above the upper one: the old focus sign.
  EXPECT_EQ(move(d_vx, 8), 1);
  EXPECT_EQ(d_errors.getSgn(d_vx), -1);
  EXPECT_EQ(d_errors.getViolated(d_vx), d_xHigh);
  EXPECT_EQ(d_errors.getAmount(d_vx), dr(3));

  EXPECT_EQ(move(d_vx, 4), -1);
  EXPECT_FALSE(d_errors.inError(d_vx));
  EXPECT_TRUE(d_errors.focusEmpty());
  // Within bounds and not in error: only popped.
  EXPECT_EQ(move(d_vy, 3), 0);
  EXPECT_TRUE(d_errors.errorEmpty());
}

TEST_F(ErrorSetTest, SelectionRules)
{
  d_errors.setSelectionRule(ErrorSelectionRule::Varord);
  move(d_vx, 2);   // one below
  move(d_vy, 14);  // four above
  EXPECT_EQ(d_errors.topFocusVariable(), std::min(d_vx, d_vy));
  d_errors.setSelectionRule(ErrorSelectionRule::Max);
  EXPECT_EQ(d_errors.topFocusVariable(), d_vy);
  d_errors.setSelectionRule(ErrorSelectionRule::Min);
  EXPECT_EQ(d_errors.topFocusVariable(), d_vx);

  // Out-of-focus entries come back with blur; clear then blur drops them.
  d_errors.dropFromFocus(d_vx);
  EXPECT_EQ(d_errors.focusSize(), 1u);
  d_errors.blur();
  EXPECT_EQ(d_errors.focusSize(), 2u);
  d_errors.focusDownToJust(d_vy);
  EXPECT_EQ(d_errors.focusSize(), 1u);
  d_errors.clear();
  d_errors.blur();
  EXPECT_TRUE(d_errors.errorEmpty());
  EXPECT_TRUE(d_errors.focusEmpty());
}

}  // namespace
}  // namespace tovra::internal::test
