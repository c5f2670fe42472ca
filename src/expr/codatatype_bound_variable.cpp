#include "expr/codatatype_bound_variable.h"

#include <algorithm>
#include <ostream>
#include <sstream>

namespace tovra::internal {

std::ostream& operator<<(std::ostream& out, const CodatatypeBoundVariable& v)
{
  // A fresh stream: the sort prints in the default output language.
  std::stringstream ss;
  ss << v.getType();
  std::string name = ss.str();
  name.erase(std::remove(name.begin(), name.end(), '|'), name.end());
  return out << "cbv_" << name.c_str() << "_" << v.getIndex().toString();
}

}  // namespace tovra::internal
