// The tovra program: runs an SMT-LIB 2.6 script against a solver and prints
// the responses on the regular output channel.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "main/command_executor.h"
#include "main/command_line.h"
#include "main/option_probe.h"
#include "options/language.h"
#include "options/options.h"
#include "options/options_public.h"
#include "tovra/tovra_exception.h"
#include "tovra/tovra_parser.h"
#include "tovra/tovra_solver.h"
#include "tovra/tovra_term_manager.h"

namespace {

constexpr int kExitUsage = 1;
constexpr int kExitInputError = 2;

/** Why the file cannot be read as input, in the system's words. */
std::optional<std::string> inputFileProblem(const std::string& name)
{
  int fd = ::open(name.c_str(), O_RDONLY);
  if (fd < 0)
  {
    return std::strerror(errno);
  }
  struct stat st;
  int err = ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
  ::close(fd);
  if (err != 0)
  {
    return std::strerror(err);
  }
  return std::nullopt;
}

/**
 * The language of the input: the option lang, or, when it is left to the
 * program, SyGuS for a file named *.sy and SMT-LIB otherwise. Responses
 * are printed in the same language unless the option output-lang says
 * otherwise.
 */
tovra::modes::InputLanguage inputLanguage(const tovra::main::CommandLine& cl,
                                          tovra::internal::Options& opts)
{
  using tovra::internal::Language;
  if (opts.base.lang == Language::LANG_AUTO)
  {
    const std::string sygusSuffix = ".sy";
    bool sygus = cl.file && cl.file->size() > sygusSuffix.size()
                 && cl.file->compare(cl.file->size() - sygusSuffix.size(),
                                     sygusSuffix.size(),
                                     sygusSuffix)
                        == 0;
    tovra::internal::options::set(opts, "lang", sygus ? "sygus2" : "smt2.6");
  }
  return opts.base.lang == Language::LANG_SYGUS_V2
             ? tovra::modes::InputLanguage::SYGUS_2_1
             : tovra::modes::InputLanguage::SMT_LIB_2_6;
}

int run(const std::vector<std::string>& args)
{
  using tovra::main::CommandLine;
  // Options of the command line go into the record the solver is built
  // with, so that (reset) keeps them.
  auto opts = std::make_unique<tovra::internal::Options>();
  CommandLine cl;
  try
  {
    cl = tovra::main::parseCommandLine(args, *opts);
    if (cl.request == CommandLine::Request::RUN
        && tovra::main::applyOptions(cl, *opts))
    {
      return 0;
    }
  }
  catch (const tovra::main::UsageError& e)
  {
    std::cerr << "tovra: " << e.what() << std::endl;
    return kExitUsage;
  }
  switch (cl.request)
  {
    case CommandLine::Request::HELP:
      std::cout << tovra::main::usage() << "\nOptions:\n";
      for (const std::string& name : tovra::internal::options::getNames())
      {
        std::cout << "  --" << name << "  "
                  << tovra::internal::options::getHelp(name) << "\n";
      }
      return 0;
    case CommandLine::Request::HELP_OPTIONS:
      std::cout << tovra::main::optionList(*opts);
      return 0;
    case CommandLine::Request::VERSION:
      std::cout << "tovra " << TOVRA_VERSION << std::endl;
      return 0;
    case CommandLine::Request::RUN: break;
  }
  if (cl.file)
  {
    if (std::optional<std::string> problem = inputFileProblem(*cl.file))
    {
      std::cerr << "tovra: cannot read '" << *cl.file << "': " << *problem
                << std::endl;
      return kExitInputError;
    }
  }
  tovra::TermManager tm;
  if (!cl.options.empty())
  {
    if (std::optional<std::string> refusal =
            tovra::main::refusedOptions(tm, *opts))
    {
      std::cerr << "tovra: " << *refusal << std::endl;
      return kExitUsage;
    }
  }
  const tovra::modes::InputLanguage lang = inputLanguage(cl, *opts);
  tovra::Solver solver(tm, std::move(opts));
  tovra::parser::InputParser parser(&solver);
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
  tovra::main::CommandExecutor executor(tm, solver, parser);
  bool parsed = executor.runScript();
  executor.printStatistics();
  return parsed ? 0 : kExitInputError;
}

}  // namespace

int main(int argc, char* argv[])
{
  return run(std::vector<std::string>(argv + 1, argv + argc));
}
