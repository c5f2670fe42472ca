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

TEST_F(LinearEqualityTest, PreferenceRules)
{
  // x, a and y were allocated in this order; a has an empty column.
  EXPECT_EQ(d_module.minVarOrder(d_vy, d_vx), d_vx);
  EXPECT_EQ(d_module.minColLength(d_vx, d_va), d_va);
  EXPECT_EQ(d_module.minColLength(d_vy, d_vx), d_vx);
  EXPECT_EQ(d_module.minBy({d_vy}, &LinearEqualityModule::minVarOrder), d_vy);
  EXPECT_EQ(d_module.minBy({}, &LinearEqualityModule::minVarOrder),
            ARITHVAR_SENTINEL);
  // A variable without bounds comes before a shorter column.
  assertBound(d_db.getConstraint(d_va, LowerBound, dr(0)));
  EXPECT_EQ(d_module.minBoundAndColLength(d_va, d_vy), d_vy);
  EXPECT_EQ(d_module.minBoundAndColLength(d_vx, d_vy), d_vx);
}

TEST_F(LinearEqualityTest, EnteringVariableMovesTheBasicTowardsItsBound)
{
  using Pref = LinearEqualityModule::VarPreferenceFunction;
  Pref order = &LinearEqualityModule::minVarOrder;
  // s = x + 2y above its upper bound: x or y must decrease.
  EXPECT_EQ(d_module.selectSlackUpperBound(d_vs, order), d_vx);
  assertBound(d_db.getConstraint(d_vx, LowerBound, dr(0)));
  EXPECT_EQ(d_module.selectSlackUpperBound(d_vs, order), d_vy);
  // Below its lower bound: both may still increase.
  EXPECT_EQ(d_module.selectSlackLowerBound(d_vs, order), d_vx);
  // Every variable of the row sits at the bound that blocks the move.
  assertBound(d_db.getConstraint(d_vy, LowerBound, dr(0)));
  EXPECT_EQ(d_module.selectSlackUpperBound(d_vs, order), ARITHVAR_SENTINEL);
  EXPECT_EQ(d_module.selectSlackEntry(d_vs, true), nullptr);
}

TEST_F(LinearEqualityTest, SpeculativeUpdates)
{
  auto pref = &LinearEqualityModule::preferWitnessHeuristic;
  // No bounds and an empty column: nothing limits the move.
  UpdateInfo free = d_module.speculativeUpdate(d_va, Rational(1), pref);
  EXPECT_TRUE(free.unbounded());
  EXPECT_EQ(free.getWitness(), AntiProductive);
  // s = x + 2y sits on its upper bound 0: increasing y crosses it at once.
  ConstraintP ub = d_db.getConstraint(d_vs, UpperBound, dr(0));
  assertBound(ub);
  UpdateInfo blocked = d_module.speculativeUpdate(d_vy, Rational(1), pref);
  EXPECT_EQ(blocked.nonbasic(), d_vy);
  EXPECT_FALSE(blocked.unbounded());
  EXPECT_EQ(blocked.limiting(), ub);
  EXPECT_EQ(blocked.nonbasicDelta(), dr(0));
}

}  // namespace
}  // namespace tovra::internal::test
