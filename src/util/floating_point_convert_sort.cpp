#include "util/floating_point_convert_sort.h"

#include <ostream>

namespace tovra::internal {

std::ostream& operator<<(std::ostream& os, const FloatingPointConvertSort& fpcs)
{
  return os << "(_ to_fp " << fpcs.getSize().exponentWidth() << " "
            << fpcs.getSize().significandWidth() << ")";
}

}  // namespace tovra::internal
