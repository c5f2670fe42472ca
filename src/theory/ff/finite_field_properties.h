// The type properties of finite-field types.
#ifndef TOVRA__THEORY__FF__FINITE_FIELD_PROPERTIES_H
#define TOVRA__THEORY__FF__FINITE_FIELD_PROPERTIES_H

#include "util/cardinality.h"

namespace tovra::internal {

class TypeNode;

namespace theory::ff {

class FiniteFieldProperties
{
 public:
  /** The field size. */
  static Cardinality computeCardinality(const TypeNode& type);
};

}  // namespace theory::ff
}  // namespace tovra::internal

#endif
