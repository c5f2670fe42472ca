#include "theory/bv/cardinality_computer.h"

#include "expr/type_node.h"

namespace tovra::internal::theory::bv {

Cardinality CardinalityComputer::computeCardinality(const TypeNode& type)
{
  uint32_t width = type.getBitVectorSize();
  if (width == 0)
  {
    return Cardinality(int32_t{0});
  }
  return Cardinality(Integer(int32_t{1}).multiplyByPow2(width));
}

}  // namespace tovra::internal::theory::bv
