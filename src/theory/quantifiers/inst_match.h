// A partial instantiation of one quantified formula: one slot per bound
// variable, filled and emptied step by step by a matching procedure.
#ifndef TOVRA__THEORY__QUANTIFIERS__INST_MATCH_H
#define TOVRA__THEORY__QUANTIFIERS__INST_MATCH_H

#include <iosfwd>
#include <vector>

#include "expr/node.h"
#include "smt/env_obj.h"
#include "theory/quantifiers/ieval/term_evaluator_mode.h"

namespace tovra::internal::theory::quantifiers {

namespace ieval {
class InstEvaluator;
}

class QuantifiersState;
class TermRegistry;

/**
 * With an instantiation evaluator, every assignment is pushed to it, which
 * may refuse it early; the evaluator keeps one level per filled slot.
 */
class InstMatch : protected EnvObj
{
 public:
  InstMatch(Env& env, QuantifiersState& qs, TermRegistry& tr, Node q);
  /** Takes the evaluator of the formula in mode tev (none when null). */
  void setEvaluatorMode(ieval::TermEvaluatorMode tev);

  /** The term of slot i, null when empty. */
  Node get(size_t i) const { return d_vals[i]; }
  const std::vector<Node>& get() const { return d_vals; }
  /**
   * Fills slot i with n; when it is filled already, whether its term
   * equals n.
   */
  bool set(size_t i, TNode n);
  /**
   * Empties slot i; with an evaluator, also the slots filled after it,
   * whose assignments are undone with its own.
   */
  void reset(size_t i);
  void resetAll();
  bool isComplete() const;
  bool empty() const;
  void toStream(std::ostream& out) const;

 private:
  QuantifiersState& d_qs;
  TermRegistry& d_tr;
  std::vector<Node> d_vals;
  ieval::InstEvaluator* d_ieval = nullptr;
  /** The slots pushed to the evaluator, in push order. */
  std::vector<size_t> d_pushed;
  Node d_quant;
};

std::ostream& operator<<(std::ostream& out, const InstMatch& m);

}  // namespace tovra::internal::theory::quantifiers

#endif
