#include "expr/divisible.h"

#include <ostream>

namespace tovra::internal {

std::ostream& operator<<(std::ostream& out, const Divisible& d)
{
  return out << "divisible-by-" << d.k.toString();
}

}  // namespace tovra::internal
