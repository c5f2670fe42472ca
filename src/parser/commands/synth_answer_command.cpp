#include "parser/commands/synth_answer_command.h"

#include <ostream>

namespace tovra::parser {

void SynthAnswerCommand::printResult(Solver* solver, std::ostream& out) const
{
  if (d_result.isNull())
  {
    out << "fail" << std::endl;
  }
  else
  {
    out << "(define-fun " << d_name << " () Bool " << d_result << ")"
        << std::endl;
  }
}

}  // namespace tovra::parser
