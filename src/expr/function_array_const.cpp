#include "expr/function_array_const.h"

#include <ostream>

namespace tovra::internal {

std::ostream& operator<<(std::ostream& out, const FunctionArrayConst& v)
{
  // Only the type is printed without let-binding.
  return out << "__function_constant(" << v.getType() << ", " << v.getArrayValue() << ")";
}

}  // namespace tovra::internal
