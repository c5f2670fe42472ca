#include "expr/sort_to_term.h"

#include <ostream>

#include "options/io_utils.h"

namespace tovra::internal {

std::ostream& operator<<(std::ostream& out, const SortToTerm& v)
{
  out << "sort_to_term(";
  {
    // The type is printed in full; the stream's settings come back after.
    options::ioutils::Scope scope(out);
    options::ioutils::applyDagThresh(out, 0);
    out << v.getType();
  }
  return out << ")";
}

}  // namespace tovra::internal
