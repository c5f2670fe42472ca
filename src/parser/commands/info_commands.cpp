#include "parser/commands/info_commands.h"

#include <ostream>

#include "parser/sym_manager.h"
#include "printer/printer.h"
#include "tovra/tovra_solver.h"

namespace tovra::parser {

using internal::Printer;

void SetBenchmarkLogicCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] {
    sm->setLogic(d_logic, false);
    solver->setLogic(d_logic);
  });
}

std::string SetBenchmarkLogicCommand::getCommandName() const
{
  return "set-logic";
}

void SetBenchmarkLogicCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdSetBenchmarkLogic(out, d_logic);
}

void SetInfoCommand::invoke(Solver* solver, SymManager* sm)
{
  // An unknown keyword is accepted silently.
  runGuarded([&] { solver->setInfo(d_flag, d_value); },
             true,
             Unsupported::AS_SUCCESS);
}

std::string SetInfoCommand::getCommandName() const { return "set-info"; }

void SetInfoCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdSetInfo(out, d_flag, d_value);
}

void GetInfoCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded(
      [&] {
        TermManager* tm = solver->getTermManager();
        Sort boolSort = tm->getBooleanSort();
        Term keyword = tm->mkVar(boolSort, ":" + d_flag);
        Term info = tm->mkVar(boolSort, solver->getInfo(d_flag));
        d_result = sexprToString(tm->mkTerm(Kind::SEXPR, {keyword, info}));
      },
      true,
      Unsupported::AS_UNSUPPORTED);
}

std::string GetInfoCommand::getCommandName() const { return "get-info"; }

void GetInfoCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetInfo(out, d_flag);
}

void SetOptionCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded(
      [&] {
        solver->setOption(d_flag, d_value);
        sm->followOption(d_flag, d_value);
      },
      true,
      Unsupported::AS_UNSUPPORTED);
}

std::string SetOptionCommand::getCommandName() const { return "set-option"; }

void SetOptionCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdSetOption(out, d_flag, d_value);
}

void GetOptionCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] { d_result = solver->getOption(d_flag); },
             false,
             Unsupported::AS_UNSUPPORTED);
}

std::string GetOptionCommand::getCommandName() const { return "get-option"; }

void GetOptionCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetOption(out, d_flag);
}

}  // namespace tovra::parser
