// Expansion of the partial floating-point operators (min, max and the
// conversions to bit-vectors and reals) into their total forms, whose last
// argument, a skolem function applied to the operands, gives the result
// where the partial operator leaves it unspecified.
#ifndef TOVRA__THEORY__FP__FP_EXPAND_DEFS_H
#define TOVRA__THEORY__FP__FP_EXPAND_DEFS_H

#include "expr/node.h"

namespace tovra::internal {

class NodeManager;

namespace theory::fp {

class FpExpandDefs
{
 public:
  explicit FpExpandDefs(NodeManager* nm) : d_nm(nm) {}

  /**
   * The total form of n when n is a partial operator, else null. The
   * expansion is shallow: the children are used as they are.
   */
  Node expandDefinition(Node n);

 private:
  /** The zero-case bit of a minimum or maximum. */
  Node minMaxUF(TNode n);
  /** The fallback of a conversion to a bit-vector. */
  Node toUbvSbvUF(TNode n);
  /** The fallback of a conversion to a real. */
  Node toRealUF(TNode n);

  NodeManager* d_nm;
};

}  // namespace theory::fp
}  // namespace tovra::internal

#endif
