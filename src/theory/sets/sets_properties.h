// The type properties of set types.
#ifndef TOVRA__THEORY__SETS__SETS_PROPERTIES_H
#define TOVRA__THEORY__SETS__SETS_PROPERTIES_H

#include "expr/node.h"
#include "util/cardinality.h"

namespace tovra::internal {

class TypeNode;

namespace theory::sets {

class SetsProperties
{
 public:
  /** 2 raised to the cardinality of the element type. */
  static Cardinality computeCardinality(const Cardinality& elementCard);
  /** The empty set of the set type. */
  static Node mkGroundTerm(const TypeNode& type);
};

}  // namespace theory::sets
}  // namespace tovra::internal

#endif
