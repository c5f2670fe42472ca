#include "theory/fp/theory_fp_utils.h"

#include <sstream>

#include "expr/node.h"
#include "expr/type_node.h"
#include "util/exception.h"

namespace tovra::internal::theory::fp::utils {

Integer getCardinality(const TypeNode& type)
{
  checkFloatingPointSizeCap(type);
  // With e exponent bits and s significand bits (hidden bit included):
  // 3 + 2^s * (2^e - 1).
  uint32_t e = type.getFloatingPointExponentSize();
  uint32_t s = type.getFloatingPointSignificandSize();
  Integer one(int32_t{1});
  Integer exponents = one.multiplyByPow2(e) - one;
  return Integer(int32_t{3}) + exponents.multiplyByPow2(s);
}

void checkForExperimentalFloatingPointType(const Node& n)
{
  TypeNode t = n.getType();
  if (!t.isFloatingPoint())
  {
    return;
  }
  uint32_t e = t.getFloatingPointExponentSize();
  uint32_t s = t.getFloatingPointSignificandSize();
  if ((e == 8 && s == 24) || (e == 11 && s == 53))
  {
    return;
  }
  std::stringstream ss;
  ss << "FP term " << n << " with type whose size is " << e << "/" << s
     << " is not supported, only Float32 (8/24) or Float64 (11/53) types are "
        "supported in default mode. Try the experimental solver via "
        "--fp-exp. Note: There are known issues with the experimental "
        "solver, use at your own risk.";
  throw SafeLogicException(ss.str());
}

void checkFloatingPointSizeCap(const TypeNode& type)
{
  if (!type.isFloatingPoint())
  {
    return;
  }
  uint32_t e = type.getFloatingPointExponentSize();
  uint32_t s = type.getFloatingPointSignificandSize();
  if (e <= s_maxExponentWidth && s <= s_maxSignificandWidth)
  {
    return;
  }
  std::stringstream ss;
  ss << "floating-point sort of size " << e << "/" << s
     << " is not supported: exponent widths up to " << s_maxExponentWidth
     << " and significand widths up to " << s_maxSignificandWidth
     << " are supported";
  throw SafeLogicException(ss.str());
}

}  // namespace tovra::internal::theory::fp::utils
