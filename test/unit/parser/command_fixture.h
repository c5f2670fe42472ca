// A solver, its term manager and a symbol manager for running commands, with
// helpers that run a command and return what it printed.
#ifndef TOVRA__TEST__UNIT__PARSER__COMMAND_FIXTURE_H
#define TOVRA__TEST__UNIT__PARSER__COMMAND_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "parser/commands/commands.h"
#include "parser/sym_manager.h"
#include "tovra/tovra_solver.h"

/**
 * Skips the test when the engine refused an answer it cannot give yet; the
 * test runs in full once it can.
 */
#define SKIP_IF_NOT_YET_SUPPORTED(out)                              \
  if ((out).find("is not yet supported") != std::string::npos)      \
  {                                                                 \
    GTEST_SKIP() << (out);                                          \
  }

namespace tovra::parser::test {

class CommandFixture : public ::testing::Test
{
 protected:
  /** Gives the solver and the symbol manager the logic QF_UF. */
  void setUfLogic()
  {
    d_solver->setLogic("QF_UF");
    d_sm.setLogic("QF_UF");
  }

  /** Runs cmd and returns what it printed. */
  std::string run(Cmd& cmd)
  {
    std::stringstream ss;
    cmd.invoke(d_solver.get(), &d_sm, ss);
    return ss.str();
  }

  TermManager d_tm;
  std::unique_ptr<Solver> d_solver = std::make_unique<Solver>(d_tm);
  SymManager d_sm{d_tm};
  Sort d_bool = d_tm.getBooleanSort();
  Sort d_int = d_tm.getIntegerSort();
  Sort d_u = d_tm.mkUninterpretedSort("U");
};

}  // namespace tovra::parser::test

#endif
