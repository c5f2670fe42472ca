#include "expr/project_op.h"

#include <ostream>

namespace tovra::internal {

std::ostream& operator<<(std::ostream& out, const ProjectOp& op)
{
  if (op.getIndices().empty())
  {
    return out << "ProjectOp";
  }
  out << "(ProjectOp ";
  for (uint32_t i : op.getIndices())
  {
    out << ' ' << i;
  }
  return out << ')';
}

uint64_t ProjectOpHashFunction::operator()(const ProjectOp& op) const
{
  uint64_t h = 0;
  for (uint32_t i : op.getIndices())
  {
    h = h * 10 + i;
  }
  return h;
}

}  // namespace tovra::internal
