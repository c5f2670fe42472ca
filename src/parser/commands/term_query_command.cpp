#include "parser/commands/term_query_command.h"

#include <ostream>

namespace tovra::parser {

void TermQueryCommand::printResult(Solver* solver, std::ostream& out) const
{
  out << d_result << std::endl;
}

}  // namespace tovra::parser
