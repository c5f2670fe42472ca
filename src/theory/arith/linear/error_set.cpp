#include "theory/arith/linear/error_set.h"

#include "theory/arith/linear/constraint.h"
#include "util/fatal_stream.h"
#include "util/statistics_registry.h"

namespace tovra::internal::theory::arith::linear {

using options::ErrorSelectionRule;

ComparatorPivotRule::ComparatorPivotRule()
    : d_errorSet(nullptr), d_rule(ErrorSelectionRule::Varord)
{
}

ComparatorPivotRule::ComparatorPivotRule(const ErrorSet* es,
                                         ErrorSelectionRule r)
    : d_errorSet(es), d_rule(r)
{
}

bool ComparatorPivotRule::operator()(ArithVar v, ArithVar w) const
{
  switch (d_rule)
  {
    case ErrorSelectionRule::Min:
    {
      int32_t c = d_errorSet->getAmount(v).cmp(d_errorSet->getAmount(w));
      return c != 0 ? c > 0 : v > w;
    }
    case ErrorSelectionRule::Varord: return v > w;
    case ErrorSelectionRule::Max:
    {
      int32_t c = d_errorSet->getAmount(v).cmp(d_errorSet->getAmount(w));
      return c != 0 ? c < 0 : v > w;
    }
    case ErrorSelectionRule::Sum:
    {
      uint32_t mv = d_errorSet->getMetric(v);
      uint32_t mw = d_errorSet->getMetric(w);
      return mv != mw ? mv > mw : v > w;
    }
    default: Unreachable();
  }
  return false;
}

ErrorInformation::ErrorInformation()
    : d_variable(ARITHVAR_SENTINEL),
      d_violated(NullConstraint),
      d_sgn(0),
      d_inFocus(false),
      d_handle(nullptr),
      d_metric(0)
{
}

ErrorInformation::ErrorInformation(ArithVar var, ConstraintP vio, int sgn)
    : d_variable(var),
      d_violated(vio),
      d_sgn(sgn),
      d_inFocus(false),
      d_handle(nullptr),
      d_metric(0)
{
}

ErrorInformation::ErrorInformation(const ErrorInformation& ei) = default;
ErrorInformation& ErrorInformation::operator=(const ErrorInformation& ei) =
    default;

void ErrorInformation::reset(ConstraintP c, int sgn)
{
  d_violated = c;
  d_sgn = sgn;
  d_amount.reset();
}

ErrorSet::Statistics::Statistics(StatisticsRegistry& sr)
    : d_enqueues(sr.registerInt("theory::arith::pqueue::enqueues", true)),
      d_enqueuesCollection(
          sr.registerInt("theory::arith::pqueue::enqueuesCollection", true)),
      d_enqueuesDiffMode(
          sr.registerInt("theory::arith::pqueue::enqueuesDiffMode", true)),
      d_enqueuesVarOrderMode(
          sr.registerInt("theory::arith::pqueue::enqueuesVarOrderMode", true)),
      d_enqueuesCollectionDuplicates(sr.registerInt(
          "theory::arith::pqueue::enqueuesCollectionDuplicates", true)),
      d_enqueuesVarOrderModeDuplicates(sr.registerInt(
          "theory::arith::pqueue::enqueuesVarOrderModeDuplicates", true))
{
}

ErrorSet::ErrorSet(StatisticsRegistry& sr,
                   ArithVariables& vars,
                   TableauSizes tabSizes,
                   BoundCountingLookup lookups)
    : d_variables(vars),
      d_selectionRule(ErrorSelectionRule::Varord),
      d_focus(ComparatorPivotRule(this, ErrorSelectionRule::Varord)),
      d_tableauSizes(tabSizes),
      d_boundLookup(lookups),
      d_statistics(sr)
{
}

void ErrorSet::setSelectionRule(ErrorSelectionRule rule)
{
  if (rule == d_selectionRule)
  {
    return;
  }
  ErrorSelectionHeap into(ComparatorPivotRule(this, rule));
  // The old heap's order is read while the amounts change; collect first.
  ArithVarVec focused(d_focus.begin(), d_focus.end());
  for (ArithVar v : focused)
  {
    ErrorInformation& ei = d_errInfo.get(v);
    recomputeAmount(ei, rule);
    ei.setHandle(into.push(v));
  }
  d_focus.swap(into);
  into.clear();
  d_selectionRule = rule;
}

void ErrorSet::recomputeAmount(ErrorInformation& ei, ErrorSelectionRule rule)
{
  switch (rule)
  {
    case ErrorSelectionRule::Min:
    case ErrorSelectionRule::Max:
      ei.setAmount(computeDiff(ei.getVariable()));
      break;
    case ErrorSelectionRule::Sum: ei.setMetric(sumMetric(ei.getVariable())); break;
    case ErrorSelectionRule::Varord: break;
    default: Unreachable();
  }
}

DeltaRational ErrorSet::computeDiff(ArithVar v) const
{
  const DeltaRational& a = d_variables.getAssignment(v);
  if (d_variables.strictlyBelowLowerBound(v))
  {
    return d_variables.getLowerBound(v) - a;
  }
  return a - d_variables.getUpperBound(v);
}

uint32_t ErrorSet::sumMetric(ArithVar a) const
{
  uint32_t length = d_tableauSizes.getRowLength(a);
  BoundCounts bcs = d_boundLookup.atBounds(a);
  uint32_t count = getSgn(a) > 0 ? bcs.upperBoundCount() : bcs.lowerBoundCount();
  return length - count;
}

void ErrorSet::pushFocus(ArithVar v, ErrorInformation& ei)
{
  ei.setInFocus(true);
  ei.setHandle(d_focus.push(v));
}

void ErrorSet::transitionVariableIntoError(ArithVar v)
{
  bool below = d_variables.strictlyBelowLowerBound(v);
  ConstraintP violated = below ? d_variables.getLowerBoundConstraint(v)
                               : d_variables.getUpperBoundConstraint(v);
  d_errInfo.set(v, ErrorInformation(v, violated, below ? 1 : -1));
  ErrorInformation& ei = d_errInfo.get(v);
  recomputeAmount(ei, d_selectionRule);
  pushFocus(v, ei);
}

void ErrorSet::transitionVariableOutOfError(ArithVar v)
{
  ErrorInformation& ei = d_errInfo.get(v);
  if (ei.inFocus())
  {
    d_focus.erase(ei.getHandle());
    ei.setInFocus(false);
  }
  d_errInfo.remove(v);
}

void ErrorSet::update(ErrorInformation& ei)
{
  if (!ei.inFocus())
  {
    return;
  }
  switch (d_selectionRule)
  {
    case ErrorSelectionRule::Min:
    case ErrorSelectionRule::Max:
    case ErrorSelectionRule::Sum:
      recomputeAmount(ei, d_selectionRule);
      d_focus.update(ei.getHandle(), ei.getVariable());
      break;
    case ErrorSelectionRule::Varord: break;
    default: Unreachable();
  }
}

int ErrorSet::popSignal()
{
  ArithVar v = d_signals.back();
  d_signals.pop_back();
  if (!inError(v))
  {
    if (!d_variables.assignmentIsConsistent(v))
    {
      transitionVariableIntoError(v);
    }
    return 0;
  }
  ErrorInformation& ei = d_errInfo.get(v);
  bool wasInFocus = ei.inFocus();
  int prevSgn = ei.sgn();
  if (d_variables.strictlyBelowLowerBound(v))
  {
    if (prevSgn != 1)
    {
      ei.reset(d_variables.getLowerBoundConstraint(v), 1);
    }
    update(ei);
  }
  else if (d_variables.strictlyAboveUpperBound(v))
  {
    if (prevSgn != -1)
    {
      ei.reset(d_variables.getUpperBoundConstraint(v), -1);
    }
    update(ei);
  }
  else
  {
    transitionVariableOutOfError(v);
  }
  return wasInFocus ? prevSgn : 0;
}

void ErrorSet::dropFromFocus(ArithVar v)
{
  ErrorInformation& ei = d_errInfo.get(v);
  d_focus.erase(ei.getHandle());
  ei.setInFocus(false);
  d_outOfFocus.push_back(v);
}

void ErrorSet::addBackIntoFocus(ArithVar v)
{
  ErrorInformation& ei = d_errInfo.get(v);
  recomputeAmount(ei, d_selectionRule);
  pushFocus(v, ei);
}

void ErrorSet::blur()
{
  while (!d_outOfFocus.empty())
  {
    ArithVar v = d_outOfFocus.back();
    d_outOfFocus.pop_back();
    if (inError(v) && !inFocus(v))
    {
      addBackIntoFocus(v);
    }
  }
}

void ErrorSet::clearFocus()
{
  for (ArithVar v : d_focus)
  {
    d_errInfo.get(v).setInFocus(false);
    d_outOfFocus.push_back(v);
  }
  d_focus.clear();
}

void ErrorSet::focusDownToJust(ArithVar v)
{
  clearFocus();
  pushFocus(v, d_errInfo.get(v));
}

void ErrorSet::reduceToSignals()
{
  for (ArithVar v : d_errInfo)
  {
    d_signals.push_back(v);
  }
  while (!d_errInfo.empty())
  {
    d_errInfo.pop_back();
  }
  d_focus.clear();
  d_outOfFocus.clear();
}

void ErrorSet::clear()
{
  d_signals.clear();
  d_errInfo.removeAll();
  d_focus.clear();
}

void ErrorSet::pushErrorInto(ArithVarVec& vec) const
{
  vec.insert(vec.end(), d_errInfo.begin(), d_errInfo.end());
}

void ErrorSet::pushFocusInto(ArithVarVec& vec) const
{
  vec.insert(vec.end(), d_focus.begin(), d_focus.end());
}

}  // namespace tovra::internal::theory::arith::linear
