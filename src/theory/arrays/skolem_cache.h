// The fresh symbols of the theory of arrays: the index at which two unequal
// arrays differ, and the bound variable of an equal-range predicate. Both
// are cached by their managers, so a key always gives the same symbol.
#ifndef TOVRA__THEORY__ARRAYS__SKOLEM_CACHE_H
#define TOVRA__THEORY__ARRAYS__SKOLEM_CACHE_H

#include "expr/node.h"

namespace tovra::internal {

class NodeManager;

namespace theory::arrays {

class SkolemCache
{
 public:
  SkolemCache() {}

  /**
   * The witness index of the array disequality (not (= a b)), a skolem of
   * the index type of a; the pair is ordered.
   */
  static Node getExtIndexSkolem(NodeManager* nm, Node deq);
  /** The bound variable of the EQ_RANGE term r, of the type of its bounds. */
  static Node getEqRangeVar(NodeManager* nm, TNode r);
};

}  // namespace theory::arrays
}  // namespace tovra::internal

#endif
