#include "theory/arith/linear/fc_simplex.h"

#include <algorithm>

#include "options/options.h"
#include "theory/arith/linear/constraint.h"
#include "util/fatal_stream.h"
#include "util/resource_manager.h"
#include "util/statistics_registry.h"

namespace tovra::internal::theory::arith::linear {

using options::ErrorSelectionRule;

bool CompPenaltyColLength::operator()(const Cand& x, const Cand& y) const
{
  if (x.d_penalty == y.d_penalty || !d_havePenalties)
  {
    return x.d_nb == d_mod->minBoundAndColLength(x.d_nb, y.d_nb);
  }
  return x.d_penalty < y.d_penalty;
}

FCSimplexDecisionProcedure::Statistics::Statistics(StatisticsRegistry& sr,
                                                   const std::string& name,
                                                   uint32_t& pivots)
    : d_initialSignalsTime(sr.registerTimer(name + "initialProcessTime", true)),
      d_initialConflicts(sr.registerInt(name + "UpdateConflicts", true)),
      d_fcFoundUnsat(sr.registerInt(name + "FoundUnsat", true)),
      d_fcFoundSat(sr.registerInt(name + "FoundSat", true)),
      d_fcMissed(sr.registerInt(name + "Missed", true)),
      d_fcTimer(sr.registerTimer(name + "Timer", true)),
      d_fcFocusConstructionTimer(sr.registerTimer(name + "Construction", true)),
      d_selectUpdateForDualLike(
          sr.registerTimer(name + "selectUpdateForDualLike", true)),
      d_selectUpdateForPrimal(
          sr.registerTimer(name + "selectUpdateForPrimal", true)),
      d_finalCheckPivotCounter(
          sr.registerStat<ReferenceStat<uint32_t>>(name + "lastPivots", true))
{
  d_finalCheckPivotCounter.set(pivots);
}

FCSimplexDecisionProcedure::FCSimplexDecisionProcedure(
    Env& env,
    LinearEqualityModule& linEq,
    ErrorSet& errors,
    RaiseConflict conflictChannel,
    TempVarMalloc tvmalloc)
    : SimplexDecisionProcedure(env, linEq, errors, conflictChannel, tvmalloc),
      d_focusSize(0),
      d_focusErrorVar(ARITHVAR_SENTINEL),
      d_statistics(statisticsRegistry(), "theory::arith::FC::", d_pivots)
{
}

FCSimplexDecisionProcedure::~FCSimplexDecisionProcedure()
{
  d_statistics.d_finalCheckPivotCounter.commit();
}

Result::Status FCSimplexDecisionProcedure::findModel(bool exactResult)
{
  d_pivots = 0;
  if (d_errorSet.errorEmpty() && !d_errorSet.moreSignals())
  {
    return Result::SAT;
  }
  d_errorSet.reduceToSignals();
  d_errorSet.setSelectionRule(ErrorSelectionRule::Sum);
  bool conflict = standardProcessSignals(d_statistics.d_initialSignalsTime,
                                         d_statistics.d_initialConflicts);
  d_focusSize = static_cast<uint32_t>(d_errorSet.focusSize());
  if (conflict)
  {
    d_conflictVariables.removeAll();
    return Result::UNSAT;
  }
  if (d_errorSet.errorEmpty())
  {
    return Result::SAT;
  }
  d_prevWitnessImprovement = HeuristicDegenerate;
  d_witnessImprovementInARow = 0;
  d_pivotBudget = (d_varOrderPivotLimit < 0 || exactResult)
                      ? -1
                      : static_cast<int32_t>(d_varOrderPivotLimit);
  Result::Status result = dualLike();
  if (result == Result::UNSAT)
  {
    ++d_statistics.d_fcFoundUnsat;
  }
  else if (d_errorSet.errorEmpty())
  {
    ++d_statistics.d_fcFoundSat;
    result = Result::SAT;
  }
  else
  {
    ++d_statistics.d_fcMissed;
    result = Result::UNKNOWN;
  }
  d_conflictVariables.removeAll();
  return result;
}

void FCSimplexDecisionProcedure::tearDownFocusFunction()
{
  if (d_focusErrorVar != ARITHVAR_SENTINEL)
  {
    tearDownInfeasiblityFunction(d_statistics.d_fcFocusConstructionTimer,
                                 d_focusErrorVar);
    d_focusErrorVar = ARITHVAR_SENTINEL;
  }
}

void FCSimplexDecisionProcedure::rebuildFocusFunction()
{
  tearDownFocusFunction();
  d_focusErrorVar =
      constructInfeasiblityFunction(d_statistics.d_fcFocusConstructionTimer);
}

Result::Status FCSimplexDecisionProcedure::dualLike()
{
  CodeTimer timer(d_statistics.d_fcTimer);
  d_penalties.removeAll();
  d_focusErrorVar =
      constructInfeasiblityFunction(d_statistics.d_fcFocusConstructionTimer);
  // A time limit ends the search undecided.
  while (d_pivotBudget != 0 && d_errorCount != 0 && d_conflictVariables.empty()
         && !resourceManager()->outOfTime())
  {
    if (d_focusSize == 0)
    {
      d_errorSet.blur();
      d_focusSize = static_cast<uint32_t>(d_errorSet.focusSize());
      rebuildFocusFunction();
    }
    if (d_focusSize == 1)
    {
      primalImproveError(d_errorSet.topFocusVariable());
    }
    else
    {
      ArithVar e = d_errorSet.topFocusVariable();
      if (d_errorSet.sumMetric(e) <= 1)
      {
        dualLikeImproveError(e);
      }
      else
      {
        selectFocusImproving();
      }
    }
  }
  tearDownFocusFunction();
  if (!d_conflictVariables.empty())
  {
    return Result::UNSAT;
  }
  return d_errorSet.errorEmpty() ? Result::SAT : Result::UNKNOWN;
}

WitnessImprovement FCSimplexDecisionProcedure::primalImproveError(
    ArithVar errorVar)
{
  bool useBlands = degeneratePivotsInARow() >= 100;
  UpdateInfo selected;
  {
    CodeTimer timer(d_statistics.d_selectUpdateForPrimal);
    selected = selectPrimalUpdate(
        errorVar,
        useBlands ? &LinearEqualityModule::preferWitnessBlands
                  : &LinearEqualityModule::preferWitnessHeuristic);
  }
  if (selected.uninitialized())
  {
    // A lone error without a candidate update is normally a conflict that
    // the signals already reported; otherwise stop instead of looping.
    if (checkBasicForConflict(errorVar))
    {
      reportConflict(errorVar);
    }
    else
    {
      d_pivotBudget = 0;
    }
    return FocusShrank;
  }
  WitnessImprovement w = selected.getWitness(useBlands);
  adjustFocusAndError(updateAndSignal(selected));
  logPivot(w);
  return w;
}

WitnessImprovement FCSimplexDecisionProcedure::dualLikeImproveError(
    ArithVar errorVar)
{
  UpdateInfo selected;
  {
    CodeTimer timer(d_statistics.d_selectUpdateForDualLike);
    selected = selectPrimalUpdate(
        errorVar, &LinearEqualityModule::preferWitnessHeuristic);
  }
  if (selected.uninitialized())
  {
    return focusUsingSignDisagreements(errorVar);
  }
  d_sgnDisagreements.clear();
  if (selected.focusDirectionIsKnown() && selected.focusDirection() == 0
      && d_prevWitnessImprovement == HeuristicDegenerate
      && d_witnessImprovementInARow >= 6)
  {
    return focusDownToJust(errorVar);
  }
  WitnessImprovement w = selected.getWitness(false);
  adjustFocusAndError(updateAndSignal(selected));
  logPivot(w);
  return w;
}

WitnessImprovement FCSimplexDecisionProcedure::selectFocusImproving()
{
  UpdateInfo selected = selectPrimalUpdate(
      d_focusErrorVar, &LinearEqualityModule::preferWitnessHeuristic);
  if (selected.uninitialized())
  {
    return focusDownToLastHalf();
  }
  WitnessImprovement w = selected.getWitness(false);
  if ((w == Degenerate || w == BlandsDegenerate || w == HeuristicDegenerate)
      && d_prevWitnessImprovement == HeuristicDegenerate
      && d_witnessImprovementInARow >= 6)
  {
    return focusDownToLastHalf();
  }
  adjustFocusAndError(updateAndSignal(selected));
  logPivot(w);
  return w;
}

WitnessImprovement FCSimplexDecisionProcedure::focusUsingSignDisagreements(
    ArithVar basic)
{
  if (d_sgnDisagreements.empty())
  {
    // Every candidate was rejected for another reason: narrow to basic.
    return focusDownToJust(basic);
  }
  ArithVar nb =
      d_linearEquality.minBy(d_sgnDisagreements, &LinearEqualityModule::minColLength);
  const Tableau::Entry& e_evar_nb =
      d_tableau.findEntry(d_tableau.basicToRowIndex(basic), nb);
  int oppositeSgn = -(e_evar_nb.getCoefficient().sgn());
  ArithVarVec dropped;
  for (auto i = d_tableau.getColumn(nb).begin(); !i.atEnd(); ++i)
  {
    ArithVar curr = d_tableau.rowIndexToBasic(i->getRowIndex());
    if (d_errorSet.inFocus(curr)
        && d_errorSet.getSgn(curr) * i->getCoefficient().sgn() == oppositeSgn)
    {
      dropped.push_back(curr);
    }
  }
  d_sgnDisagreements.clear();
  if (dropped.empty())
  {
    return focusDownToJust(basic);
  }
  return adjustFocusShrank(dropped);
}

WitnessImprovement FCSimplexDecisionProcedure::focusDownToLastHalf()
{
  uint32_t half = d_focusSize / 2;
  ArithVarVec buf;
  uint32_t pos = 0;
  for (auto i = d_errorSet.focusBegin(); i != d_errorSet.focusEnd(); ++i, ++pos)
  {
    if (pos >= half)
    {
      buf.push_back(*i);
    }
  }
  return adjustFocusShrank(buf);
}

WitnessImprovement FCSimplexDecisionProcedure::focusDownToJust(ArithVar v)
{
  d_errorSet.focusDownToJust(v);
  d_focusSize = 1;
  rebuildFocusFunction();
  return FocusShrank;
}

WitnessImprovement FCSimplexDecisionProcedure::adjustFocusShrank(
    const ArithVarVec& dropped)
{
  CodeTimer timer(d_statistics.d_fcFocusConstructionTimer);
  uint32_t newFocusSize = d_focusSize - static_cast<uint32_t>(dropped.size());
  if (d_focusSize < 2 * newFocusSize)
  {
    shrinkInfeasFunc(
        d_statistics.d_fcFocusConstructionTimer, d_focusErrorVar, dropped);
    for (ArithVar v : dropped)
    {
      d_errorSet.dropFromFocus(v);
    }
  }
  else
  {
    for (ArithVar v : dropped)
    {
      d_errorSet.dropFromFocus(v);
    }
    rebuildFocusFunction();
  }
  d_focusSize = newFocusSize;
  return FocusShrank;
}

void FCSimplexDecisionProcedure::loadFocusSigns()
{
  for (auto i = d_tableau.getRowOf(d_focusErrorVar).begin(); !i.atEnd(); ++i)
  {
    d_focusCoefficients.set(i->getColVar(), &i->getCoefficient());
  }
}

void FCSimplexDecisionProcedure::unloadFocusSigns()
{
  d_focusCoefficients.removeAll();
}

const Rational& FCSimplexDecisionProcedure::focusCoefficient(ArithVar nb) const
{
  return d_focusCoefficients.contains(nb) ? *d_focusCoefficients.get(nb)
                                          : d_zero;
}

UpdateInfo FCSimplexDecisionProcedure::selectPrimalUpdate(
    ArithVar basic, LinearEqualityModule::UpdatePreferenceFunction pref)
{
  UpdateInfo selected;
  bool isFocus = basic == d_focusErrorVar;
  int basicDir = isFocus ? 1 : d_errorSet.getSgn(basic);
  bool trackDisagreements = !isFocus && d_focusSize > 1;
  if (!isFocus)
  {
    loadFocusSigns();
  }
  d_penalties.removeOneOfEverything();
  std::vector<Cand> candidates;
  for (auto i = d_tableau.getRowOf(basic).begin(); !i.atEnd(); ++i)
  {
    ArithVar nb = i->getColVar();
    if (nb == basic)
    {
      continue;
    }
    const Rational& coeff = i->getCoefficient();
    int sgn = basicDir * coeff.sgn();
    bool candidate = (sgn > 0 && d_variables.strictlyBelowUpperBound(nb))
                     || (sgn < 0 && d_variables.strictlyAboveLowerBound(nb));
    if (!candidate)
    {
      continue;
    }
    uint32_t penalty = d_penalties.count(nb);
    if (isFocus)
    {
      candidates.emplace_back(nb, penalty, sgn, &coeff);
      continue;
    }
    const Rational& focusC = focusCoefficient(nb);
    if (trackDisagreements && focusC.sgn() != sgn)
    {
      d_sgnDisagreements.push_back(nb);
    }
    else
    {
      candidates.emplace_back(nb, penalty, sgn, &focusC);
    }
  }
  CompPenaltyColLength colCmp(&d_linearEquality, options().arith.fcPenalties);
  std::make_heap(candidates.begin(), candidates.end(), colCmp);
  uint32_t checks = 0;
  while (!candidates.empty() && (d_pivots == 0 || checks < 4))
  {
    std::pop_heap(candidates.begin(), candidates.end(), colCmp);
    Cand cand = candidates.back();
    candidates.pop_back();
    ArithVar curr = cand.d_nb;
    bool useBlands = d_leavingCountSinceImprovement.contains(curr)
                     && d_leavingCountSinceImprovement.get(curr) > 9;
    UpdateInfo currProposal = d_linearEquality.speculativeUpdate(
        curr,
        *cand.d_coeff,
        useBlands ? &LinearEqualityModule::preferWitnessBlands
                  : &LinearEqualityModule::preferWitnessHeuristic);
    if (checks > 0)
    {
      ++checks;
    }
    if (!selected.uninitialized()
        && !(d_linearEquality.*pref)(selected, currProposal))
    {
      continue;
    }
    selected = currProposal;
    WitnessImprovement w = selected.getWitness(false);
    if (w > FocusShrank)
    {
      while (d_penalties.count(curr) < 4)
      {
        d_penalties.add(curr);
      }
      continue;
    }
    while (d_penalties.contains(curr))
    {
      d_penalties.removeOnce(curr);
    }
    if (w == ConflictFound)
    {
      break;
    }
    if (w == ErrorDropped)
    {
      if (d_pivots != 0)
      {
        break;
      }
      if (static_cast<int>(d_errorCount) + selected.errorsChange() == 0)
      {
        break;
      }
    }
    else if (w == FocusImproved)
    {
      checks = 1;
    }
  }
  if (!isFocus)
  {
    unloadFocusSigns();
  }
  return selected;
}

void FCSimplexDecisionProcedure::adjustFocusAndError(
    const std::vector<ArithVarIntPair>& focusChanges)
{
  uint32_t newErrorSize = static_cast<uint32_t>(d_errorSet.errorSize());
  uint32_t newFocusSize = static_cast<uint32_t>(d_errorSet.focusSize());
  if (newFocusSize == 0 || !d_conflictVariables.empty())
  {
    tearDownFocusFunction();
  }
  else if (2 * newFocusSize < d_focusSize)
  {
    rebuildFocusFunction();
  }
  else
  {
    adjustInfeasFunc(
        d_statistics.d_fcFocusConstructionTimer, d_focusErrorVar, focusChanges);
  }
  d_errorCount = newErrorSize;
  d_focusSize = newFocusSize;
}

}  // namespace tovra::internal::theory::arith::linear
