// Term evaluators answer, for the evaluation state, the value of a term in
// the current context: from the term alone, from one child, or from all.
#ifndef TOVRA__THEORY__QUANTIFIERS__IEVAL__TERM_EVALUATOR_H
#define TOVRA__THEORY__QUANTIFIERS__IEVAL__TERM_EVALUATOR_H

#include <vector>

#include "expr/node.h"
#include "smt/env_obj.h"
#include "theory/quantifiers/ieval/term_evaluator_mode.h"

namespace tovra::internal::theory::quantifiers {

class QuantifiersState;
class TermDb;

namespace ieval {

class State;

class TermEvaluator : protected EnvObj
{
 public:
  TermEvaluator(Env& env, TermEvaluatorMode tev);
  virtual ~TermEvaluator() {}
  /** The value of n from the current equalities alone. */
  virtual Node evaluateBase(const State& s, TNode n) = 0;
  /** The value of p when the value of this one child decides it, else null. */
  virtual Node partialEvaluateChild(const State& s,
                                    TNode p,
                                    TNode child,
                                    TNode childValue,
                                    Node& exp) = 0;
  /** The value of n from the values of all its children. */
  virtual Node evaluate(const State& s,
                        TNode n,
                        const std::vector<TNode>& childValues) = 0;

 protected:
  TermEvaluatorMode d_tevMode;
};

/** Answers from the current equivalence classes and the term index. */
class TermEvaluatorEntailed : public TermEvaluator
{
 public:
  TermEvaluatorEntailed(Env& env,
                        TermEvaluatorMode tev,
                        QuantifiersState& qs,
                        TermDb& tdb);
  Node evaluateBase(const State& s, TNode n) override;
  Node partialEvaluateChild(const State& s,
                            TNode p,
                            TNode child,
                            TNode childValue,
                            Node& exp) override;
  Node evaluate(const State& s,
                TNode n,
                const std::vector<TNode>& childValues) override;

 private:
  /** The none value when childValue lies outside p's relevant domain. */
  Node relevantDomainValue(const State& s,
                           TNode p,
                           TNode child,
                           TNode childValue,
                           Node& exp);

  QuantifiersState& d_qs;
  TermDb& d_tdb;
  bool d_checkRelDom;
};

}  // namespace ieval
}  // namespace tovra::internal::theory::quantifiers

#endif
