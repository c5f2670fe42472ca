#include "theory/arith/linear/dual_simplex.h"

#include "options/options.h"
#include "util/fatal_stream.h"
#include "util/resource_manager.h"
#include "util/statistics_registry.h"

namespace tovra::internal::theory::arith::linear {

using options::ErrorSelectionRule;

DualSimplexDecisionProcedure::Statistics::Statistics(StatisticsRegistry& sr,
                                                     uint32_t& pivots)
    : d_statUpdateConflicts(
        sr.registerInt("theory::arith::dual::UpdateConflicts", true)),
      d_processSignalsTime(
          sr.registerTimer("theory::arith::dual::findConflictOnTheQueueTime", true)),
      d_simplexConflicts(
          sr.registerInt("theory::arith::dual::simplexConflicts", true)),
      d_recentViolationCatches(
          sr.registerInt("theory::arith::dual::recentViolationCatches", true)),
      d_searchTime(sr.registerTimer("theory::arith::dual::searchTime", true)),
      d_finalCheckPivotCounter(sr.registerStat<ReferenceStat<uint32_t>>(
          "theory::arith::dual::lastPivots", true))
{
  d_finalCheckPivotCounter.set(pivots);
}

DualSimplexDecisionProcedure::DualSimplexDecisionProcedure(
    Env& env,
    LinearEqualityModule& linEq,
    ErrorSet& errors,
    RaiseConflict conflictChannel,
    TempVarMalloc tvmalloc)
    : SimplexDecisionProcedure(env, linEq, errors, conflictChannel, tvmalloc),
      d_statistics(statisticsRegistry(), d_pivots)
{
}

DualSimplexDecisionProcedure::~DualSimplexDecisionProcedure()
{
  d_statistics.d_finalCheckPivotCounter.commit();
}

Result::Status DualSimplexDecisionProcedure::findModel(bool exactResult)
{
  return dualFindModel(exactResult);
}

Result::Status DualSimplexDecisionProcedure::dualFindModel(bool exactResult)
{
  d_pivots = 0;
  if (d_errorSet.errorEmpty() && !d_errorSet.moreSignals())
  {
    return Result::SAT;
  }
  d_errorSet.reduceToSignals();
  d_errorSet.setSelectionRule(ErrorSelectionRule::Varord);
  if (standardProcessSignals(d_statistics.d_processSignalsTime,
                             d_statistics.d_recentViolationCatches))
  {
    d_conflictVariables.removeAll();
    return Result::UNSAT;
  }
  if (d_errorSet.errorEmpty())
  {
    return Result::SAT;
  }
  Result::Status result = Result::UNKNOWN;
  int64_t heuristic = options().arith.heuristicPivots;
  uint32_t numPivots = heuristic < 0 ? d_variableCount + 1
                                     : static_cast<uint32_t>(heuristic);
  bool decided = false;
  if (numPivots > 0)
  {
    d_errorSet.setSelectionRule(d_selectionRule);
    if (searchForFeasibleSolution(numPivots))
    {
      result = Result::UNSAT;
      decided = true;
    }
  }
  if (!decided)
  {
    if (d_errorSet.errorEmpty())
    {
      result = Result::SAT;
    }
    else if (exactResult || d_varOrderPivotLimit < 0)
    {
      // A check period of 0 would make rounds without a pivot, forever.
      uint64_t period = options().arith.simplexCheckPeriod;
      uint32_t checkPeriod =
          period == 0 ? 1 : static_cast<uint32_t>(period);
      d_errorSet.setSelectionRule(ErrorSelectionRule::Varord);
      result = Result::SAT;
      while (!d_errorSet.errorEmpty())
      {
        if (searchForFeasibleSolution(checkPeriod))
        {
          result = Result::UNSAT;
          break;
        }
        // A time limit ends the search undecided (it also stops a round).
        if (resourceManager()->outOfTime())
        {
          result = Result::UNKNOWN;
          break;
        }
      }
    }
    else if (d_varOrderPivotLimit == 0)
    {
      result = Result::UNKNOWN;
    }
    else
    {
      d_errorSet.setSelectionRule(ErrorSelectionRule::Varord);
      if (searchForFeasibleSolution(
              static_cast<uint32_t>(d_varOrderPivotLimit)))
      {
        result = Result::UNSAT;
      }
      else
      {
        result = d_errorSet.errorEmpty() ? Result::SAT : Result::UNKNOWN;
      }
    }
  }
  d_pivotsInRound.removeAll();
  d_conflictVariables.removeAll();
  return result;
}

bool DualSimplexDecisionProcedure::searchForFeasibleSolution(
    uint32_t remainingIterations)
{
  CodeTimer codeTimer(d_statistics.d_searchTime);
  uint64_t threshold = options().arith.pivotThreshold;
  while (remainingIterations > 0 && !d_errorSet.focusEmpty()
         && !resourceManager()->outOfTime())
  {
    ArithVar x_i = d_errorSet.topFocusVariable();
    if (x_i == ARITHVAR_SENTINEL)
    {
      return false;
    }
    LinearEqualityModule::VarPreferenceFunction pf;
    if (d_pivotsInRound.count(x_i) < threshold)
    {
      d_pivotsInRound.add(x_i);
      pf = &LinearEqualityModule::minBoundAndColLength;
    }
    else
    {
      pf = &LinearEqualityModule::minVarOrder;
    }
    ArithVar x_j;
    if (d_variables.strictlyBelowLowerBound(x_i))
    {
      x_j = d_linearEquality.selectSlackLowerBound(x_i, pf);
      if (x_j == ARITHVAR_SENTINEL)
      {
        Unreachable();
      }
      d_linearEquality.pivotAndUpdate(x_i, x_j, d_variables.getLowerBound(x_i));
    }
    else
    {
      x_j = d_linearEquality.selectSlackUpperBound(x_i, pf);
      if (x_j == ARITHVAR_SENTINEL)
      {
        Unreachable();
      }
      d_linearEquality.pivotAndUpdate(x_i, x_j, d_variables.getUpperBound(x_i));
    }
    bool conflict = standardProcessSignals(d_statistics.d_processSignalsTime,
                                           d_statistics.d_recentViolationCatches);
    ++d_pivots;
    --remainingIterations;
    if (conflict)
    {
      return true;
    }
  }
  return false;
}

}  // namespace tovra::internal::theory::arith::linear
