// The congruence manager of the linear solver core, as the equality solver
// reaches it. This build's core makes none, so nothing ever holds one and
// its operations are never reached.
#ifndef TOVRA__THEORY__ARITH__LINEAR__CONGRUENCE_MANAGER_H
#define TOVRA__THEORY__ARITH__LINEAR__CONGRUENCE_MANAGER_H

#include "expr/node.h"
#include "proof/trust_node.h"

namespace tovra::internal::theory::arith::linear {

class ArithCongruenceManager
{
 public:
  /** Whether lit is a literal this manager propagated. */
  bool canExplain(TNode lit) const;
  TrustNode explain(TNode lit);
  /** Takes a literal the equality engine propagated; false on conflict. */
  bool propagate(TNode lit);
};

}  // namespace tovra::internal::theory::arith::linear

#endif
