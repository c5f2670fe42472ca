#include "util/poly/rational_interval.h"

#include <ostream>

namespace tovra::internal::poly {

std::ostream& operator<<(std::ostream& os, const RationalInterval& i)
{
  return os << "(" << i.lower() << ", " << i.upper() << ")";
}

}  // namespace tovra::internal::poly
