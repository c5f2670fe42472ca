#include "expr/array_store_all.h"

#include <ostream>

namespace tovra::internal {

std::ostream& operator<<(std::ostream& out, const ArrayStoreAll& v)
{
  // Only the type is printed without let-binding.
  return out << "__array_store_all__(" << v.getType() << ", " << v.getValue() << ")";
}

}  // namespace tovra::internal
