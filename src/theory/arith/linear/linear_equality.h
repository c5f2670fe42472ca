// Keeps the simplex assignment consistent with the tableau: every change of
// a non-basic value moves the basic variables of its column, pivots come
// with their assignment change, and per-row counts of the variables at
// their bounds are maintained incrementally so that the question "does
// every term of this row sit at its extreme?" costs constant time. It
// computes row values and row bounds, builds the constraint lists of row
// propagations and the weakest-explanation conflicts of infeasible rows,
// and speculates candidate updates for the procedures that select them.
#ifndef TOVRA__THEORY__ARITH__LINEAR__LINEAR_EQUALITY_H
#define TOVRA__THEORY__ARITH__LINEAR__LINEAR_EQUALITY_H

#include <optional>
#include <vector>

#include "context/dense_map.h"
#include "theory/arith/linear/arith_variables.h"
#include "theory/arith/linear/callbacks.h"
#include "theory/arith/linear/constraint_forward.h"
#include "theory/arith/linear/tableau.h"
#include "theory/arith/linear/update_info.h"
#include "util/statistics_stats.h"

namespace tovra::internal {

class StatisticsRegistry;

namespace theory::arith::linear {

/** One bound that a move of the entering variable reaches. */
struct Border
{
  Border();
  Border(ConstraintP l,
         const DeltaRational& diff,
         bool areFixing,
         const Tableau::Entry* en,
         bool isUpperBound);
  /** A bound of the entering variable itself. */
  Border(ConstraintP l,
         const DeltaRational& diff,
         bool areFixing,
         bool isUpperBound);

  bool ownBorder() const { return d_entry == nullptr; }
  bool isZero() const { return d_diff.isZero(); }
  const Rational& getCoefficient() const { return d_entry->getCoefficient(); }
  void output(std::ostream& out) const;

  ConstraintP d_bound;
  DeltaRational d_diff;
  bool d_areFixing;
  const Tableau::Entry* d_entry;
  bool d_upperbound;
};

/** The borders of one direction, made into a heap of nearest first. */
class BorderHeap
{
 public:
  explicit BorderHeap(int dir);

  void push_back(const Border& b);
  int direction() const { return d_dir; }
  int possibleFixes() const { return d_possibleFixes; }
  int numZeroes() const { return d_numZeroes; }
  void clear();
  bool empty() const { return d_heapSize == 0; }
  void make_heap();
  void dropNonZeroes();
  const Border& top() const { return d_vec.front(); }
  void pop_heap();
  size_t size() const { return d_heapSize; }
  /** The popped borders: from end() to the end of the array. */
  std::vector<Border>::const_iterator end() const
  {
    return d_vec.begin() + static_cast<std::ptrdiff_t>(d_heapSize);
  }
  std::vector<Border>::const_iterator popped_end() const { return d_vec.end(); }

 private:
  struct BorderHeapCmp
  {
    int d_nbDirection;
    bool operator()(const Border& a, const Border& b) const;
  };

  int d_dir;
  BorderHeapCmp d_cmp;
  std::vector<Border> d_vec;
  size_t d_heapSize;
  int d_possibleFixes;
  int d_numZeroes;
};

class LinearEqualityModule
{
 public:
  using UpdatePreferenceFunction =
      bool (LinearEqualityModule::*)(const UpdateInfo&, const UpdateInfo&) const;
  using VarPreferenceFunction =
      ArithVar (LinearEqualityModule::*)(ArithVar, ArithVar) const;

  LinearEqualityModule(StatisticsRegistry& sr,
                       ArithVariables& vars,
                       Tableau& t,
                       DenseMap<BoundsInfo>& boundTracking,
                       ArithVarCallBack& f);

  ArithVariables& getVariables() const { return d_variables; }
  Tableau& getTableau() const { return d_tableau; }

  // Assignment and basis.
  void updateUntracked(ArithVar x, const DeltaRational& v);
  void updateTracked(ArithVar x, const DeltaRational& v);
  void update(ArithVar x, const DeltaRational& v)
  {
    if (d_areTracking)
    {
      updateTracked(x, v);
    }
    else
    {
      updateUntracked(x, v);
    }
  }
  void updateMany(const DenseMap<DeltaRational>& many);
  void pivotAndUpdate(ArithVar b, ArithVar x, const DeltaRational& v);
  void forceNewBasis(const DenseSet& newBasis);
  void applySolution(const DenseSet& newBasis,
                     const DenseMap<DeltaRational>& newValues);
  void substitutePlusTimesConstant(ArithVar to,
                                   ArithVar from,
                                   const Rational& mult);
  void directlyAddToCoefficient(ArithVar row,
                                ArithVar col,
                                const Rational& mult);

  // Bound-count tracking.
  void startTrackingBoundCounts() { d_areTracking = true; }
  void stopTrackingBoundCounts() { d_areTracking = false; }
  bool areTracking() const { return d_areTracking; }
  void trackRowIndex(RowIndex ridx);
  void stopTrackingRowIndex(RowIndex ridx) { d_btracking.remove(ridx); }
  void includeBoundUpdate(ArithVar v, const BoundsInfo& prev);
  void trackingCoefficientChange(RowIndex ridx,
                                 ArithVar nb,
                                 int oldSgn,
                                 int currSgn);
  void trackingMultiplyRow(RowIndex ridx, int sgn);
  bool nonbasicsAtLowerBounds(ArithVar b) const;
  bool nonbasicsAtUpperBounds(ArithVar b) const;
  BoundCounts rowAtBounds(ArithVar basic) const
  {
    return d_btracking.get(d_tableau.basicToRowIndex(basic)).atBounds();
  }

  // Rows.
  DeltaRational computeRowValue(ArithVar x, bool useSafe) const;
  DeltaRational computeRowBound(RowIndex ridx, bool rowUb, ArithVar skip) const;
  BoundsInfo computeRowBoundInfo(RowIndex ridx, bool inQueue) const;
  /** A basic variable whose tracked row bound counts are stale, if any. */
  ArithVar basicWithStaleBoundCounts() const;
  /** A basic variable whose assignment is not its row's value, if any. */
  ArithVar basicOffItsRow() const;
  const Tableau::Entry* rowLacksBound(RowIndex ridx,
                                     bool upperBound,
                                     ArithVar skip) const;

  // Propagation and conflicts.
  void propagateRow(ConstraintCPVec& into,
                    RowIndex ridx,
                    bool rowUp,
                    ConstraintP c,
                    RationalVectorP farkas) const;
  void propagateBasicFromRow(NodeManager* nm, ConstraintP c, bool produceProofs);
  ConstraintP weakestExplanation(bool aboveUpper,
                                 DeltaRational& surplus,
                                 ArithVar v,
                                 const Rational& coeff,
                                 bool& anyWeakening,
                                 ArithVar basic) const;
  ConstraintCP minimallyWeakConflict(NodeManager* nm,
                                     bool aboveUpper,
                                     ArithVar basicVar,
                                     FarkasConflictBuilder& rc) const;

  // Update selection.
  UpdateInfo speculativeUpdate(ArithVar nb,
                               const Rational& focusCoeff,
                               UpdatePreferenceFunction pref);
  bool preferWitness(const UpdateInfo& u,
                     const UpdateInfo& v,
                     bool heuristic) const;
  bool preferWitnessHeuristic(const UpdateInfo& u, const UpdateInfo& v) const
  {
    return preferWitness(u, v, true);
  }
  bool preferWitnessBlands(const UpdateInfo& u, const UpdateInfo& v) const
  {
    return preferWitness(u, v, false);
  }
  bool preferFrozen(const UpdateInfo& u, const UpdateInfo& v) const;
  bool preferNeitherBound(const UpdateInfo& u, const UpdateInfo& v) const;
  bool constrainedMin(const UpdateInfo& u, const UpdateInfo& v) const;
  bool basicsAtBounds(const UpdateInfo& u) const;
  uint32_t updateProduct(const UpdateInfo& u) const;

  ArithVar minVarOrder(ArithVar x, ArithVar y) const;
  ArithVar minColLength(ArithVar x, ArithVar y) const;
  ArithVar minRowLength(ArithVar x, ArithVar y) const;
  ArithVar minBoundAndColLength(ArithVar x, ArithVar y) const;
  ArithVar minBy(const ArithVarVec& vec, VarPreferenceFunction pf) const;

  /** The entering variable for a basic variable that violates a bound. */
  ArithVar selectSlackUpperBound(ArithVar x, VarPreferenceFunction pf) const
  {
    return selectSlack(true, x, pf);
  }
  ArithVar selectSlackLowerBound(ArithVar x, VarPreferenceFunction pf) const
  {
    return selectSlack(false, x, pf);
  }
  ArithVar selectSlack(bool above, ArithVar x, VarPreferenceFunction pf) const;
  const Tableau::Entry* selectSlackEntry(ArithVar x, bool above) const;

 private:
  class TrackingCallback : public CoefficientChangeCallback
  {
   public:
    explicit TrackingCallback(LinearEqualityModule* le) : d_linEq(le) {}
    void update(RowIndex ridx, ArithVar nb, int32_t oldSgn, int32_t currSgn) override
    {
      d_linEq->trackingCoefficientChange(ridx, nb, oldSgn, currSgn);
    }
    void multiplyRow(RowIndex ridx, int32_t sgn) override
    {
      d_linEq->trackingMultiplyRow(ridx, sgn);
    }
    bool canUseRow(RowIndex ridx) const override;

   private:
    LinearEqualityModule* d_linEq;
  };

  bool accumulateBorder(const Tableau::Entry& entry, bool ub);
  bool willBeInConflictAfterPivot(const Tableau::Entry& entry,
                                  const DeltaRational& nbDiff,
                                  bool bToUB) const;
  UpdateInfo mkConflictUpdate(const Tableau::Entry& entry, bool ub) const;
  void handleBorders(UpdateInfo& selectedUpdate,
                     ArithVar nb,
                     const Rational& focusCoeff,
                     BorderHeap& heap,
                     int minimumFixes,
                     UpdatePreferenceFunction pref);
  void pop_block(BorderHeap& heap, int& brokenInBlock, int& fixesRemaining, int& negErrorChange);
  Rational updateCoefficient(std::vector<Border>::const_iterator startBlock,
                             std::vector<Border>::const_iterator endBlock);
  void clearSpeculative();

  ArithVariables& d_variables;
  Tableau& d_tableau;
  ArithVarCallBack& d_basicVariableUpdates;

  BorderHeap d_increasing;
  BorderHeap d_decreasing;
  std::optional<DeltaRational> d_upperBoundDifference;
  std::optional<DeltaRational> d_lowerBoundDifference;

  Rational d_one;
  Rational d_negOne;

  DenseMap<BoundsInfo>& d_btracking;
  bool d_areTracking;
  TrackingCallback d_trackCallback;

  struct Statistics
  {
    explicit Statistics(StatisticsRegistry& sr);
    IntStat d_statPivots;
    IntStat d_statUpdates;
    TimerStat d_pivotTime;
    TimerStat d_adjTime;
    IntStat d_weakeningAttempts;
    IntStat d_weakeningSuccesses;
    IntStat d_weakenings;
    TimerStat d_weakenTime;
    TimerStat d_forceTime;
  };
  mutable Statistics d_statistics;
};

/** Brings the tracked row counts up to date after a bound change. */
class UpdateTrackingCallback : public BoundUpdateCallback
{
 public:
  explicit UpdateTrackingCallback(LinearEqualityModule* mod) : d_mod(mod) {}
  void operator()(ArithVar v, const BoundsInfo& bi) override
  {
    d_mod->includeBoundUpdate(v, bi);
  }

 private:
  LinearEqualityModule* d_mod;
};

}  // namespace theory::arith::linear
}  // namespace tovra::internal

#endif
