#include "expr/emptyset.h"

#include <ostream>

namespace tovra::internal {

std::ostream& operator<<(std::ostream& out, const EmptySet& v)
{
  return out << "emptyset(" << v.getType() << ")";
}

}  // namespace tovra::internal
