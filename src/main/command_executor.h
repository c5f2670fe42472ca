// Runs the commands of a script against a solver, as the tovra program
// does: responses on the solver's regular output channel, the model after
// each sat answer when models are dumped, nothing but declarations when
// only parsing, and the statistics at the end.
#ifndef TOVRA__MAIN__COMMAND_EXECUTOR_H
#define TOVRA__MAIN__COMMAND_EXECUTOR_H

#include <string>

#include "tovra/tovra_command.h"
#include "tovra/tovra_parser.h"
#include "tovra/tovra_solver.h"

namespace tovra::main {

class CommandExecutor
{
 public:
  /** Both must outlive the executor; the parser reads into the solver. */
  CommandExecutor(TermManager& tm, Solver& solver, parser::InputParser& parser);

  /**
   * Runs every command up to the end of the input or an exit command.
   * Returns false when the input stopped at a parse error.
   */
  bool runScript();

  /**
   * Writes the statistics to the diagnostic channel when the option stats
   * asks for them: those that changed, or all with stats-all, internal ones
   * too with stats-internal.
   */
  void printStatistics() const;

 private:
  /** Runs one command; false after an exit command. */
  bool run(parser::Command& cmd);
  /** Whether the command changes what later commands may name. */
  static bool bindsSymbols(const std::string& name);
  bool optionIsOn(const std::string& name) const;
  /** The model of the declared symbols, as get-model prints it. */
  void dumpModel(std::ostream& out);

  TermManager& d_tm;
  Solver& d_solver;
  parser::InputParser& d_parser;
};

}  // namespace tovra::main

#endif
