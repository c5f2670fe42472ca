#include "expr/generic_op.h"

#include <ostream>

namespace tovra::internal {

std::ostream& operator<<(std::ostream& out, const GenericOp& op)
{
  return out << "(GenericOp " << op.getKind() << ")";
}

}  // namespace tovra::internal
