#include "theory/fp/floating_point_properties.h"

#include "theory/fp/theory_fp_utils.h"

namespace tovra::internal::theory::fp {

Cardinality FloatingPointProperties::computeCardinality(const TypeNode& type)
{
  return Cardinality(utils::getCardinality(type));
}

}  // namespace tovra::internal::theory::fp
