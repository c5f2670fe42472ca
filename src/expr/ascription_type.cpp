#include "expr/ascription_type.h"

#include <ostream>

namespace tovra::internal {

std::ostream& operator<<(std::ostream& out, const AscriptionType& v)
{
  return out << v.getType();
}

}  // namespace tovra::internal
