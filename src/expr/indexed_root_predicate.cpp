#include "expr/indexed_root_predicate.h"

#include <ostream>

namespace tovra::internal {

std::ostream& operator<<(std::ostream& out, const IndexedRootPredicate& op)
{
  return out << "k=" << op.d_index;
}

}  // namespace tovra::internal
