#include "theory/fp/cardinality_computer.h"

#include "theory/fp/theory_fp_utils.h"

namespace tovra::internal::theory::fp {

Cardinality CardinalityComputer::computeCardinality(const TypeNode& type)
{
  return Cardinality(utils::getCardinality(type));
}

}  // namespace tovra::internal::theory::fp
