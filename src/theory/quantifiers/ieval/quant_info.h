// What the evaluation state knows of one watched quantified formula: the
// values its literals must take for the instance to be false.
#ifndef TOVRA__THEORY__QUANTIFIERS__IEVAL__QUANT_INFO_H
#define TOVRA__THEORY__QUANTIFIERS__IEVAL__QUANT_INFO_H

#include <map>

#include "context/cdo.h"
#include "expr/node.h"

namespace tovra::internal::theory::quantifiers::ieval {

class QuantInfo
{
 public:
  explicit QuantInfo(context::Context* c);
  void initialize(TNode q, Node body);
  /** Atom to the value it must take for the instance to be false. */
  const std::map<Node, bool>& getConstraints() const { return d_req; }
  size_t getNumUnassignedVars() const { return d_unassignedVars.get(); }
  void decrementUnassignedVar() { d_unassignedVars = d_unassignedVars.get() - 1; }
  bool isActive() const { return d_active.get(); }
  void setActive(bool val) { d_active = val; }
  void setFailureConstraint(TNode c) { d_failConstraint = c; }
  Node getFailureConstraint() const { return d_failConstraint.get(); }
  /** Closures are atomic to the evaluation; every other term is traversed. */
  static bool isTraverseTerm(TNode n);

 private:
  Node d_quant;
  Node d_body;
  std::map<Node, bool> d_req;
  context::CDO<bool> d_active;
  context::CDO<size_t> d_unassignedVars;
  context::CDO<Node> d_failConstraint;
};

}  // namespace tovra::internal::theory::quantifiers::ieval

#endif
