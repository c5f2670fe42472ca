#include "options/options_handler.h"

#include <iostream>
#include <limits>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "options/did_you_mean.h"
#include "options/io_utils.h"
#include "options/option_exception.h"
#include "options/options.h"
#include "util/configuration.h"
#include "util/exception.h"
#include "util/output.h"

namespace tovra::internal::options {

namespace {

template <typename T>
void throwBound(const std::string& flag, T value, const char* what, T bound)
{
  std::stringstream ss;
  ss << flag << " = " << value << " is not a legal setting, value should be at "
     << what << " " << bound << ".";
  throw OptionException(ss.str());
}

const char* const s_languageHelp =
    "\n"
    "Languages currently supported as arguments to the -L / --lang option:\n"
    "  auto                           attempt to automatically determine "
    "language\n"
    "  smt | smtlib | smt2 |\n"
    "  smt2.6 | smtlib2.6             SMT-LIB format 2.6 with support for the "
    "strings standard\n"
    "  sygus | sygus2                 SyGuS version 2.0\n"
    "\n"
    "Languages currently supported as arguments to the --output-lang option:\n"
    "  auto                           match output language to input "
    "language\n"
    "  smt | smtlib | smt2 |\n"
    "  smt2.6 | smtlib2.6             SMT-LIB format 2.6 with support for the "
    "strings standard\n"
    "  ast                            internal format (simple syntax trees)\n";

}  // namespace

void OptionsHandler::checkMinimum(const std::string& flag,
                                  uint64_t value,
                                  uint64_t minimum) const
{
  if (value < minimum)
  {
    throwBound(flag, value, "least", minimum);
  }
}

void OptionsHandler::checkMinimum(const std::string& flag,
                                  int64_t value,
                                  int64_t minimum) const
{
  if (value < minimum)
  {
    throwBound(flag, value, "least", minimum);
  }
}

void OptionsHandler::checkMinimum(const std::string& flag,
                                  double value,
                                  double minimum) const
{
  // Not a number is within no bounds.
  if (!(value >= minimum))
  {
    throwBound(flag, value, "least", minimum);
  }
}

void OptionsHandler::checkMaximum(const std::string& flag,
                                  uint64_t value,
                                  uint64_t maximum) const
{
  if (value > maximum)
  {
    throwBound(flag, value, "most", maximum);
  }
}

void OptionsHandler::checkMaximum(const std::string& flag,
                                  double value,
                                  double maximum) const
{
  if (!(value <= maximum))
  {
    throwBound(flag, value, "most", maximum);
  }
}

template <typename Stream>
void OptionsHandler::checkFileAccess(const std::string& flag,
                                     const std::string& optionarg) const
{
  if (d_options->parser.filesystemAccess)
  {
    return;
  }
  Stream probe;
  if (!probe.specialCases(optionarg))
  {
    throw OptionException("Cannot open file `" + optionarg + "' for option "
                          + flag
                          + ": file system access is disabled by the option "
                            "filesystem-access");
  }
}

template void OptionsHandler::checkFileAccess<ManagedIn>(
    const std::string&, const std::string&) const;
template void OptionsHandler::checkFileAccess<ManagedOut>(
    const std::string&, const std::string&) const;
template void OptionsHandler::checkFileAccess<ManagedErr>(
    const std::string&, const std::string&) const;

void OptionsHandler::setErrStream(const std::string& flag,
                                  const ManagedErr& stream)
{
  // The channels share the stream: they are process-wide and may outlive
  // the record that opened it.
  if (WarningChannel.isOn())
  {
    WarningChannel.setStream(stream.share());
  }
  TraceChannel.setStream(stream.share());
}

Language OptionsHandler::stringToLanguage(const std::string& flag,
                                          const std::string& optionarg)
{
  if (optionarg == "help")
  {
    std::ostream& out = d_options->base.out;
    out << s_languageHelp << std::endl;
    throw OptionException("help is not a valid language");
  }
  try
  {
    return language::toLanguage(optionarg);
  }
  catch (const OptionException& e)
  {
    throw OptionException("unknown language `" + optionarg + "' for "
                          + flag + ". Try --" + flag + "=help.");
  }
}

void OptionsHandler::setInputLanguage(const std::string& flag, Language lang)
{
  if (lang == Language::LANG_AST)
  {
    throw OptionException("Language LANG_AST is not allowed for " + flag);
  }
  if (!d_options->printer.outputLangSetByUser)
  {
    d_options->write_printer().outputLang = lang;
    ioutils::setDefaultOutputLanguage(lang);
  }
}

void OptionsHandler::applyVerbosity(int32_t value)
{
  if (Configuration::isMuzzledBuild())
  {
    TraceChannel.setStream(null_os);
    WarningChannel.setStream(null_os);
  }
  else if (value < 0)
  {
    WarningChannel.setStream(null_os);
  }
  else
  {
    WarningChannel.setStream(std::cerr);
  }
}

void OptionsHandler::setVerbosity(const std::string& flag, int32_t value)
{
  applyVerbosity(value);
}

void OptionsHandler::increaseVerbosity(const std::string& flag, bool value)
{
  int64_t& verbosity = d_options->write_base().verbosity;
  if (verbosity < std::numeric_limits<int64_t>::max())
  {
    ++verbosity;
  }
  applyVerbosity(static_cast<int32_t>(verbosity));
}

void OptionsHandler::decreaseVerbosity(const std::string& flag, bool value)
{
  int64_t& verbosity = d_options->write_base().verbosity;
  if (verbosity > std::numeric_limits<int64_t>::min())
  {
    --verbosity;
  }
  applyVerbosity(static_cast<int32_t>(verbosity));
}

void OptionsHandler::setStats(const std::string& flag, bool value)
{
  if (!value)
  {
    HolderBASE& base = d_options->write_base();
    base.statsAll = false;
    base.statsEveryQuery = false;
    base.statsInternal = false;
  }
}

void OptionsHandler::setStatsDetail(const std::string& flag, bool value)
{
  if (value)
  {
    d_options->write_base().stats = true;
  }
}

void OptionsHandler::enableTraceTag(const std::string& flag,
                                    const std::string& optionarg)
{
  if (!Configuration::isTracingBuild())
  {
    throw OptionException("trace tags not available in non-tracing builds");
  }
  const std::vector<std::string>& tags = Configuration::getTraceTags();
  std::vector<std::string> matched;
  if (optionarg.find('*') == std::string::npos)
  {
    if (Configuration::isTraceTag(optionarg))
    {
      matched.push_back(optionarg);
    }
  }
  else
  {
    std::string pattern;
    for (char c : optionarg)
    {
      pattern += c == '*' ? std::string(".*") : std::string(1, c);
    }
    std::regex re;
    try
    {
      re = std::regex(pattern, std::regex::ECMAScript);
    }
    catch (const std::regex_error&)
    {
      throw OptionException("trace tag pattern " + optionarg
                            + " is not a valid regular expression");
    }
    for (const std::string& tag : tags)
    {
      if (std::regex_match(tag, re))
      {
        matched.push_back(tag);
      }
    }
  }
  if (matched.empty())
  {
    if (optionarg == "help")
    {
      d_options->write_driver().showTraceTags = true;
      showTraceTags(flag, true);
      return;
    }
    throw OptionException("no trace tag matching " + optionarg + " was found."
                          + suggestTags(tags, optionarg, {}));
  }
  for (const std::string& tag : matched)
  {
    TraceChannel.on(tag);
  }
}

void OptionsHandler::showTraceTags(const std::string& flag, bool value)
{
  if (!value)
  {
    return;
  }
  if (!Configuration::isTracingBuild())
  {
    throw OptionException("trace tags not available in non-tracing build");
  }
  std::cout << "available tags:" << std::endl;
  for (const std::string& tag : Configuration::getTraceTags())
  {
    std::cout << "  " << tag << std::endl;
  }
  std::cout << std::endl;
}

void OptionsHandler::enableOutputTag(const std::string& flag, OutputTag tag)
{
  d_options->write_base().outputTags.set(static_cast<size_t>(tag));
}

void OptionsHandler::setResourceWeight(const std::string& flag,
                                       const std::string& optionarg)
{
  // The resource manager reads the entries later; a weight beyond 64 bits
  // is refused now, as the option error it is.
  size_t eq = optionarg.find('=');
  if (eq != std::string::npos)
  {
    try
    {
      std::stoull(optionarg.substr(eq + 1));
    }
    catch (const std::out_of_range&)
    {
      throw OptionException("Argument '" + optionarg + "' for option " + flag
                            + ": the weight does not fit in 64 bits");
    }
    catch (const std::invalid_argument&)
    {
      // Not a number at all: left to the resource manager.
    }
  }
  d_options->write_base().resourceWeights.push_back(optionarg);
}

void OptionsHandler::checkBvSatSolver(const std::string& flag,
                                      BvSatSolverMode mode)
{
  if (mode == BvSatSolverMode::Kissat && !Configuration::isBuiltWithKissat())
  {
    throw OptionException("option `" + flag
                          + "' requires a Kissat build of tovra; this binary "
                            "was not built with Kissat support");
  }
  if (mode == BvSatSolverMode::Cryptominisat
      && !Configuration::isBuiltWithCryptominisat())
  {
    throw OptionException("option `" + flag
                          + "' requires a CryptoMiniSat build of tovra; this "
                            "binary was not built with CryptoMiniSat support");
  }
  if (d_options->bv.bvSolver == BVSolver::Bitblast
      || mode == BvSatSolverMode::Minisat)
  {
    return;
  }
  if (d_options->bv.bitblast == BitblastMode::Lazy
      && d_options->bv.bitblastSetByUser)
  {
    std::string name = mode == BvSatSolverMode::Cryptominisat ? "CryptoMiniSat"
                       : mode == BvSatSolverMode::Cadical     ? "CaDiCaL"
                                                              : "Kissat";
    throw OptionException(name
                          + " does not support lazy bit-blasting.\n"
                            "Set the option bv-sat-solver to minisat");
  }
  if (!d_options->bv.bvToBoolSetByUser)
  {
    d_options->write_bv().bvToBool = true;
  }
}

void OptionsHandler::checkSatSolver(const std::string& flag,
                                    SatSolverMode mode)
{
  // The CaDiCaL library of this build has no external propagator interface,
  // which the theory engine needs to drive it.
  if (mode == SatSolverMode::Cadical)
  {
    throw OptionException("option `" + flag
                          + "': the CDCL(T) mode over CaDiCaL is not "
                            "available in this configuration (its CaDiCaL has "
                            "no external propagator interface); use --"
                          + flag + "=minisat");
  }
}

void OptionsHandler::showConfiguration(const std::string& flag, bool value)
{
  if (!value)
  {
    return;
  }
  auto yesNo = [](bool b) { return std::string(b ? "yes" : "no"); };
  std::cout << Configuration::about() << std::endl;
  print_config("version", Configuration::getVersionString());
  print_config("scm",
               Configuration::isGitBuild() ? Configuration::getGitInfo() : "no");
  std::cout << std::endl;
  print_config("library", Configuration::getVersionString());
  std::cout << std::endl;
  print_config("safe-mode", yesNo(Configuration::isSafeBuild()));
  print_config("stable-mode", yesNo(Configuration::isStableBuild()));
  print_config("debug code", yesNo(Configuration::isDebugBuild()));
  print_config("statistics", "yes");
  print_config("tracing", yesNo(Configuration::isTracingBuild()));
  print_config("muzzled", yesNo(Configuration::isMuzzledBuild()));
  print_config("assertions", yesNo(Configuration::isAssertionBuild()));
  print_config("coverage", yesNo(Configuration::isCoverageBuild()));
  print_config("profiling", yesNo(Configuration::isProfilingBuild()));
  print_config("asan", yesNo(Configuration::isAsanBuild()));
  print_config("ubsan", yesNo(Configuration::isUbsanBuild()));
  print_config("tsan", yesNo(Configuration::isTsanBuild()));
  print_config("competition", yesNo(Configuration::isCompetitionBuild()));
  print_config("portfolio", yesNo(Configuration::isBuiltWithPortfolio()));
  std::cout << std::endl;
  print_config("cln", yesNo(Configuration::isBuiltWithCln()));
  print_config("glpk", yesNo(Configuration::isBuiltWithGlpk()));
  print_config("cryptominisat",
               yesNo(Configuration::isBuiltWithCryptominisat()));
  print_config("gmp", yesNo(Configuration::isBuiltWithGmp()));
  print_config("kissat", yesNo(Configuration::isBuiltWithKissat()));
  print_config("poly", yesNo(Configuration::isBuiltWithPoly()));
  print_config("cocoa", yesNo(Configuration::isBuiltWithCoCoA()));
  print_config("editline", yesNo(Configuration::isBuiltWithEditline()));
}

void OptionsHandler::showCopyright(const std::string& flag, bool value)
{
  if (value)
  {
    std::cout << Configuration::copyright() << std::endl;
  }
}

void OptionsHandler::showVersion(const std::string& flag, bool value)
{
  if (value)
  {
    std::ostream& out = d_options->base.out;
    out << Configuration::about() << std::endl;
  }
}

void OptionsHandler::strictParsing(const std::string& flag, bool value)
{
  if (value)
  {
    d_options->write_parser().parsingMode = ParsingMode::Strict;
  }
  else if (d_options->parser.parsingMode == ParsingMode::Strict)
  {
    d_options->write_parser().parsingMode = ParsingMode::Default;
  }
}

void OptionsHandler::refuseProofs(const std::string& flag, bool value)
{
  if (value)
  {
    throwNotYetSupported("producing proofs");
  }
}

void print_config(const char* name, const std::string& value)
{
  std::string padded(name);
  if (padded.size() < 14)
  {
    padded.resize(14, ' ');
  }
  std::cout << padded << ": " << value << std::endl;
}

std::string suggestTags(const std::vector<std::string>& validTags,
                        std::string inputTag,
                        const std::vector<std::string>& additionalTags)
{
  DidYouMean dym;
  dym.addWords(validTags);
  dym.addWords(additionalTags);
  return dym.getMatchAsString(inputTag);
}

}  // namespace tovra::internal::options
