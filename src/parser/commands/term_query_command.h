// The base of the queries that answer with one term.
#ifndef TOVRA__PARSER__COMMANDS__TERM_QUERY_COMMAND_H
#define TOVRA__PARSER__COMMANDS__TERM_QUERY_COMMAND_H

#include "parser/commands/cmd.h"
#include "tovra/tovra_term.h"

namespace tovra::parser {

/** Prints the term of the last run on a line of its own. */
class TermQueryCommand : public Cmd
{
 public:
  Term getResult() const { return d_result; }
  void printResult(Solver* solver, std::ostream& out) const override;

 protected:
  Term d_result;
};

}  // namespace tovra::parser

#endif
