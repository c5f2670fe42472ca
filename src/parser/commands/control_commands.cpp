#include "parser/commands/control_commands.h"

#include <ostream>

#include "expr/node.h"
#include "parser/sym_manager.h"
#include "printer/printer.h"
#include "printer/smt2/smt2_symbols.h"
#include "tovra/tovra_solver.h"

namespace tovra::parser {

using internal::Printer;

void EmptyCommand::invoke(Solver* solver, SymManager* sm) { setSuccess(); }

std::string EmptyCommand::getCommandName() const { return "empty"; }

void EmptyCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdEmpty(out, d_name);
}

void RefusedCommand::invoke(Solver* solver, SymManager* sm)
{
  setStatus(new CommandFailure(d_refusal));
}

std::string RefusedCommand::getCommandName() const { return d_name; }

void RefusedCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdEmpty(out, d_name);
}

void EchoCommand::invoke(Solver* solver, SymManager* sm) { setSuccess(); }

void EchoCommand::printResult(Solver* solver, std::ostream& out) const
{
  out << internal::quoteString(d_output) << std::endl;
}

std::string EchoCommand::getCommandName() const { return "echo"; }

void EchoCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdEcho(out, d_output);
}

void AssertCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] { solver->assertFormula(d_term); });
}

std::string AssertCommand::getCommandName() const { return "assert"; }

void AssertCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdAssert(out, termToNode(d_term));
}

void PushCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] { solver->push(d_nscopes); });
}

std::string PushCommand::getCommandName() const { return "push"; }

void PushCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdPush(out, d_nscopes);
}

void PopCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] { solver->pop(d_nscopes); });
}

std::string PopCommand::getCommandName() const { return "pop"; }

void PopCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdPop(out, d_nscopes);
}

void CheckSatCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] { d_result = solver->checkSat(); });
}

namespace {

/** The response to a check: "unknown" carries no explanation in SMT-LIB. */
void printCheckResult(const Result& r, std::ostream& out)
{
  if (r.isUnknown())
  {
    out << "unknown" << std::endl;
    return;
  }
  out << r << std::endl;
}

}  // namespace

void CheckSatCommand::printResult(Solver* solver, std::ostream& out) const
{
  printCheckResult(d_result, out);
}

std::string CheckSatCommand::getCommandName() const { return "check-sat"; }

void CheckSatCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdCheckSat(out);
}

void CheckSatAssumingCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] { d_result = solver->checkSatAssuming(d_terms); });
}

void CheckSatAssumingCommand::printResult(Solver* solver,
                                          std::ostream& out) const
{
  printCheckResult(d_result, out);
}

std::string CheckSatAssumingCommand::getCommandName() const
{
  return "check-sat-assuming";
}

void CheckSatAssumingCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdCheckSatAssuming(
      out, termVectorToNodes(d_terms));
}

void ResetCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] {
    sm->reset();
    resetSolver(solver);
    // The options set since the start are gone from the solver.
    sm->followOptions(*solver);
  });
}

std::string ResetCommand::getCommandName() const { return "reset"; }

void ResetCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdReset(out);
}

void ResetAssertionsCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] {
    sm->resetAssertions();
    solver->resetAssertions();
  });
}

std::string ResetAssertionsCommand::getCommandName() const
{
  return "reset-assertions";
}

void ResetAssertionsCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdResetAssertions(out);
}

void QuitCommand::invoke(Solver* solver, SymManager* sm) { setSuccess(); }

std::string QuitCommand::getCommandName() const { return "exit"; }

void QuitCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdQuit(out);
}

}  // namespace tovra::parser
