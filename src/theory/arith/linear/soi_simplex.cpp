#include "theory/arith/linear/soi_simplex.h"

#include <algorithm>

#include "options/options.h"
#include "theory/arith/linear/constraint.h"
#include "util/fatal_stream.h"
#include "util/resource_manager.h"
#include "util/statistics_registry.h"

namespace tovra::internal::theory::arith::linear {

using options::ErrorSelectionRule;

SumOfInfeasibilitiesSPD::Statistics::Statistics(StatisticsRegistry& sr,
                                                const std::string& name,
                                                uint32_t& pivots)
    : d_initialSignalsTime(sr.registerTimer(name + "initialProcessTime", true)),
      d_initialConflicts(sr.registerInt(name + "UpdateConflicts", true)),
      d_soiFoundUnsat(sr.registerInt(name + "FoundUnsat", true)),
      d_soiFoundSat(sr.registerInt(name + "FoundSat", true)),
      d_soiMissed(sr.registerInt(name + "Missed", true)),
      d_soiConflicts(sr.registerInt(name + "ConfMin::num", true)),
      d_hasToBeMinimal(sr.registerInt(name + "HasToBeMin", true)),
      d_maybeNotMinimal(sr.registerInt(name + "MaybeNotMin", true)),
      d_soiTimer(sr.registerTimer(name + "Time", true)),
      d_soiFocusConstructionTimer(sr.registerTimer(name + "Construction", true)),
      d_soiConflictMinimization(
          sr.registerTimer(name + "Conflict::Minimization", true)),
      d_selectUpdateForSOI(sr.registerTimer(name + "selectSOI", true)),
      d_finalCheckPivotCounter(
          sr.registerStat<ReferenceStat<uint32_t>>(name + "lastPivots", true))
{
  d_finalCheckPivotCounter.set(pivots);
}

SumOfInfeasibilitiesSPD::SumOfInfeasibilitiesSPD(Env& env,
                                                 LinearEqualityModule& linEq,
                                                 ErrorSet& errors,
                                                 RaiseConflict conflictChannel,
                                                 TempVarMalloc tvmalloc)
    : SimplexDecisionProcedure(env, linEq, errors, conflictChannel, tvmalloc),
      d_soiVar(ARITHVAR_SENTINEL),
      d_statistics(statisticsRegistry(), "theory::arith::SOI", d_pivots)
{
}

SumOfInfeasibilitiesSPD::~SumOfInfeasibilitiesSPD()
{
  d_statistics.d_finalCheckPivotCounter.commit();
}

Result::Status SumOfInfeasibilitiesSPD::findModel(bool exactResult)
{
  d_pivots = 0;
  if (d_errorSet.errorEmpty() && !d_errorSet.moreSignals())
  {
    return Result::SAT;
  }
  d_errorSet.reduceToSignals();
  d_errorSet.setSelectionRule(ErrorSelectionRule::Sum);
  if (standardProcessSignals(d_statistics.d_initialSignalsTime,
                             d_statistics.d_initialConflicts))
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
  Result::Status result = sumOfInfeasibilities();
  if (result == Result::UNSAT)
  {
    ++d_statistics.d_soiFoundUnsat;
  }
  else if (d_errorSet.errorEmpty())
  {
    ++d_statistics.d_soiFoundSat;
    result = Result::SAT;
  }
  else
  {
    ++d_statistics.d_soiMissed;
    result = Result::UNKNOWN;
  }
  d_conflictVariables.removeAll();
  return result;
}

Result::Status SumOfInfeasibilitiesSPD::sumOfInfeasibilities()
{
  CodeTimer timer(d_statistics.d_soiTimer);
  d_soiVar =
      constructInfeasiblityFunction(d_statistics.d_soiFocusConstructionTimer);
  // A time limit ends the search undecided.
  while (d_pivotBudget != 0 && d_errorCount != 0 && d_conflictVariables.empty()
         && !resourceManager()->outOfTime())
  {
    soiRound();
  }
  if (d_soiVar != ARITHVAR_SENTINEL)
  {
    tearDownInfeasiblityFunction(d_statistics.d_soiFocusConstructionTimer,
                                 d_soiVar);
    d_soiVar = ARITHVAR_SENTINEL;
  }
  if (!d_conflictVariables.empty())
  {
    return Result::UNSAT;
  }
  return d_errorSet.errorEmpty() ? Result::SAT : Result::UNKNOWN;
}

WitnessImprovement SumOfInfeasibilitiesSPD::soiRound()
{
  bool useBlands = degeneratePivotsInARow() >= 100;
  UpdateInfo selected =
      selectUpdate(useBlands ? &LinearEqualityModule::preferWitnessBlands
                             : &LinearEqualityModule::preferWitnessHeuristic);
  if (selected.uninitialized())
  {
    SOIConflict();
    return ConflictFound;
  }
  WitnessImprovement w = selected.getWitness(false);
  adjustFocusAndError(updateAndSignal(selected));
  logPivot(w);
  return w;
}

UpdateInfo SumOfInfeasibilitiesSPD::selectUpdate(
    LinearEqualityModule::UpdatePreferenceFunction pref)
{
  UpdateInfo selected;
  std::vector<Cand> candidates;
  for (auto i = d_tableau.getRowOf(d_soiVar).begin(); !i.atEnd(); ++i)
  {
    ArithVar v = i->getColVar();
    if (v == d_soiVar)
    {
      continue;
    }
    int sgn = i->getCoefficient().sgn();
    bool candidate = (sgn > 0 && d_variables.strictlyBelowUpperBound(v))
                     || (sgn < 0 && d_variables.strictlyAboveLowerBound(v));
    if (candidate)
    {
      candidates.emplace_back(v, 0, sgn, &i->getCoefficient());
    }
  }
  CompPenaltyColLength colCmp(&d_linearEquality, options().arith.fcPenalties);
  std::make_heap(candidates.begin(), candidates.end(), colCmp);
  uint32_t checks = 0;
  uint32_t n = d_pivots;
  while (!candidates.empty() && (n < 3 || checks <= n / 5))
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
    if (w == ConflictFound)
    {
      break;
    }
    if (w == FocusImproved)
    {
      checks = 1;
    }
  }
  return selected;
}

void SumOfInfeasibilitiesSPD::adjustFocusAndError(
    const std::vector<ArithVarIntPair>& focusChanges)
{
  adjustInfeasFunc(
      d_statistics.d_soiFocusConstructionTimer, d_soiVar, focusChanges);
  d_errorCount = static_cast<uint32_t>(d_errorSet.errorSize());
}

bool SumOfInfeasibilitiesSPD::cannotImprove(ArithVar inf) const
{
  return d_linearEquality.selectSlackEntry(inf, false) == nullptr;
}

void SumOfInfeasibilitiesSPD::SOIConflict()
{
  tearDownInfeasiblityFunction(d_statistics.d_soiConflictMinimization, d_soiVar);
  d_soiVar = ARITHVAR_SENTINEL;
  bool raised = false;
  if (options().arith.soiQe)
  {
    quickExplain();
    raised = generateSOIConflict(d_qeConflict);
  }
  else
  {
    for (const ArithVarVec& subset : greedyConflictSubsets())
    {
      raised = generateSOIConflict(subset) || raised;
    }
  }
  ArithVarVec focus;
  d_errorSet.pushFocusInto(focus);
  if (!raised)
  {
    // No subset fired: the whole focus is infeasible together.
    generateSOIConflict(focus);
  }
  d_soiVar = constructInfeasiblityFunction(
      d_statistics.d_soiConflictMinimization, focus);
  d_conflictVariables.add(d_soiVar);
}

bool SumOfInfeasibilitiesSPD::generateSOIConflict(const ArithVarVec& subset)
{
  d_soiVar = constructInfeasiblityFunction(
      d_statistics.d_soiConflictMinimization, subset);
  bool success = false;
  if (cannotImprove(d_soiVar))
  {
    for (ArithVar e : subset)
    {
      ConstraintP violated = d_errorSet.getViolated(e);
      Rational coeff = d_errorSet.getSgn(e) > 0 ? d_minusOne : d_one;
      d_conflictBuilder->addConstraint(violated, coeff);
      if (!d_conflictBuilder->consequentIsSet()
          && !violated->getNegation()->hasProof())
      {
        d_conflictBuilder->makeLastConsequent();
      }
    }
    if (d_conflictBuilder->consequentIsSet())
    {
      for (auto i = d_tableau.getRowOf(d_soiVar).begin(); !i.atEnd(); ++i)
      {
        ArithVar v = i->getColVar();
        if (v == d_soiVar)
        {
          continue;
        }
        const Rational& coeff = i->getCoefficient();
        ConstraintP c = coeff.sgn() > 0 ? d_variables.getUpperBoundConstraint(v)
                                        : d_variables.getLowerBoundConstraint(v);
        d_conflictBuilder->addConstraint(c, coeff);
      }
      ConstraintCP conflicted = d_conflictBuilder->commitConflict(nodeManager());
      d_conflictRaiser.raiseConflict(conflicted,
                                     InferenceId::ARITH_CONF_SOI_SIMPLEX);
      success = true;
    }
    else
    {
      d_conflictBuilder->reset();
    }
  }
  tearDownInfeasiblityFunction(d_statistics.d_soiConflictMinimization, d_soiVar);
  d_soiVar = ARITHVAR_SENTINEL;
  return success;
}

std::vector<ArithVarVec> SumOfInfeasibilitiesSPD::greedyConflictSubsets()
{
  std::vector<ArithVarVec> subsets;
  ArithVarVec focus;
  d_errorSet.pushFocusInto(focus);
  if (d_errorCount <= 2)
  {
    subsets.push_back(focus);
    return subsets;
  }
  sgn_table sgns;
  for (ArithVar e : focus)
  {
    addRowSgns(sgns, e, d_errorSet.getSgn(e));
  }
  DenseSet hasParticipated;
  for (ArithVar e : focus)
  {
    int sgn = d_errorSet.getSgn(e);
    const Tableau::Entry* slack = d_linearEquality.selectSlackEntry(e, sgn < 0);
    if (slack == nullptr)
    {
      continue;
    }
    ArithVar nb = slack->getColVar();
    int oppositeSgn = -(slack->getCoefficient().sgn() * sgn);
    const ArithVarVec* opposites = find_sgns(sgns, nb, oppositeSgn);
    if (opposites == nullptr)
    {
      continue;
    }
    // Copied: the function rows below change the tableau's entry pool.
    ArithVarVec candidates = *opposites;
    for (ArithVar g : candidates)
    {
      if (g <= e)
      {
        continue;
      }
      ArithVar inf = constructInfeasiblityFunction(
          d_statistics.d_soiConflictMinimization, ArithVarVec{e, g});
      bool infeasible = cannotImprove(inf);
      tearDownInfeasiblityFunction(d_statistics.d_soiConflictMinimization, inf);
      if (infeasible)
      {
        hasParticipated.add(g);
        hasParticipated.add(e);
        subsets.push_back(ArithVarVec{e, g});
        ++d_statistics.d_soiConflicts;
        ++d_statistics.d_hasToBeMinimal;
      }
    }
  }
  for (size_t idx = focus.size(); idx > 0; --idx)
  {
    ArithVar e = focus[idx - 1];
    if (hasParticipated.contains(e))
    {
      continue;
    }
    hasParticipated.add(e);
    ArithVarVec current{e};
    ArithVar inf = constructInfeasiblityFunction(
        d_statistics.d_soiConflictMinimization, e);
    bool gaveUp = false;
    const Tableau::Entry* slack;
    while ((slack = d_linearEquality.selectSlackEntry(inf, false)) != nullptr)
    {
      ArithVar nb = slack->getColVar();
      int s = slack->getCoefficient().sgn();
      ArithVar basic = find_basic_in_sgns(sgns, nb, -s, hasParticipated, false);
      if (basic == ARITHVAR_SENTINEL)
      {
        gaveUp = true;
        break;
      }
      addToInfeasFunc(d_statistics.d_soiConflictMinimization, inf, basic);
      hasParticipated.add(basic);
      current.push_back(basic);
    }
    if (!gaveUp)
    {
      subsets.push_back(current);
      ++d_statistics.d_soiConflicts;
      if (current.size() == 3)
      {
        ++d_statistics.d_hasToBeMinimal;
      }
      else
      {
        ++d_statistics.d_maybeNotMinimal;
      }
    }
    tearDownInfeasiblityFunction(d_statistics.d_soiConflictMinimization, inf);
  }
  return subsets;
}

void SumOfInfeasibilitiesSPD::quickExplain()
{
  d_qeConflict.clear();
  d_errorSet.pushFocusInto(d_qeConflict);
  uint32_t n = static_cast<uint32_t>(d_qeConflict.size());
  if (n < 3)
  {
    return;
  }
  for (ArithVar e : d_qeConflict)
  {
    addRowSgns(d_qeSgns, e, d_errorSet.getSgn(e));
  }
  uint32_t end = quickExplainRec(0, n);
  d_qeConflict.resize(end);
  if (d_soiVar != ARITHVAR_SENTINEL)
  {
    tearDownInfeasiblityFunction(d_statistics.d_soiConflictMinimization,
                                 d_soiVar);
    d_soiVar = ARITHVAR_SENTINEL;
  }
  d_qeInSoi.removeAll();
  d_qeSgns.clear();
}

uint32_t SumOfInfeasibilitiesSPD::quickExplainRec(uint32_t cEnd, uint32_t uEnd)
{
  if (d_soiVar != ARITHVAR_SENTINEL && cannotImprove(d_soiVar))
  {
    return cEnd;
  }
  for (uint32_t i = cEnd; i < uEnd; ++i)
  {
    d_qeInUAndNotInSoi.add(d_qeConflict[i]);
  }
  if (d_soiVar == ARITHVAR_SENTINEL)
  {
    ArithVar first = d_qeConflict[cEnd];
    d_soiVar = constructInfeasiblityFunction(
        d_statistics.d_soiConflictMinimization, first);
    d_qeInSoi.add(first);
    d_qeInUAndNotInSoi.remove(first);
    d_qeGreedyOrder.push_back(first);
  }
  const Tableau::Entry* slack;
  while ((slack = d_linearEquality.selectSlackEntry(d_soiVar, false)) != nullptr)
  {
    ArithVar nb = slack->getColVar();
    int s = slack->getCoefficient().sgn();
    ArithVar basic =
        find_basic_in_sgns(d_qeSgns, nb, -s, d_qeInUAndNotInSoi, true);
    if (basic == ARITHVAR_SENTINEL)
    {
      break;
    }
    addToInfeasFunc(d_statistics.d_soiConflictMinimization, d_soiVar, basic);
    d_qeInSoi.add(basic);
    d_qeInUAndNotInSoi.remove(basic);
    d_qeGreedyOrder.push_back(basic);
  }
  uint32_t k = static_cast<uint32_t>(d_qeGreedyOrder.size());
  uint32_t newEnd = cEnd + k;
  std::copy(d_qeGreedyOrder.begin(),
            d_qeGreedyOrder.end(),
            d_qeConflict.begin() + cEnd);
  d_qeInUAndNotInSoi.removeAll();
  d_qeGreedyOrder.clear();
  if (k == 0)
  {
    return cEnd;
  }
  std::swap(d_qeConflict[cEnd], d_qeConflict[newEnd - 1]);
  uint32_t h = (k - 1) / 2;
  uint32_t split = cEnd + 1 + h;
  uint32_t r;
  if (split != newEnd)
  {
    for (uint32_t i = split; i < newEnd; ++i)
    {
      removeFromInfeasFunc(
          d_statistics.d_soiConflictMinimization, d_soiVar, d_qeConflict[i]);
      d_qeInSoi.remove(d_qeConflict[i]);
    }
    r = quickExplainRec(split, newEnd);
  }
  else
  {
    r = newEnd;
  }
  uint32_t m = r - split;
  for (uint32_t j = 0; j < m; ++j)
  {
    std::swap(d_qeConflict[cEnd + 1 + j], d_qeConflict[split + j]);
  }
  uint32_t c = cEnd + 1 + m;
  if (c == r)
  {
    return r;
  }
  for (uint32_t i = r - h; i < r; ++i)
  {
    removeFromInfeasFunc(
        d_statistics.d_soiConflictMinimization, d_soiVar, d_qeConflict[i]);
    d_qeInSoi.remove(d_qeConflict[i]);
  }
  return quickExplainRec(c, r);
}

}  // namespace tovra::internal::theory::arith::linear
