#include "expr/regexp_repeat.h"

#include <ostream>

namespace tovra::internal {

std::ostream& operator<<(std::ostream& out, const RegExpRepeat& op)
{
  return out << op.d_repeatAmount;
}

}  // namespace tovra::internal
