// The preprocessor of quantified formulas.
//
// Only the least is built so far: it changes nothing, so every formula is
// kept as it is (sound, since preprocessing only simplifies), and the
// options that tune its rewrites (pre-skolemisation, lifting of
// if-then-else and the others) have no effect. Its rewrites replace this
// one.
#ifndef TOVRA__THEORY__QUANTIFIERS__QUANTIFIERS_PREPROCESS_H
#define TOVRA__THEORY__QUANTIFIERS__QUANTIFIERS_PREPROCESS_H

#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"

namespace tovra::internal::theory::quantifiers {

class QuantifiersPreprocess : protected EnvObj
{
 public:
  explicit QuantifiersPreprocess(Env& env) : EnvObj(env) {}

  /** The rewrite of n, or null when nothing changes (always, so far). */
  TrustNode preprocess(Node n, bool isInst = false) const
  {
    return TrustNode::null();
  }
};

}  // namespace tovra::internal::theory::quantifiers

#endif
