#include "main/command_executor.h"

#include <new>
#include <ostream>
#include <sstream>

#include "printer/smt2/smt2_printer.h"
#include "tovra/tovra_driver_options.h"
#include "tovra/tovra_statistics.h"
#include "tovra/tovra_term_manager.h"

namespace tovra::main {

namespace {

using internal::printer::smt2::errorToStream;

bool startsWith(const std::string& s, const char* prefix)
{
  return s.rfind(prefix, 0) == 0;
}

void printStatistics(std::ostream& out,
                     const Statistics& stats,
                     bool internal,
                     bool all)
{
  for (auto it = stats.begin(internal, all); it != stats.end(); ++it)
  {
    out << it->first << " = " << it->second << "\n";
  }
}

}  // namespace

CommandExecutor::CommandExecutor(TermManager& tm,
                                 Solver& solver,
                                 parser::InputParser& parser)
    : d_tm(tm), d_solver(solver), d_parser(parser)
{
}

bool CommandExecutor::runScript()
{
  while (true)
  {
    parser::Command cmd;
    try
    {
      cmd = d_parser.nextCommand();
    }
    catch (const parser::ParserException& e)
    {
      std::stringstream ss;
      e.toStream(ss);
      errorToStream(d_solver.getDriverOptions().out(), ss.str());
      return false;
    }
    catch (const std::bad_alloc&)
    {
      errorToStream(d_solver.getDriverOptions().out(), "out of memory");
      return false;
    }
    if (cmd.isNull() || !run(cmd))
    {
      return true;
    }
  }
}

bool CommandExecutor::run(parser::Command& cmd)
{
  const std::string name = cmd.getCommandName();
  const bool isExit = name == "exit";
  if (optionIsOn("parse-only") && !bindsSymbols(name))
  {
    return !isExit;
  }
  // The output channel may change with every command (set-option, reset).
  std::ostream& out = d_solver.getDriverOptions().out();
  const bool isCheck = name == "check-sat" || name == "check-sat-assuming";
  try
  {
    if (!isCheck)
    {
      cmd.invoke(&d_solver, d_parser.getSymbolManager(), out);
      return !isExit;
    }
    std::stringstream response;
    cmd.invoke(&d_solver, d_parser.getSymbolManager(), response);
    out << response.str() << std::flush;
    if (response.str() == "sat\n" && optionIsOn("dump-models"))
    {
      dumpModel(out);
    }
  }
  catch (const std::bad_alloc&)
  {
    errorToStream(out, "out of memory");
  }
  catch (const std::exception& e)
  {
    // An answer that cannot be printed; the script goes on.
    errorToStream(out, e.what());
  }
  return true;
}

bool CommandExecutor::bindsSymbols(const std::string& name)
{
  return startsWith(name, "declare-") || startsWith(name, "define-")
         || startsWith(name, "set-") || name == "reset"
         || name == "reset-assertions" || name == "synth-fun";
}

bool CommandExecutor::optionIsOn(const std::string& name) const
{
  return d_solver.getOption(name) == "true";
}

void CommandExecutor::dumpModel(std::ostream& out)
{
  parser::SymbolManager* sm = d_parser.getSymbolManager();
  out << d_solver.getModel(sm->getDeclaredSorts(), sm->getDeclaredTerms())
      << std::flush;
}

void CommandExecutor::printStatistics() const
{
  if (!optionIsOn("stats"))
  {
    return;
  }
  const bool internal = optionIsOn("stats-internal");
  const bool all = optionIsOn("stats-all");
  std::ostream& err = d_solver.getDriverOptions().err();
  main::printStatistics(err, d_tm.getStatistics(), internal, all);
  main::printStatistics(err, d_solver.getStatistics(), internal, all);
  err.flush();
}

}  // namespace tovra::main
