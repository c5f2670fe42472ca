// The type properties of array types. The callers pass the answers for the
// index and element types, so that no computation here goes as deep as the
// type.
#ifndef TOVRA__THEORY__ARRAYS__ARRAYS_PROPERTIES_H
#define TOVRA__THEORY__ARRAYS__ARRAYS_PROPERTIES_H

#include "expr/node.h"
#include "util/cardinality.h"

namespace tovra::internal {

class TypeNode;

namespace theory::arrays {

class ArraysProperties
{
 public:
  /** The element cardinality raised to the index cardinality. */
  static Cardinality computeCardinality(const Cardinality& indexCard,
                                        const Cardinality& elementCard);
  /**
   * The constant array holding elementGroundTerm when that is a constant,
   * else the sort ground term of the array type.
   */
  static Node mkGroundTerm(const TypeNode& type, const Node& elementGroundTerm);
};

}  // namespace theory::arrays
}  // namespace tovra::internal

#endif
