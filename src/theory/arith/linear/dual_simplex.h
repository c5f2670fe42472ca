// The default simplex procedure: repairs one violated bound at a time by
// pivoting the top error variable with an entering variable that moves it
// towards its bound, under a heuristic rule for a short while and then
// under the variable order, checking for conflicts after every pivot.
#ifndef TOVRA__THEORY__ARITH__LINEAR__DUAL_SIMPLEX_H
#define TOVRA__THEORY__ARITH__LINEAR__DUAL_SIMPLEX_H

#include "theory/arith/linear/simplex.h"
#include "util/statistics_stats.h"

namespace tovra::internal::theory::arith::linear {

class DualSimplexDecisionProcedure : public SimplexDecisionProcedure
{
 public:
  DualSimplexDecisionProcedure(Env& env,
                               LinearEqualityModule& linEq,
                               ErrorSet& errors,
                               RaiseConflict conflictChannel,
                               TempVarMalloc tvmalloc);
  ~DualSimplexDecisionProcedure() override;

  Result::Status findModel(bool exactResult) override;

 private:
  Result::Status dualFindModel(bool exactResult);
  /** True when a conflict was found. */
  bool searchForFeasibleSolution(uint32_t maxIterations);

  DenseMultiset d_pivotsInRound;

  struct Statistics
  {
    Statistics(StatisticsRegistry& sr, uint32_t& pivots);
    IntStat d_statUpdateConflicts;
    TimerStat d_processSignalsTime;
    IntStat d_simplexConflicts;
    IntStat d_recentViolationCatches;
    TimerStat d_searchTime;
    ReferenceStat<uint32_t> d_finalCheckPivotCounter;
  } d_statistics;
};

}  // namespace tovra::internal::theory::arith::linear

#endif
