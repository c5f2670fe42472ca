#include "main/command_line.h"

#include <algorithm>
#include <iostream>
#include <sstream>
#include <variant>

#include "options/option_exception.h"
#include "options/option_info.h"
#include "options/options_public.h"

namespace tovra::main {

namespace {

using internal::options::OptionInfo;

/** Options that take no value on the command line: each use counts once. */
const char* const s_valuelessOptions[] = {"verbose", "quiet"};

/** The language options, which print their list of values themselves. */
const char* const s_languageOptions[] = {"lang", "output-lang"};

template <size_t N>
bool isOneOf(const char* const (&names)[N], const std::string& name)
{
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

/** The description of the option, or nothing for an unknown name. */
std::optional<OptionInfo> findOption(const internal::Options& opts,
                                     const std::string& name)
{
  try
  {
    return internal::options::getInfo(opts, name);
  }
  catch (const internal::OptionException&)
  {
    return std::nullopt;
  }
}

bool isBoolean(const OptionInfo& info)
{
  return std::holds_alternative<OptionInfo::ValueInfo<bool>>(info.valueInfo);
}

bool isValueless(const std::string& name)
{
  return isOneOf(s_valuelessOptions, name);
}

/** The message of an option error without the prefix every one carries. */
std::string withoutPrefix(const std::string& message)
{
  const std::string& prefix = internal::OptionException::s_errPrefix;
  return message.compare(0, prefix.size(), prefix) == 0
             ? message.substr(prefix.size())
             : message;
}

/**
 * Reads "--name", "--name=value" or "--name value" (the value then being
 * the next argument, taken by advancing i).
 */
void readOption(const std::vector<std::string>& args,
                size_t& i,
                const internal::Options& opts,
                CommandLine& cl)
{
  std::string name = args[i].substr(2);
  size_t eq = name.find('=');
  std::optional<std::string> value;
  if (eq != std::string::npos)
  {
    value = name.substr(eq + 1);
    name.erase(eq);
  }
  std::optional<OptionInfo> info = findOption(opts, name);
  if (!info && !value && name.compare(0, 3, "no-") == 0)
  {
    std::optional<OptionInfo> positive = findOption(opts, name.substr(3));
    if (positive && isBoolean(*positive))
    {
      cl.options.emplace_back(name.substr(3), "false");
      return;
    }
  }
  if (!info)
  {
    throw UsageError("unknown option '--" + name + "'");
  }
  if (value)
  {
    cl.options.emplace_back(name, *value);
    return;
  }
  if (isValueless(name))
  {
    cl.options.emplace_back(name, "true");
    return;
  }
  bool hasNext = i + 1 < args.size();
  if (isBoolean(*info))
  {
    // A truth value only, so that "--incremental file.smt2" reads the file.
    bool next = hasNext && (args[i + 1] == "true" || args[i + 1] == "false");
    cl.options.emplace_back(name, next ? args[++i] : "true");
    return;
  }
  if (!hasNext)
  {
    throw UsageError("option '--" + name + "' needs a value");
  }
  cl.options.emplace_back(name, args[++i]);
}

/** Whether setting the option to "help" asks for its values. */
bool takesHelp(const OptionInfo& info)
{
  return std::holds_alternative<OptionInfo::ModeInfo>(info.valueInfo)
         || (std::holds_alternative<OptionInfo::VoidInfo>(info.valueInfo)
             && !isValueless(info.name));
}

/**
 * Prints the values of the option. Modes and output tags list them in
 * their refusal of "help"; the language options print the list themselves
 * before refusing, and the trace option prints its tags.
 */
void printOptionHelp(internal::Options& opts, const OptionInfo& info)
{
  try
  {
    internal::options::set(opts, info.name, "help");
  }
  catch (const internal::OptionException& e)
  {
    if (!isOneOf(s_languageOptions, info.name))
    {
      std::cout << withoutPrefix(e.getMessage()) << std::endl;
    }
  }
}

void setOption(internal::Options& opts,
               const std::string& name,
               const std::string& value)
{
  try
  {
    internal::options::set(opts, name, value);
  }
  catch (const internal::Exception& e)
  {
    throw UsageError(withoutPrefix(e.getMessage()));
  }
}

/** The placeholder of the option's value in the option list. */
std::string valueWord(const OptionInfo& info)
{
  struct
  {
    std::string operator()(const OptionInfo::VoidInfo&) { return "=VALUE"; }
    std::string operator()(const OptionInfo::ValueInfo<bool>&) { return ""; }
    std::string operator()(const OptionInfo::ValueInfo<std::string>&)
    {
      return "=TEXT";
    }
    std::string operator()(const OptionInfo::NumberInfo<long long>&)
    {
      return "=INTEGER";
    }
    std::string operator()(const OptionInfo::NumberInfo<unsigned long long>&)
    {
      return "=NATURAL";
    }
    std::string operator()(const OptionInfo::NumberInfo<double>&)
    {
      return "=NUMBER";
    }
    std::string operator()(const OptionInfo::ModeInfo&) { return "=MODE"; }
  } word;
  return std::visit(word, info.valueInfo);
}

template <typename T>
void printNumberInfo(std::ostream& out, const OptionInfo::NumberInfo<T>& ni)
{
  out << "default " << ni.defaultValue;
  if (ni.minimum)
  {
    out << ", at least " << *ni.minimum;
  }
  if (ni.maximum)
  {
    out << ", at most " << *ni.maximum;
  }
}

/** The default and the accepted values of the option. */
void printValues(std::ostream& out, const OptionInfo& info)
{
  const auto& vi = info.valueInfo;
  if (const auto* b = std::get_if<OptionInfo::ValueInfo<bool>>(&vi))
  {
    out << "default " << (b->defaultValue ? "true" : "false");
  }
  else if (const auto* s = std::get_if<OptionInfo::ValueInfo<std::string>>(&vi))
  {
    out << "default \"" << s->defaultValue << "\"";
  }
  else if (const auto* i = std::get_if<OptionInfo::NumberInfo<long long>>(&vi))
  {
    printNumberInfo(out, *i);
  }
  else if (const auto* u =
               std::get_if<OptionInfo::NumberInfo<unsigned long long>>(&vi))
  {
    printNumberInfo(out, *u);
  }
  else if (const auto* d = std::get_if<OptionInfo::NumberInfo<double>>(&vi))
  {
    printNumberInfo(out, *d);
  }
  else if (const auto* m = std::get_if<OptionInfo::ModeInfo>(&vi))
  {
    out << "default " << m->defaultValue << ", one of";
    for (const std::string& mode : m->modes)
    {
      out << " " << mode;
    }
  }
  else if (takesHelp(info))
  {
    out << "--" << info.name << "=help lists the values";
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
      cl.request = CommandLine::Request::HELP;
    }
    else if (arg == "--help=options")
    {
      cl.request = CommandLine::Request::HELP_OPTIONS;
    }
    else if (arg == "--version")
    {
      cl.request = CommandLine::Request::VERSION;
    }
    else if (arg == "-L")
    {
      if (i + 1 == n)
      {
        throw UsageError("option '-L' needs a value");
      }
      cl.options.emplace_back("lang", args[++i]);
    }
    else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0)
    {
      readOption(args, i, opts, cl);
    }
    else if (arg.size() > 1 && arg[0] == '-')
    {
      throw UsageError("unknown argument '" + arg + "'");
    }
    else if (cl.file)
    {
      throw UsageError("more than one input file given ('" + *cl.file
                       + "' and '" + arg + "')");
    }
    else if (arg != "-")
    {
      cl.file = arg;
    }
  }
  return cl;
}

bool applyOptions(const CommandLine& cl, internal::Options& opts)
{
  std::vector<std::pair<std::string, std::string>> ordered = cl.options;
  std::stable_partition(ordered.begin(), ordered.end(), [](const auto& o) {
    return o.first == "filesystem-access";
  });
  for (const auto& [name, value] : ordered)
  {
    OptionInfo info = internal::options::getInfo(opts, name);
    if (value == "help" && takesHelp(info))
    {
      printOptionHelp(opts, info);
      return true;
    }
    setOption(opts, name, value);
  }
  return false;
}

std::string usage()
{
  return "usage: tovra [OPTION ...] [FILE]\n"
         "\n"
         "Reads an SMT-LIB 2.6 script from FILE, or from standard input when\n"
         "no file (or \"-\") is given, runs each command and prints the\n"
         "responses on the regular output channel (standard output).\n"
         "\n"
         "  -h, --help          print this text and exit\n"
         "  --help=options      list every option with its type and default,\n"
         "                      and exit\n"
         "  --version           print the version and exit\n"
         "  --NAME=VALUE        set the option NAME to VALUE before the first\n"
         "                      command (also --NAME VALUE)\n"
         "  --NAME, --no-NAME   set the Boolean option NAME to true or false\n"
         "  --NAME=help         list the values of an option with named\n"
         "                      values (modes, languages, output tags)\n"
         "  -L LANG             the input language (same as --lang=LANG)\n"
         "\n"
         "Exit status: 0 when the script was read to its end or to (exit),\n"
         "1 for a mistake on the command line, 2 when the input cannot be\n"
         "read or does not parse.\n";
}

std::string optionList(const internal::Options& opts)
{
  std::stringstream out;
  out << "Options (--NAME=VALUE; Boolean options as --NAME or --no-NAME):\n";
  for (const std::string& name : internal::options::getNames())
  {
    OptionInfo info = internal::options::getInfo(opts, name);
    // Aliases are listed with the option they name.
    if (info.name != name
        || info.category == OptionInfo::Category::UNDOCUMENTED)
    {
      continue;
    }
    std::string head = "  --" + name + valueWord(info);
    out << head << std::string(head.size() < 40 ? 40 - head.size() : 1, ' ')
        << internal::options::getHelp(name) << "\n      ";
    printValues(out, info);
    for (const std::string& alias : info.aliases)
    {
      out << "; also --" << alias;
    }
    if (info.category == OptionInfo::Category::EXPERT)
    {
      out << " (expert)";
    }
    out << "\n";
  }
  return out.str();
}

}  // namespace tovra::main
