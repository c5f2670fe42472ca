#include "expr/regexp_loop.h"

#include <ostream>

namespace tovra::internal {

std::ostream& operator<<(std::ostream& out, const RegExpLoop& op)
{
  return out << '[' << op.d_loopMinOcc << ".." << op.d_loopMaxOcc << ']';
}

}  // namespace tovra::internal
