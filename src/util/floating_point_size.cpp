#include "util/floating_point_size.h"

#include <ostream>

namespace tovra::internal {

std::ostream& operator<<(std::ostream& os, const FloatingPointSize& fps)
{
  return os << "(_ FloatingPoint " << fps.exponentWidth() << " "
            << fps.significandWidth() << ")";
}

}  // namespace tovra::internal
