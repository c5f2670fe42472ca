#include "theory/bv/bitvector_properties.h"

#include "expr/type_node.h"

namespace tovra::internal::theory::bv {

Cardinality BitVectorProperties::computeCardinality(const TypeNode& type)
{
  uint32_t width = type.getBitVectorSize();
  if (width == 0)
  {
    return Cardinality(int32_t{0});
  }
  return Cardinality(Integer(int32_t{1}).multiplyByPow2(width));
}

}  // namespace tovra::internal::theory::bv
