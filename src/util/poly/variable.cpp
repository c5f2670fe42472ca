#include "util/poly/variable.h"

#include <ostream>

namespace tovra::internal::poly {

std::ostream& operator<<(std::ostream& os, const Variable& v)
{
  if (v.isNull())
  {
    return os << "null";
  }
  return os << "x" << v.getId();
}

}  // namespace tovra::internal::poly
