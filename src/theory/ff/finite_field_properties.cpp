#include "theory/ff/finite_field_properties.h"

#include "expr/type_node.h"

namespace tovra::internal::theory::ff {

Cardinality FiniteFieldProperties::computeCardinality(const TypeNode& type)
{
  return Cardinality(type.getFfSize());
}

}  // namespace tovra::internal::theory::ff
