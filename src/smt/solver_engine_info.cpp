// The engine's answers to set-info, get-info, set-option and get-option.
#include <algorithm>
#include <cctype>
#include <ctime>
#include <sstream>

#include "options/option_exception.h"
#include "options/options.h"
#include "options/options_public.h"
#include "smt/context_manager.h"
#include "smt/env.h"
#include "smt/solver_engine.h"
#include "smt/solver_engine_state.h"
#include "util/configuration.h"
#include "util/exception.h"
#include "util/sexpr.h"
#include "util/statistics_registry.h"
#include "util/statistics_stats.h"

namespace tovra::internal {

using namespace options;

namespace {

/** The keys of get-info, in the order in which getInfo tests them. */
const char* const s_getInfoKeys[] = {"name",
                                     "version",
                                     "authors",
                                     "filename",
                                     "all-statistics",
                                     "error-behavior",
                                     "status",
                                     "time",
                                     "reason-unknown",
                                     "assertion-stack-levels",
                                     "all-options"};

/** The hint that an option already has the value asked for. */
std::string currentValueHint(const std::string& name, const std::string& value)
{
  return " The value for " + name + " is already its current value (" + value
         + "). Omitting this option may avoid this exception.";
}

}  // namespace

void SolverEngine::setInfo(const std::string& key, const std::string& value)
{
  if (key == "status")
  {
    d_engineState->notifyExpectedStatus(value);
    return;
  }
  if (key == "smt-lib-version")
  {
    if (value != "2" && value != "2.6")
    {
      d_env->warning() << "SMT-LIB version " << value
                       << " unsupported, defaulting to language (and "
                          "semantics of) SMT-LIB 2.6"
                       << std::endl;
    }
    getOptions().write_base().lang = Language::LANG_SMTLIB_V2_6;
    if (!options().printer.outputLangSetByUser)
    {
      options::set(getOptions(), "output-language", "smtlib2.6");
      getOptions().write_printer().outputLangSetByUser = false;
    }
    return;
  }
  if (key == "filename")
  {
    getOptions().write_driver().filename = value;
    d_env->getStatisticsRegistry()
        .registerStat<ValueStat<std::string>>("driver::filename", true)
        .set(value);
  }
}

bool SolverEngine::isValidGetInfoFlag(const std::string& key) const
{
  return std::find(std::begin(s_getInfoKeys), std::end(s_getInfoKeys), key)
         != std::end(s_getInfoKeys);
}

std::string SolverEngine::getInfo(const std::string& key) const
{
  if (key == "name")
  {
    return toSExpr(Configuration::getName());
  }
  if (key == "version")
  {
    return toSExpr(Configuration::getVersionString());
  }
  if (key == "authors")
  {
    return toSExpr("the " + Configuration::getName() + " authors");
  }
  if (key == "filename")
  {
    return options().driver.filename;
  }
  if (key == "all-statistics")
  {
    const StatisticsRegistry& sr = d_env->getStatisticsRegistry();
    return toSExpr(sr.begin(), sr.end());
  }
  if (key == "error-behavior")
  {
    return "immediate-exit";
  }
  Result status = d_engineState->getStatus();
  if (key == "status")
  {
    switch (status.getStatus())
    {
      case Result::SAT: return "sat";
      case Result::UNSAT: return "unsat";
      default: return "unknown";
    }
  }
  if (key == "time")
  {
    return std::to_string(std::clock());
  }
  if (key == "reason-unknown")
  {
    if (status.getStatus() != Result::UNKNOWN)
    {
      throw RecoverableModalException(
          "Can't get-info :reason-unknown when the last result wasn't "
          "unknown!");
    }
    std::stringstream ss;
    ss << status.getUnknownExplanation();
    std::string s = ss.str();
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) {
      return static_cast<char>(std::tolower(c));
    });
    return s;
  }
  if (key == "assertion-stack-levels")
  {
    return std::to_string(d_contextManager->getNumUserLevels());
  }
  std::stringstream ss;
  ss << "(";
  bool first = true;
  for (const std::string& name : options::getNames())
  {
    std::string value;
    try
    {
      value = options::get(options(), name);
    }
    catch (const OptionException&)
    {
      // Options that only act when set (trace, verbose, ...) have no value.
      continue;
    }
    ss << (first ? "" : " ") << "(" << toSExpr(name) << " " << toSExpr(value)
       << ")";
    first = false;
  }
  ss << ")";
  return ss.str();
}

void SolverEngine::setOption(const std::string& key,
                             const std::string& value,
                             bool isUser)
{
  if (isUser && options().base.safeMode != SafeMode::Unrestricted)
  {
    if (key == "trace")
    {
      throw FatalOptionException("cannot use trace messages in safe mode");
    }
    OptionInfo oinfo = options::getInfo(options(), key);
    if (oinfo.category == OptionInfo::Category::REGULAR)
    {
      if (options().base.safeMode == SafeMode::Safe
          && !oinfo.unsupportedFeatures.empty())
      {
        std::stringstream ss;
        ss << "cannot set option " << key
           << " in safe mode, as this option does not support ";
        for (size_t i = 0, n = oinfo.unsupportedFeatures.size(); i < n; ++i)
        {
          ss << (i == 0 ? "" : ", ") << oinfo.unsupportedFeatures[i];
        }
        throw FatalOptionException(ss.str());
      }
      if (d_regularOptionSetInSafeMode)
      {
        std::stringstream ss;
        ss << "cannot set two regular options (" << d_regularOptionName
           << " and " << key << ") in safe mode.";
        if (d_regularOptionWasCurrent)
        {
          ss << currentValueHint(d_regularOptionName, d_regularOptionValue);
        }
        if (options::get(options(), key) == value)
        {
          ss << currentValueHint(key, value);
        }
        throw FatalOptionException(ss.str());
      }
      d_regularOptionSetInSafeMode = true;
      d_regularOptionName = key;
      d_regularOptionValue = value;
      d_regularOptionWasCurrent = options::get(options(), key) == value;
    }
    else if (oinfo.category == OptionInfo::Category::EXPERT)
    {
      std::stringstream ss;
      ss << "expert option " << key << " cannot be set in safe mode.";
      if (options::get(options(), key) == value)
      {
        ss << currentValueHint(key, value);
      }
      throw FatalOptionException(ss.str());
    }
  }
  options::set(getOptions(), key, value);
}

std::string SolverEngine::getOption(const std::string& key) const
{
  return options::get(options(), key);
}

}  // namespace tovra::internal
