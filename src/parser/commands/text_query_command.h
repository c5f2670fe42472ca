// The base of the queries whose run renders the whole answer as text.
#ifndef TOVRA__PARSER__COMMANDS__TEXT_QUERY_COMMAND_H
#define TOVRA__PARSER__COMMANDS__TEXT_QUERY_COMMAND_H

#include <string>

#include "parser/commands/cmd.h"

namespace tovra::parser {

/**
 * Renders the answer while the run can still turn a failure into the
 * command's status; printing then writes the text as it is.
 */
class TextQueryCommand : public Cmd
{
 public:
  void printResult(Solver* solver, std::ostream& out) const override;

 protected:
  std::string d_result;
};

}  // namespace tovra::parser

#endif
