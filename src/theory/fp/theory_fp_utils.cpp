#include "theory/fp/theory_fp_utils.h"

#include "expr/type_node.h"

namespace tovra::internal::theory::fp::utils {

Integer getCardinality(const TypeNode& type)
{
  // With e exponent bits and s significand bits (hidden bit included):
  // 3 + 2^s * (2^e - 1).
  uint32_t e = type.getFloatingPointExponentSize();
  uint32_t s = type.getFloatingPointSignificandSize();
  Integer one(int32_t{1});
  Integer exponents = one.multiplyByPow2(e) - one;
  return Integer(int32_t{3}) + exponents.multiplyByPow2(s);
}

}  // namespace tovra::internal::theory::fp::utils
