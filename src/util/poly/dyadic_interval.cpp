#include "util/poly/dyadic_interval.h"

#include <ostream>

namespace tovra::internal::poly {

bool operator==(const DyadicInterval& a, const DyadicInterval& b)
{
  return a.isPoint() == b.isPoint() && a.lower() == b.lower()
         && a.upper() == b.upper();
}

std::ostream& operator<<(std::ostream& os, const DyadicInterval& i)
{
  if (i.isPoint())
  {
    return os << "[" << i.lower() << "]";
  }
  return os << "(" << i.lower() << ", " << i.upper() << ")";
}

}  // namespace tovra::internal::poly
