#include "theory/strings/rewrites.h"

#include <ostream>

namespace tovra::internal::theory::strings {

std::ostream& operator<<(std::ostream& out, Rewrite r)
{
  return out << toString(r);
}

}  // namespace tovra::internal::theory::strings
