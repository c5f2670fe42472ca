// The arguments of the tovra program: solver options, --help, --version
// and at most one input file.
#ifndef TOVRA__MAIN__COMMAND_LINE_H
#define TOVRA__MAIN__COMMAND_LINE_H

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tovra::internal {
class Options;
}

namespace tovra::main {

struct CommandLine
{
  bool help = false;
  bool version = false;
  /** Solver options in the order given, as (name, value). */
  std::vector<std::pair<std::string, std::string>> options;
  /** The input file; standard input when absent. */
  std::optional<std::string> file;
};

/**
 * Reads the arguments after the program name. "--name=value" and
 * "--name value" set an option; a Boolean option not followed by "true"
 * or "false" is set to true. opts tells which options are Boolean. Throws
 * std::invalid_argument with a message for the user on a usage error.
 */
CommandLine parseCommandLine(const std::vector<std::string>& args,
                             const internal::Options& opts);

/** The text of --help. */
std::string usage();

}  // namespace tovra::main

#endif
