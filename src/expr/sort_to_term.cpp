#include "expr/sort_to_term.h"

#include <ostream>

namespace tovra::internal {

std::ostream& operator<<(std::ostream& out, const SortToTerm& v)
{
  return out << "sort_to_term(" << v.getType() << ")";
}

}  // namespace tovra::internal
