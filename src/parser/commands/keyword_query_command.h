// The base of the commands that read the value of a keyword.
#ifndef TOVRA__PARSER__COMMANDS__KEYWORD_QUERY_COMMAND_H
#define TOVRA__PARSER__COMMANDS__KEYWORD_QUERY_COMMAND_H

#include <string>
#include <utility>

#include "parser/commands/cmd.h"

namespace tovra::parser {

/** Prints the value read, unless the run left none. */
class KeywordQueryCommand : public Cmd
{
 public:
  std::string getFlag() const { return d_flag; }
  std::string getResult() const { return d_result; }
  void printResult(Solver* solver, std::ostream& out) const override;

 protected:
  explicit KeywordQueryCommand(std::string flag) : d_flag(std::move(flag)) {}

  std::string d_flag;
  std::string d_result;
};

}  // namespace tovra::parser

#endif
