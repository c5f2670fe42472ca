#include <vector>

#include "constraint_fixture.h"
#include "theory/arith/linear/linear_equality.h"
#include "util/statistics_registry.h"

namespace tovra::internal::test {
namespace {

using namespace theory::arith::linear;

/** Records the basic variables whose values the module moved. */
class MovedBasics : public ArithVarCallBack
{
 public:
  void operator()(ArithVar x) override { d_moved.push_back(x); }
  std::vector<ArithVar> d_moved;
};

/** The row s = x + 2y over the fixture's variables. */
class LinearEqualityTest : public ConstraintTest
{
 protected:
  LinearEqualityTest()
      : d_sr(false, false, false),
        d_module(d_sr, d_vars, d_tab, d_rowCounts, d_moved)
  {
    d_vs = d_vars.allocate(add({d_x, mult(2, d_y)}), true);
    d_db.addVariable(d_vs);
    d_tab.increaseSize();
    d_tab.addRow(d_vs, {Rational(1), Rational(2)}, {d_vx, d_vy});
    d_module.trackRowIndex(d_tab.basicToRowIndex(d_vs));
  }

  StatisticsRegistry d_sr;
  DenseMap<BoundsInfo> d_rowCounts;
  MovedBasics d_moved;
  LinearEqualityModule d_module;
  ArithVar d_vs;
};

TEST_F(LinearEqualityTest, UpdatesMoveTheRow)
{
  d_module.update(d_vx, dr(3));
  d_module.update(d_vy, dr(1, 1));
  EXPECT_EQ(d_vars.getAssignment(d_vs), dr(5, 2));
  EXPECT_EQ(d_moved.d_moved, (std::vector<ArithVar>{d_vs, d_vs}));
  EXPECT_EQ(d_module.basicOffItsRow(), ARITHVAR_SENTINEL);
  // A variable with an empty column moves alone.
  d_module.update(d_va, dr(7));
  EXPECT_EQ(d_moved.d_moved.size(), 2u);
}

TEST_F(LinearEqualityTest, PivotKeepsTheRowSatisfied)
{
  d_module.update(d_vy, dr(1));
  d_module.pivotAndUpdate(d_vs, d_vx, dr(10));
  EXPECT_TRUE(d_tab.isBasic(d_vx));
  EXPECT_FALSE(d_tab.isBasic(d_vs));
  EXPECT_EQ(d_vars.getAssignment(d_vs), dr(10));
  EXPECT_EQ(d_vars.getAssignment(d_vx), dr(8));
  EXPECT_EQ(d_module.basicOffItsRow(), ARITHVAR_SENTINEL);
  EXPECT_EQ(d_module.computeRowValue(d_vx, false), dr(8));
}

TEST_F(LinearEqualityTest, TrackedBoundCounts)
{
  ASSERT_EQ(d_module.basicWithStaleBoundCounts(), ARITHVAR_SENTINEL);
  // A new bound on x waits in the queue; the row's counts catch up when
  // the queue is processed.
  assertBound(d_db.getConstraint(d_vx, LowerBound, dr(0)));
  EXPECT_EQ(d_module.basicWithStaleBoundCounts(), d_vs);
  UpdateTrackingCallback tracking(&d_module);
  d_vars.processBoundsQueue(tracking);
  EXPECT_EQ(d_module.basicWithStaleBoundCounts(), ARITHVAR_SENTINEL);
  assertBound(d_db.getConstraint(d_vx, LowerBound, dr(1)));
  d_vars.processBoundsQueue(tracking);
  EXPECT_EQ(d_module.basicWithStaleBoundCounts(), ARITHVAR_SENTINEL);
  EXPECT_EQ(d_rowCounts.get(d_tab.basicToRowIndex(d_vs)).hasBounds(),
            BoundCounts(1, 0));
}

}  // namespace
}  // namespace tovra::internal::test
