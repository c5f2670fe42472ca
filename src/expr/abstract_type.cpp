#include "expr/abstract_type.h"

#include <ostream>

namespace tovra::internal {

std::ostream& operator<<(std::ostream& out, const AbstractType& at)
{
  return out << "(AbstractType " << at.getKind() << ")";
}

}  // namespace tovra::internal
