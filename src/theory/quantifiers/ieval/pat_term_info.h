// What the evaluation state knows of one subterm of a watched body.
#ifndef TOVRA__THEORY__QUANTIFIERS__IEVAL__PAT_TERM_INFO_H
#define TOVRA__THEORY__QUANTIFIERS__IEVAL__PAT_TERM_INFO_H

#include "context/cdlist.h"
#include "context/cdo.h"
#include "expr/node.h"

namespace tovra::internal::theory::quantifiers::ieval {

class State;
class TermEvaluator;

class PatTermInfo
{
 public:
  explicit PatTermInfo(context::Context* c);
  void initialize(TNode pattern) { d_pattern = pattern; }
  /** Whether the value is still unknown. */
  bool isActive() const { return d_eq.get().isNull(); }
  /**
   * The child got the value childValue; true when this term has just got
   * its own value.
   */
  bool notifyChild(State& s, TNode child, TNode childValue, TermEvaluator* tec);

  Node d_pattern;
  context::CDO<Node> d_eq;
  context::CDO<size_t> d_numUnassigned;
  context::CDList<Node> d_parentNotify;
  context::CDO<Node> d_evalExpChild;
};

}  // namespace tovra::internal::theory::quantifiers::ieval

#endif
