#include "expr/emptybag.h"

#include <ostream>

namespace tovra::internal {

std::ostream& operator<<(std::ostream& out, const EmptyBag& v)
{
  return out << "emptybag(" << v.getType() << ")";
}

}  // namespace tovra::internal
