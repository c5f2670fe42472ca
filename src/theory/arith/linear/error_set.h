// The simplex procedures' view of the variables that violate their bounds:
// the errors with the size and direction of each violation, the focus (a
// heap of errors ordered by the selection rule) and the signals (variables
// whose value changed and whose error status is yet to be re-examined).
#ifndef TOVRA__THEORY__ARITH__LINEAR__ERROR_SET_H
#define TOVRA__THEORY__ARITH__LINEAR__ERROR_SET_H

#include <memory>
#include <optional>
#include <vector>

#include "context/binary_heap.h"
#include "context/dense_map.h"
#include "options/error_selection_rule.h"
#include "theory/arith/linear/arith_variables.h"
#include "theory/arith/linear/callbacks.h"
#include "theory/arith/linear/tableau.h"
#include "util/statistics_stats.h"

namespace tovra::internal {

class StatisticsRegistry;

namespace theory::arith::linear {

class ErrorSet;

/** Orders focus variables by the selection rule; the top is preferred. */
class ComparatorPivotRule
{
 public:
  ComparatorPivotRule();
  ComparatorPivotRule(const ErrorSet* es, options::ErrorSelectionRule r);
  /** Whether v is below w. */
  bool operator()(ArithVar v, ArithVar w) const;
  options::ErrorSelectionRule getRule() const { return d_rule; }

 private:
  const ErrorSet* d_errorSet;
  options::ErrorSelectionRule d_rule;
};

using ErrorSelectionHeap = BinaryHeap<ArithVar, ComparatorPivotRule>;
using FocusSetHandle = ErrorSelectionHeap::handle;

class ErrorInformation
{
 public:
  ErrorInformation();
  ErrorInformation(ArithVar var, ConstraintP vio, int sgn);
  ErrorInformation(const ErrorInformation& ei);
  ErrorInformation& operator=(const ErrorInformation& ei);

  void reset(ConstraintP c, int sgn);
  void setAmount(const DeltaRational& am) { d_amount = am; }
  void dropAmount() { d_amount.reset(); }
  bool hasAmount() const { return d_amount.has_value(); }
  const DeltaRational& getAmount() const { return *d_amount; }
  void setMetric(uint32_t m) { d_metric = m; }
  uint32_t getMetric() const { return d_metric; }
  void setInFocus(bool inFocus) { d_inFocus = inFocus; }
  bool inFocus() const { return d_inFocus; }
  int sgn() const { return d_sgn; }
  bool debugInitialized() const { return d_variable != ARITHVAR_SENTINEL; }
  void setHandle(FocusSetHandle h) { d_handle = h; }
  FocusSetHandle getHandle() const { return d_handle; }
  ConstraintP getViolated() const { return d_violated; }
  ArithVar getVariable() const { return d_variable; }

 private:
  ArithVar d_variable;
  ConstraintP d_violated;
  int d_sgn;
  bool d_inFocus;
  FocusSetHandle d_handle;
  std::optional<DeltaRational> d_amount;
  uint32_t d_metric;
};

class ErrorSet
{
 public:
  using error_iterator = DenseMap<ErrorInformation>::const_iterator;
  using focus_iterator = ErrorSelectionHeap::const_iterator;

  ErrorSet(StatisticsRegistry& sr,
           ArithVariables& var,
           TableauSizes tabSizes,
           BoundCountingLookup boundLookup);

  options::ErrorSelectionRule getSelectionRule() const { return d_selectionRule; }
  void setSelectionRule(options::ErrorSelectionRule rule);

  bool moreSignals() const { return !d_signals.empty(); }
  ArithVar topSignal() const { return d_signals.back(); }
  void pushSignal(ArithVar var) { d_signals.push_back(var); }
  /** Re-examines the last signal; its old focus sign when it was focused. */
  int popSignal();

  void transitionVariableIntoError(ArithVar v);
  void transitionVariableOutOfError(ArithVar v);
  void update(ErrorInformation& ei);

  void dropFromFocus(ArithVar v);
  void addBackIntoFocus(ArithVar v);
  void blur();
  void clearFocus();
  void focusDownToJust(ArithVar v);
  void reduceToSignals();
  void clear();

  void pushErrorInto(ArithVarVec& vec) const;
  void pushFocusInto(ArithVarVec& vec) const;

  DeltaRational computeDiff(ArithVar x) const;
  void recomputeAmount(ErrorInformation& ei, options::ErrorSelectionRule r);

  bool inError(ArithVar v) const { return d_errInfo.contains(v); }
  bool inFocus(ArithVar v) const
  {
    return inError(v) && d_errInfo.get(v).inFocus();
  }
  int getSgn(ArithVar x) const { return d_errInfo.get(x).sgn(); }
  /** The sign while x is in error and in focus, else 0. */
  int focusSgn(ArithVar v) const { return inFocus(v) ? getSgn(v) : 0; }
  const DeltaRational& getAmount(ArithVar v) const
  {
    return d_errInfo.get(v).getAmount();
  }
  uint32_t getMetric(ArithVar v) const { return d_errInfo.get(v).getMetric(); }
  ConstraintP getViolated(ArithVar x) const
  {
    return d_errInfo.get(x).getViolated();
  }
  const ErrorInformation& getErrorInformation(ArithVar v) const
  {
    return d_errInfo.get(v);
  }
  size_t errorSize() const { return d_errInfo.size(); }
  size_t focusSize() const { return d_focus.size(); }
  bool errorEmpty() const { return d_errInfo.empty(); }
  bool focusEmpty() const { return d_focus.empty(); }
  ArithVar topFocusVariable() const { return d_focus.top(); }
  uint32_t sumMetric(ArithVar a) const;

  error_iterator errorBegin() const { return d_errInfo.begin(); }
  error_iterator errorEnd() const { return d_errInfo.end(); }
  focus_iterator focusBegin() const { return d_focus.begin(); }
  focus_iterator focusEnd() const { return d_focus.end(); }

 private:
  void pushFocus(ArithVar v, ErrorInformation& ei);

  ArithVariables& d_variables;
  DenseMap<ErrorInformation> d_errInfo;
  options::ErrorSelectionRule d_selectionRule;
  ErrorSelectionHeap d_focus;
  ArithVarVec d_outOfFocus;
  ArithVarVec d_signals;
  TableauSizes d_tableauSizes;
  BoundCountingLookup d_boundLookup;

  struct Statistics
  {
    explicit Statistics(StatisticsRegistry& sr);
    IntStat d_enqueues;
    IntStat d_enqueuesCollection;
    IntStat d_enqueuesDiffMode;
    IntStat d_enqueuesVarOrderMode;
    IntStat d_enqueuesCollectionDuplicates;
    IntStat d_enqueuesVarOrderModeDuplicates;
  } d_statistics;
};

}  // namespace theory::arith::linear
}  // namespace tovra::internal

#endif
