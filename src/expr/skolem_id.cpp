#include "expr/skolem_id.h"

#include <ostream>

namespace tovra::internal {

std::ostream& operator<<(std::ostream& out, SkolemId id)
{
  return out << toString(id);
}

std::ostream& operator<<(std::ostream& out, InternalSkolemId id)
{
  return out << toString(id);
}

}  // namespace tovra::internal
