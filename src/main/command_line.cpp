#include "main/command_line.h"

#include <stdexcept>
#include <variant>

#include "options/option_exception.h"
#include "options/option_info.h"
#include "options/options_public.h"

namespace tovra::main {

namespace {

/** Whether name is a Boolean option; throws for an unknown name. */
bool isBooleanOption(const internal::Options& opts, const std::string& name)
{
  using internal::options::OptionInfo;
  try
  {
    OptionInfo info = internal::options::getInfo(opts, name);
    return std::holds_alternative<OptionInfo::ValueInfo<bool>>(info.valueInfo);
  }
  catch (const internal::OptionException&)
  {
    throw std::invalid_argument("unknown option '--" + name + "'");
  }
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args,
                             const internal::Options& opts)
{
  CommandLine cl;
  for (size_t i = 0, n = args.size(); i < n; ++i)
  {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h")
    {
      cl.help = true;
    }
    else if (arg == "--version")
    {
      cl.version = true;
    }
    else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0)
    {
      std::string name = arg.substr(2);
      size_t eq = name.find('=');
      if (eq != std::string::npos)
      {
        cl.options.emplace_back(name.substr(0, eq), name.substr(eq + 1));
      }
      else if (isBooleanOption(opts, name))
      {
        // A Boolean option takes the next argument only when it is a
        // truth value, so that "--incremental file.smt2" reads the file.
        bool hasValue =
            i + 1 < n && (args[i + 1] == "true" || args[i + 1] == "false");
        cl.options.emplace_back(name, hasValue ? args[++i] : "true");
      }
      else if (i + 1 < n)
      {
        cl.options.emplace_back(name, args[++i]);
      }
      else
      {
        throw std::invalid_argument("option '--" + name + "' needs a value");
      }
    }
    else if (arg != "-" && !arg.empty() && arg[0] == '-')
    {
      throw std::invalid_argument("unknown argument '" + arg + "'");
    }
    else if (cl.file)
    {
      throw std::invalid_argument("more than one input file given");
    }
    else if (arg != "-")
    {
      cl.file = arg;
    }
  }
  return cl;
}

std::string usage()
{
  return "usage: tovra [--option=value ...] [file.smt2]\n"
         "\n"
         "Reads an SMT-LIB 2.6 script from the file, or from standard input\n"
         "when no file (or \"-\") is given, runs each command and prints the\n"
         "responses on standard output.\n"
         "\n"
         "  --help          print this text and exit\n"
         "  --version       print the version and exit\n"
         "  --NAME=VALUE    set the solver option NAME to VALUE before the\n"
         "                  first command (also --NAME VALUE; a Boolean\n"
         "                  option given as --NAME alone is set to true)\n";
}

}  // namespace tovra::main
