#include "util/poly/context.h"

#include "util/fatal_stream.h"

namespace tovra::internal::poly {

Variable Context::newVariable(const std::string& name)
{
  d_names.push_back(name);
  return Variable(d_names.size() - 1);
}

const std::string& Context::getVariableName(const Variable& v) const
{
  AlwaysAssert(!v.isNull() && v.getId() < d_names.size())
      << "variable " << v << " does not belong to this context";
  return d_names[v.getId()];
}

}  // namespace tovra::internal::poly
