// The base of the queries that answer with a list of terms.
#ifndef TOVRA__PARSER__COMMANDS__TERM_LIST_QUERY_COMMAND_H
#define TOVRA__PARSER__COMMANDS__TERM_LIST_QUERY_COMMAND_H

#include <vector>

#include "parser/commands/cmd.h"
#include "tovra/tovra_term.h"

namespace tovra::parser {

/** Prints the terms of the last run as "(t1 t2 ...)" on a line. */
class TermListQueryCommand : public Cmd
{
 public:
  const std::vector<Term>& getResult() const { return d_result; }
  void printResult(Solver* solver, std::ostream& out) const override;

 protected:
  std::vector<Term> d_result;
};

}  // namespace tovra::parser

#endif
