// A partial instantiation of one quantified formula: one slot per bound
// variable, filled and emptied step by step by a matching procedure.
#ifndef TOVRA__THEORY__QUANTIFIERS__INST_MATCH_H
#define TOVRA__THEORY__QUANTIFIERS__INST_MATCH_H

#include <iosfwd>
#include <vector>

#include "expr/node.h"
#include "smt/env_obj.h"

namespace tovra::internal::theory::quantifiers {

class QuantifiersState;
class TermRegistry;

/**
 * Instantiation evaluators, which may reject an assignment early, are not
 * built: assignments are checked against the slots alone.
 */
class InstMatch : protected EnvObj
{
 public:
  InstMatch(Env& env, QuantifiersState& qs, TermRegistry& tr, Node q);

  /** The term of slot i, null when empty. */
  Node get(size_t i) const { return d_vals[i]; }
  const std::vector<Node>& get() const { return d_vals; }
  /**
   * Fills slot i with n; when it is filled already, whether its term
   * equals n.
   */
  bool set(size_t i, TNode n);
  void reset(size_t i) { d_vals[i] = Node::null(); }
  void resetAll();
  bool isComplete() const;
  bool empty() const;
  void toStream(std::ostream& out) const;

 private:
  QuantifiersState& d_qs;
  std::vector<Node> d_vals;
  Node d_quant;
};

std::ostream& operator<<(std::ostream& out, const InstMatch& m);

}  // namespace tovra::internal::theory::quantifiers

#endif
