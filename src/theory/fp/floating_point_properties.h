// The cardinality of floating-point types.
#ifndef TOVRA__THEORY__FP__FLOATING_POINT_PROPERTIES_H
#define TOVRA__THEORY__FP__FLOATING_POINT_PROPERTIES_H

#include "util/cardinality.h"

namespace tovra::internal {

class TypeNode;

namespace theory::fp {

class FloatingPointProperties
{
 public:
  /** The number of values of the floating-point type. */
  static Cardinality computeCardinality(const TypeNode& type);
};

}  // namespace theory::fp
}  // namespace tovra::internal

#endif
