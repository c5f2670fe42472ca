// The arguments of the tovra program: solver options, the requests that
// print something and exit, and at most one input file.
#ifndef TOVRA__MAIN__COMMAND_LINE_H
#define TOVRA__MAIN__COMMAND_LINE_H

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tovra::internal {
class Options;
}

namespace tovra::main {

/** A mistake on the command line; the message is one line for the user. */
class UsageError : public std::runtime_error
{
 public:
  using std::runtime_error::runtime_error;
};

struct CommandLine
{
  /** What the program is asked to do. */
  enum class Request
  {
    RUN,
    HELP,
    HELP_OPTIONS,
    VERSION,
  };
  Request request = Request::RUN;
  /** Solver options in the order given, as (name, value). */
  std::vector<std::pair<std::string, std::string>> options;
  /** The input file; standard input when absent. */
  std::optional<std::string> file;
};

/**
 * Reads the arguments after the program name. "--name=value" and
 * "--name value" set an option; a Boolean option given as "--name" is set
 * to true unless a truth value follows, and "--no-name" sets it to false.
 * opts tells which options are Boolean. Throws UsageError.
 */
CommandLine parseCommandLine(const std::vector<std::string>& args,
                             const internal::Options& opts);

/**
 * Sets the options of the command line in opts; filesystem-access first, so
 * that it governs the files that other options name wherever it is given.
 * The value "help" of an option with named values prints those values.
 * Returns true when such a help text was printed. Throws UsageError.
 */
bool applyOptions(const CommandLine& cl, internal::Options& opts);

/** The text of --help. */
std::string usage();

/** The text of --help=options: every option with its type and default. */
std::string optionList(const internal::Options& opts);

}  // namespace tovra::main

#endif
