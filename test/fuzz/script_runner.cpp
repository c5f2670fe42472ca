#include "script_runner.h"

#include <array>
#include <ostream>
#include <streambuf>
#include <string_view>

#include "tovra/tovra_command.h"
#include "tovra/tovra_exception.h"
#include "tovra/tovra_parser.h"

namespace tovra::fuzz {

namespace {

/** Accepts and drops everything, so printers still run in full. */
class NullBuffer : public std::streambuf
{
 protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

/**
 * Options the script must not change: the bounds of configureSolver (also
 * through resource weights) and access to files.
 */
bool isGuardedOption(const parser::Command& cmd)
{
  if (cmd.getCommandName() != "set-option")
  {
    return false;
  }
  const std::string text = cmd.toString();
  constexpr std::array<std::string_view, 3> guarded = {
      "limit", "rweight", "filesystem"};
  for (std::string_view word : guarded)
  {
    if (text.find(word) != std::string::npos)
    {
      return true;
    }
  }
  return false;
}

}  // namespace

void configureSolver(Solver& solver)
{
  solver.setOption("verbosity", "-1");
  solver.setOption("rlimit-per", "20000");
  // A safety net for work that is not counted as resources.
  solver.setOption("tlimit-per", "2000");
  solver.setOption("filesystem-access", "false");
}

void runScript(Solver& solver, const std::string& text)
{
  NullBuffer buffer;
  std::ostream out(&buffer);
  parser::InputParser ip(&solver);
  ip.setStringInput(modes::InputLanguage::SMT_LIB_2_6, text, "fuzz");
  while (true)
  {
    parser::Command cmd;
    try
    {
      cmd = ip.nextCommand();
    }
    catch (const parser::ParserException&)
    {
      return;
    }
    if (cmd.isNull())
    {
      return;
    }
    if (isGuardedOption(cmd))
    {
      continue;
    }
    try
    {
      cmd.invoke(&solver, ip.getSymbolManager(), out);
    }
    catch (const TOVRAApiException&)
    {
    }
    const std::string name = cmd.getCommandName();
    if (name == "exit")
    {
      return;
    }
    if (name == "reset")
    {
      // (reset) restores the options the solver was built with.
      configureSolver(solver);
    }
  }
}

}  // namespace tovra::fuzz
