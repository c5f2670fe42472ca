// The tovra program: runs an SMT-LIB 2.6 script against a solver and prints
// the responses on standard output.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "main/command_line.h"
#include "options/options.h"
#include "options/options_public.h"
#include "printer/smt2/smt2_symbols.h"
#include "tovra/tovra_command.h"
#include "tovra/tovra_parser.h"
#include "tovra/tovra_solver.h"
#include "util/exception.h"

namespace {

constexpr int kExitUsage = 1;
constexpr int kExitInputError = 2;

/** Writes an error response, as the commands write theirs. */
void printError(const std::string& message)
{
  std::cout << "(error " << tovra::internal::quoteString(message) << ")"
            << std::endl;
}

/** Runs every command of the parser's input; false after a parse error. */
bool runScript(tovra::Solver& solver, tovra::parser::InputParser& parser)
{
  while (true)
  {
    tovra::parser::Command cmd;
    try
    {
      cmd = parser.nextCommand();
    }
    catch (const tovra::parser::ParserException& e)
    {
      std::stringstream ss;
      e.toStream(ss);
      printError(ss.str());
      return false;
    }
    if (cmd.isNull())
    {
      return true;
    }
    try
    {
      cmd.invoke(&solver, parser.getSymbolManager(), std::cout);
    }
    catch (const std::exception& e)
    {
      // An answer that cannot be printed; the script goes on.
      printError(e.what());
    }
    if (cmd.getCommandName() == "exit")
    {
      return true;
    }
  }
}

/** Sets an option of the command line; a refusal is a usage error. */
void setOption(tovra::internal::Options& opts,
               const std::string& name,
               const std::string& value)
{
  try
  {
    tovra::internal::options::set(opts, name, value);
  }
  catch (const tovra::internal::Exception& e)
  {
    throw std::invalid_argument("--" + name + ": " + e.getMessage());
  }
}

bool isReadableFile(const std::string& name)
{
  std::error_code ec;
  if (std::filesystem::is_directory(name, ec))
  {
    return false;
  }
  return std::ifstream(name).good();
}

int run(const std::vector<std::string>& args)
{
  // Options of the command line go into the record the solver is built
  // with, so that (reset) keeps them.
  auto opts = std::make_unique<tovra::internal::Options>();
  tovra::main::CommandLine cl;
  try
  {
    cl = tovra::main::parseCommandLine(args, *opts);
    for (const auto& [name, value] : cl.options)
    {
      setOption(*opts, name, value);
    }
  }
  catch (const std::invalid_argument& e)
  {
    std::cerr << "tovra: " << e.what() << "\n" << tovra::main::usage();
    return kExitUsage;
  }
  if (cl.help)
  {
    std::cout << tovra::main::usage() << "\nOptions:\n";
    for (const std::string& name : tovra::internal::options::getNames())
    {
      std::cout << "  --" << name << "  "
                << tovra::internal::options::getHelp(name) << "\n";
    }
    return 0;
  }
  if (cl.version)
  {
    std::cout << "tovra " << TOVRA_VERSION << std::endl;
    return 0;
  }
  if (cl.file && !isReadableFile(*cl.file))
  {
    std::cerr << "tovra: cannot read '" << *cl.file << "'" << std::endl;
    return kExitInputError;
  }
  tovra::TermManager tm;
  tovra::Solver solver(tm, std::move(opts));
  tovra::parser::InputParser parser(&solver);
  const tovra::modes::InputLanguage lang =
      tovra::modes::InputLanguage::SMT_LIB_2_6;
  try
  {
    if (cl.file)
    {
      parser.setFileInput(lang, *cl.file);
    }
    else
    {
      parser.setStreamInput(lang, std::cin, "<stdin>");
    }
  }
  catch (const tovra::TOVRAApiException& e)
  {
    std::cerr << "tovra: " << e.what() << std::endl;
    return kExitInputError;
  }
  return runScript(solver, parser) ? 0 : kExitInputError;
}

}  // namespace

int main(int argc, char* argv[])
{
  return run(std::vector<std::string>(argv + 1, argv + argc));
}
