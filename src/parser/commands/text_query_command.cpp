#include "parser/commands/text_query_command.h"

#include <ostream>

namespace tovra::parser {

void TextQueryCommand::printResult(Solver* solver, std::ostream& out) const
{
  out << d_result;
}

}  // namespace tovra::parser
