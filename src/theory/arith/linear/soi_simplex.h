// The sum-of-infeasibilities simplex procedure: improves one infeasibility
// function over the focus update by update; when no entering variable can
// improve it, the focused rows are infeasible together, and small
// infeasible subsets of them (found greedily or by a quick-explain search)
// are raised as Farkas conflicts.
#ifndef TOVRA__THEORY__ARITH__LINEAR__SOI_SIMPLEX_H
#define TOVRA__THEORY__ARITH__LINEAR__SOI_SIMPLEX_H

#include <vector>

#include "theory/arith/linear/fc_simplex.h"
#include "theory/arith/linear/simplex.h"
#include "theory/arith/linear/update_info.h"
#include "util/statistics_stats.h"

namespace tovra::internal::theory::arith::linear {

class SumOfInfeasibilitiesSPD : public SimplexDecisionProcedure
{
 public:
  SumOfInfeasibilitiesSPD(Env& env,
                          LinearEqualityModule& linEq,
                          ErrorSet& errors,
                          RaiseConflict conflictChannel,
                          TempVarMalloc tvmalloc);
  ~SumOfInfeasibilitiesSPD() override;

  Result::Status findModel(bool exactResult) override;

 private:
  Result::Status sumOfInfeasibilities();
  WitnessImprovement soiRound();
  UpdateInfo selectUpdate(LinearEqualityModule::UpdatePreferenceFunction upf);
  void adjustFocusAndError(const std::vector<ArithVarIntPair>& focusChanges);
  void SOIConflict();
  /** True when a conflict was raised for the subset. */
  bool generateSOIConflict(const ArithVarVec& subset);
  std::vector<ArithVarVec> greedyConflictSubsets();
  void quickExplain();
  uint32_t quickExplainRec(uint32_t cEnd, uint32_t uEnd);
  /** Whether no entry of the function's row can still improve it. */
  bool cannotImprove(ArithVar inf) const;

  ArithVar d_soiVar;
  DenseSet d_qeInSoi;
  DenseSet d_qeInUAndNotInSoi;
  ArithVarVec d_qeConflict;
  ArithVarVec d_qeGreedyOrder;
  sgn_table d_qeSgns;

  struct Statistics
  {
    Statistics(StatisticsRegistry& sr, const std::string& name, uint32_t& pivots);
    TimerStat d_initialSignalsTime;
    IntStat d_initialConflicts;
    IntStat d_soiFoundUnsat;
    IntStat d_soiFoundSat;
    IntStat d_soiMissed;
    IntStat d_soiConflicts;
    IntStat d_hasToBeMinimal;
    IntStat d_maybeNotMinimal;
    TimerStat d_soiTimer;
    TimerStat d_soiFocusConstructionTimer;
    TimerStat d_soiConflictMinimization;
    TimerStat d_selectUpdateForSOI;
    ReferenceStat<uint32_t> d_finalCheckPivotCounter;
  } d_statistics;
};

}  // namespace tovra::internal::theory::arith::linear

#endif
