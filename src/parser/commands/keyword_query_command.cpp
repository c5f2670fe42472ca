#include "parser/commands/keyword_query_command.h"

#include <ostream>

namespace tovra::parser {

void KeywordQueryCommand::printResult(Solver* solver, std::ostream& out) const
{
  if (!d_result.empty())
  {
    out << d_result << std::endl;
  }
}

}  // namespace tovra::parser
