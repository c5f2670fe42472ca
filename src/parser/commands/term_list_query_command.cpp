#include "parser/commands/term_list_query_command.h"

#include <ostream>

namespace tovra::parser {

void TermListQueryCommand::printResult(Solver* solver, std::ostream& out) const
{
  out << "(";
  for (size_t i = 0, n = d_result.size(); i < n; ++i)
  {
    out << (i == 0 ? "" : " ") << d_result[i];
  }
  out << ")" << std::endl;
}

}  // namespace tovra::parser
