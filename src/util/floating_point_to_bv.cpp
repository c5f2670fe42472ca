#include "util/floating_point_to_bv.h"

#include <ostream>

namespace tovra::internal {

std::ostream& operator<<(std::ostream& os, const FloatingPointToBV& fpbv)
{
  return os << static_cast<uint32_t>(fpbv);
}

}  // namespace tovra::internal
