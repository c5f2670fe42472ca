// The context-dependent store of proof steps, keyed by the fact each step
// proves. Only its term helpers are here so far; the store itself is not
// built yet.
#ifndef TOVRA__PROOF__PROOF_H
#define TOVRA__PROOF__PROOF_H

#include "expr/node.h"

namespace tovra::internal {

class CDProof
{
 public:
  /**
   * The fact with the sides of its equality swapped: b = a for a = b, and
   * not (b = a) for not (a = b), when a and b differ; otherwise null.
   */
  static Node getSymmFact(TNode f);
};

}  // namespace tovra::internal

#endif
