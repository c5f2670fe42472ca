// The interface of the per-round utilities of quantifier reasoning: each is
// brought up to date at the start of every instantiation round and told of
// every registered quantified formula.
#ifndef TOVRA__THEORY__QUANTIFIERS__QUANT_UTIL_H
#define TOVRA__THEORY__QUANTIFIERS__QUANT_UTIL_H

#include <string>

#include "expr/node.h"
#include "smt/env_obj.h"
#include "theory/incomplete_id.h"
#include "theory/theory.h"

namespace tovra::internal::theory::quantifiers {

class QuantifiersUtil : protected EnvObj
{
 public:
  explicit QuantifiersUtil(Env& env) : EnvObj(env) {}
  ~QuantifiersUtil() override {}

  /** Before each check-sat call. */
  virtual void presolve() {}
  /** At the start of a round; false only after queueing a lemma. */
  virtual bool reset(Theory::Effort e) { return true; }
  /** Once per registered formula. */
  virtual void registerQuantifier(Node q) {}
  virtual std::string identify() const = 0;
  /** False, possibly setting incId, when the utility made the round incomplete. */
  virtual bool checkComplete(IncompleteId& incId) { return true; }
};

}  // namespace tovra::internal::theory::quantifiers

#endif
