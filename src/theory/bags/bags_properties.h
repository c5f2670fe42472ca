// The type properties of bag types.
#ifndef TOVRA__THEORY__BAGS__BAGS_PROPERTIES_H
#define TOVRA__THEORY__BAGS__BAGS_PROPERTIES_H

#include "expr/node.h"
#include "util/cardinality.h"

namespace tovra::internal {

class TypeNode;

namespace theory::bags {

class BagsProperties
{
 public:
  /** Countably infinite, whatever the element type. */
  static Cardinality computeCardinality(const TypeNode& type);
  /** The empty bag of the bag type. */
  static Node mkGroundTerm(const TypeNode& type);
};

}  // namespace theory::bags
}  // namespace tovra::internal

#endif
