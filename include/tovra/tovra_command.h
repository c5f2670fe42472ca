// A command read from SMT-LIB or SyGuS text by an input parser. It is run
// against a solver and a symbol manager, and prints its answer or its status
// on the stream given to invoke. Copies share the command object.
#ifndef TOVRA__TOVRA_COMMAND_H
#define TOVRA__TOVRA_COMMAND_H

#include <iosfwd>
#include <memory>
#include <string>

#include "tovra/tovra_fwd.h"

namespace tovra::parser {

class Cmd;
class SymbolManager;

class Command
{
 public:
  /** The null command, which an input parser returns at the end of input. */
  Command();
  /** Wraps a command object made by the parser. */
  explicit Command(std::shared_ptr<Cmd> cmd);

  bool isNull() const;
  /**
   * Runs the command and prints its result, or its status when it did not
   * succeed, on out. Errors of the solver become an "(error ...)" response;
   * the null command is refused.
   */
  void invoke(Solver* solver, SymbolManager* sm, std::ostream& out);
  /** The command as SMT-LIB text; "null" for the null command. */
  std::string toString() const;
  /** The SMT-LIB name of the command, e.g. "check-sat". */
  std::string getCommandName() const;

 private:
  std::shared_ptr<Cmd> d_cmd;
};

/** Writes toString of the command. */
std::ostream& operator<<(std::ostream& out, const Command& c);

}  // namespace tovra::parser

#endif
