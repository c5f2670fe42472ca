#include "smt/unsat_core.h"

#include <ostream>
#include <utility>

#include "options/io_utils.h"
#include "printer/printer.h"

namespace tovra::internal {

UnsatCore::UnsatCore(const std::vector<Node>& core)
    : d_byName(false), d_formulas(core)
{
}

UnsatCore::UnsatCore(std::vector<std::string> names)
    : d_byName(true), d_formulaNames(std::move(names))
{
}

void UnsatCore::toStream(std::ostream& out) const
{
  options::ioutils::Scope scope(out);
  Printer::getPrinter(out)->toStream(out, *this);
}

std::ostream& operator<<(std::ostream& out, const UnsatCore& core)
{
  core.toStream(out);
  return out;
}

}  // namespace tovra::internal
