#include "theory/arith/linear/simplex.h"

#include <unordered_set>

#include "options/options.h"
#include "theory/arith/linear/constraint.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory::arith::linear {

SimplexDecisionProcedure::SimplexDecisionProcedure(Env& env,
                                                   LinearEqualityModule& linEq,
                                                   ErrorSet& errors,
                                                   RaiseConflict conflictChannel,
                                                   TempVarMalloc tvmalloc)
    : EnvObj(env),
      d_pivots(0),
      d_selectionRule(options().arith.errorSelectionRule),
      d_linearEquality(linEq),
      d_variables(d_linearEquality.getVariables()),
      d_tableau(d_linearEquality.getTableau()),
      d_errorSet(errors),
      d_variableCount(0),
      d_conflictRaiser(conflictChannel),
      d_conflictBuilder(std::make_unique<FarkasConflictBuilder>(
          keepFarkasCoefficients(options().smt.produceProofs))),
      d_tempVarAllocator(tvmalloc),
      d_errorCount(0),
      d_zero(0),
      d_one(1),
      d_minusOne(-1),
      d_varOrderPivotLimit(-1),
      d_pivotBudget(0),
      d_prevWitnessImprovement(AntiProductive),
      d_witnessImprovementInARow(0)
{
  d_errorSet.setSelectionRule(d_selectionRule);
}

SimplexDecisionProcedure::~SimplexDecisionProcedure() {}

bool SimplexDecisionProcedure::standardProcessSignals(TimerStat& timer,
                                                      IntStat& conflicts)
{
  CodeTimer codeTimer(timer);
  while (d_errorSet.moreSignals())
  {
    ArithVar curr = d_errorSet.topSignal();
    if (d_tableau.isBasic(curr) && !d_variables.assignmentIsConsistent(curr)
        && !d_conflictVariables.contains(curr) && checkBasicForConflict(curr))
    {
      ConstraintCP conflict = generateConflictForBasic(curr);
      d_conflictRaiser.raiseConflict(conflict, InferenceId::ARITH_CONF_SIMPLEX);
      d_conflictVariables.add(curr);
      ++conflicts;
    }
    d_errorSet.popSignal();
  }
  d_errorCount = static_cast<uint32_t>(d_errorSet.errorSize());
  return !d_conflictVariables.empty();
}

bool SimplexDecisionProcedure::checkBasicForConflict(ArithVar basic) const
{
  if (d_variables.strictlyBelowLowerBound(basic))
  {
    return d_linearEquality.nonbasicsAtUpperBounds(basic);
  }
  if (d_variables.strictlyAboveUpperBound(basic))
  {
    return d_linearEquality.nonbasicsAtLowerBounds(basic);
  }
  return false;
}

ConstraintCP SimplexDecisionProcedure::generateConflictForBasic(
    ArithVar basic) const
{
  if (d_variables.strictlyBelowLowerBound(basic))
  {
    return d_linearEquality.minimallyWeakConflict(
        nodeManager(), false, basic, *d_conflictBuilder);
  }
  if (d_variables.strictlyAboveUpperBound(basic))
  {
    return d_linearEquality.minimallyWeakConflict(
        nodeManager(), true, basic, *d_conflictBuilder);
  }
  Unreachable();
  return NullConstraint;
}

void SimplexDecisionProcedure::reportConflict(ArithVar basic)
{
  ConstraintCP conflict = generateConflictForBasic(basic);
  d_conflictRaiser.raiseConflict(conflict, InferenceId::ARITH_CONF_SIMPLEX);
  d_conflictVariables.add(basic);
}

bool SimplexDecisionProcedure::maybeGenerateConflictForBasic(
    ArithVar basic) const
{
  if (checkBasicForConflict(basic))
  {
    ConstraintCP conflict = generateConflictForBasic(basic);
    d_conflictRaiser.raiseConflict(conflict, InferenceId::UNKNOWN);
    return true;
  }
  return false;
}

ArithVar SimplexDecisionProcedure::constructInfeasiblityFunction(
    TimerStat& timer, const ArithVarVec& set)
{
  CodeTimer codeTimer(timer);
  ArithVar inf = d_tempVarAllocator.request();
  std::vector<Rational> coeffs;
  ArithVarVec variables;
  for (ArithVar e : set)
  {
    coeffs.push_back(d_errorSet.getSgn(e) < 0 ? d_minusOne : d_one);
    variables.push_back(e);
  }
  d_tableau.addRow(inf, coeffs, variables);
  DeltaRational value = d_linearEquality.computeRowValue(inf, false);
  d_variables.setAssignment(inf, value);
  d_linearEquality.trackRowIndex(d_tableau.basicToRowIndex(inf));
  return inf;
}

ArithVar SimplexDecisionProcedure::constructInfeasiblityFunction(
    TimerStat& timer)
{
  ArithVarVec inError;
  d_errorSet.pushFocusInto(inError);
  return constructInfeasiblityFunction(timer, inError);
}

ArithVar SimplexDecisionProcedure::constructInfeasiblityFunction(
    TimerStat& timer, ArithVar e)
{
  return constructInfeasiblityFunction(timer, ArithVarVec{e});
}

void SimplexDecisionProcedure::tearDownInfeasiblityFunction(TimerStat& timer,
                                                            ArithVar tmp)
{
  CodeTimer codeTimer(timer);
  d_linearEquality.stopTrackingRowIndex(d_tableau.basicToRowIndex(tmp));
  d_tableau.removeBasicRow(tmp);
  d_tempVarAllocator.release(tmp);
}

void SimplexDecisionProcedure::adjustInfeasFunc(
    TimerStat& timer,
    ArithVar inf,
    const std::vector<ArithVarIntPair>& focusChanges)
{
  CodeTimer codeTimer(timer);
  for (const ArithVarIntPair& change : focusChanges)
  {
    Rational r(change.second);
    if (d_tableau.isBasic(change.first))
    {
      d_linearEquality.substitutePlusTimesConstant(inf, change.first, r);
    }
    else
    {
      d_linearEquality.directlyAddToCoefficient(inf, change.first, r);
    }
  }
}

void SimplexDecisionProcedure::addToInfeasFunc(TimerStat& timer,
                                               ArithVar inf,
                                               ArithVar e)
{
  adjustInfeasFunc(timer, inf, {ArithVarIntPair(e, d_errorSet.getSgn(e))});
}

void SimplexDecisionProcedure::removeFromInfeasFunc(TimerStat& timer,
                                                    ArithVar inf,
                                                    ArithVar e)
{
  adjustInfeasFunc(timer, inf, {ArithVarIntPair(e, -d_errorSet.getSgn(e))});
}

void SimplexDecisionProcedure::shrinkInfeasFunc(TimerStat& timer,
                                                ArithVar inf,
                                                const ArithVarVec& dropped)
{
  CodeTimer codeTimer(timer);
  for (ArithVar back : dropped)
  {
    Rational r(-focusSgn(back));
    d_linearEquality.substitutePlusTimesConstant(inf, back, r);
  }
}

namespace {

int normalizeSgn(int sgn) { return sgn > 0 ? 1 : (sgn < 0 ? -1 : 0); }

}  // namespace

void SimplexDecisionProcedure::addSgn(sgn_table& sgns,
                                      ArithVar col,
                                      int sgn,
                                      ArithVar basic)
{
  sgns[ArithVarIntPair(col, normalizeSgn(sgn))].push_back(basic);
}

void SimplexDecisionProcedure::addRowSgns(sgn_table& sgns,
                                          ArithVar basic,
                                          int norm)
{
  for (auto i = d_tableau.getRowOf(basic).begin(); !i.atEnd(); ++i)
  {
    addSgn(sgns, i->getColVar(), norm * i->getCoefficient().sgn(), basic);
  }
}

const ArithVarVec* SimplexDecisionProcedure::find_sgns(const sgn_table& sgns,
                                                       ArithVar col,
                                                       int sgn)
{
  auto it = sgns.find(ArithVarIntPair(col, normalizeSgn(sgn)));
  return it == sgns.end() ? nullptr : &it->second;
}

ArithVar SimplexDecisionProcedure::find_basic_in_sgns(const sgn_table& sgns,
                                                      ArithVar col,
                                                      int sgn,
                                                      const DenseSet& m,
                                                      bool inside)
{
  const ArithVarVec* vec = find_sgns(sgns, col, sgn);
  if (vec == nullptr)
  {
    return ARITHVAR_SENTINEL;
  }
  for (ArithVar curr : *vec)
  {
    if (m.contains(curr) == inside)
    {
      return curr;
    }
  }
  return ARITHVAR_SENTINEL;
}

bool debugIsASet(const ArithVarVec& variables)
{
  std::unordered_set<ArithVar> seen;
  for (ArithVar v : variables)
  {
    if (!seen.insert(v).second)
    {
      return false;
    }
  }
  return true;
}

std::vector<SimplexDecisionProcedure::ArithVarIntPair>
SimplexDecisionProcedure::updateAndSignal(const UpdateInfo& selected)
{
  ArithVar nonbasic = selected.nonbasic();
  if (selected.describesPivot())
  {
    ConstraintP limiting = selected.limiting();
    d_linearEquality.pivotAndUpdate(
        limiting->getVariable(), nonbasic, limiting->getValue());
  }
  else
  {
    DeltaRational newAssignment =
        d_variables.getAssignment(nonbasic) + selected.nonbasicDelta();
    d_linearEquality.updateTracked(nonbasic, newAssignment);
  }
  ++d_pivots;
  uint32_t prevLeaving = d_leavingCountSinceImprovement.contains(nonbasic)
                             ? d_leavingCountSinceImprovement.get(nonbasic)
                             : 0;
  d_leavingCountSinceImprovement.set(nonbasic, prevLeaving + 1);
  std::vector<ArithVarIntPair> focusChanges;
  while (d_errorSet.moreSignals())
  {
    ArithVar updated = d_errorSet.topSignal();
    int prevFocusSgn = d_errorSet.popSignal();
    if (d_tableau.isBasic(updated)
        && !d_variables.assignmentIsConsistent(updated)
        && !d_conflictVariables.contains(updated)
        && checkBasicForConflict(updated))
    {
      reportConflict(updated);
    }
    int currFocusSgn = d_errorSet.focusSgn(updated);
    if (currFocusSgn != prevFocusSgn)
    {
      focusChanges.emplace_back(updated, currFocusSgn - prevFocusSgn);
    }
  }
  return focusChanges;
}

void SimplexDecisionProcedure::logPivot(WitnessImprovement w)
{
  if (d_pivotBudget > 0)
  {
    --d_pivotBudget;
  }
  if (w == d_prevWitnessImprovement)
  {
    if (d_witnessImprovementInARow < UINT32_MAX)
    {
      ++d_witnessImprovementInARow;
    }
  }
  else
  {
    if (w != BlandsDegenerate)
    {
      d_witnessImprovementInARow = 1;
    }
    d_prevWitnessImprovement = w;
  }
  if (strongImprovement(w))
  {
    d_leavingCountSinceImprovement.removeAll();
  }
}

uint32_t SimplexDecisionProcedure::degeneratePivotsInARow() const
{
  switch (d_prevWitnessImprovement)
  {
    case ConflictFound:
    case ErrorDropped:
    case FocusImproved: return 0;
    case HeuristicDegenerate:
    case BlandsDegenerate: return d_witnessImprovementInARow;
    default: Unreachable();
  }
  return 0;
}

}  // namespace tovra::internal::theory::arith::linear
