#include "theory/quantifiers/ieval/pat_term_info.h"

#include "theory/quantifiers/ieval/state.h"
#include "theory/quantifiers/ieval/term_evaluator.h"

namespace tovra::internal::theory::quantifiers::ieval {

PatTermInfo::PatTermInfo(context::Context* c)
    : d_eq(c), d_numUnassigned(c, 0), d_parentNotify(c), d_evalExpChild(c)
{
}

bool PatTermInfo::notifyChild(State& s,
                              TNode child,
                              TNode childValue,
                              TermEvaluator* tec)
{
  if (!isActive())
  {
    return false;
  }
  Node exp;
  Node val = tec->partialEvaluateChild(s, d_pattern, child, childValue, exp);
  if (!val.isNull())
  {
    d_eq = val;
    d_evalExpChild = exp;
    return true;
  }
  size_t open = d_numUnassigned.get();
  d_numUnassigned = open - 1;
  if (open != 1)
  {
    return false;
  }
  std::vector<Node> vals;
  for (const Node& c : d_pattern)
  {
    vals.push_back(s.getValue(c));
  }
  std::vector<TNode> tvals(vals.begin(), vals.end());
  d_eq = tec->evaluate(s, d_pattern, tvals);
  return true;
}

}  // namespace tovra::internal::theory::quantifiers::ieval
