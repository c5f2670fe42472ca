#include "expr/int_and.h"

#include <ostream>

namespace tovra::internal {

std::ostream& operator<<(std::ostream& out, const IntAnd& op)
{
  return out << "(_ iand " << op.d_size << ")";
}

}  // namespace tovra::internal
