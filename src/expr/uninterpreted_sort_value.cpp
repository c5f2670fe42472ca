#include "expr/uninterpreted_sort_value.h"

#include <ostream>
#include <sstream>

namespace tovra::internal {

std::string UninterpretedSortValue::getSymbol() const
{
  std::stringstream ss;
  ss << *this;
  return ss.str();
}

std::ostream& operator<<(std::ostream& out, const UninterpretedSortValue& v)
{
  return out << "@" << v.getType() << "_" << v.getIndex().toString();
}

}  // namespace tovra::internal
