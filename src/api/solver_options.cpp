// The solver's options, information and output: gatekeeping before the
// engine is asked, and the conversion of option descriptions.
#include <algorithm>
#include <array>

#include "api/option_category.h"
#include "api/solver_checks.h"
#include "options/options.h"
#include "options/options_public.h"
#include "smt/env.h"
#include "smt/solver_engine.h"
#include "tovra/tovra_solver.h"
#include "util/configuration.h"
#include "util/lazy_level_stack.h"

namespace tovra {

namespace {

/** The options that may still change once the engine is initialised. */
const std::array<const char*, 6> s_optionsAfterInit = {
    "verbosity",
    "tlimit-per",
    "print-success",
    "regular-output-channel",
    "diagnostic-output-channel",
    "reproducible-resource-limit"};

const std::array<const char*, 9> s_infoKeywords = {"source",
                                                   "category",
                                                   "difficulty",
                                                   "filename",
                                                   "license",
                                                   "name",
                                                   "notes",
                                                   "smt-lib-version",
                                                   "status"};

template <typename A, typename T>
bool contains(const A& list, const T& value)
{
  return std::find(list.begin(), list.end(), value) != list.end();
}

template <typename To, typename From>
OptionInfo::NumberInfo<To> convertNumber(
    const internal::options::OptionInfo::NumberInfo<From>& info)
{
  OptionInfo::NumberInfo<To> res{static_cast<To>(info.defaultValue),
                                 static_cast<To>(info.currentValue),
                                 std::nullopt,
                                 std::nullopt};
  if (info.minimum)
  {
    res.minimum = static_cast<To>(*info.minimum);
  }
  if (info.maximum)
  {
    res.maximum = static_cast<To>(*info.maximum);
  }
  return res;
}

OptionInfo convertOptionInfo(internal::options::OptionInfo&& info)
{
  using IInfo = internal::options::OptionInfo;
  OptionInfo res;
  res.name = std::move(info.name);
  res.aliases = std::move(info.aliases);
  res.unsupportedFeatures = std::move(info.unsupportedFeatures);
  res.setByUser = info.setByUser;
  int32_t c = static_cast<int32_t>(info.category);
  res.isExpert = c == 1;
  res.isRegular = c == 2;
  res.category = convertOptionCategory(c);
  switch (info.valueInfo.index())
  {
    case 0: res.valueInfo = OptionInfo::VoidInfo(); break;
    case 1:
    {
      const auto& vi = std::get<IInfo::ValueInfo<bool>>(info.valueInfo);
      res.valueInfo =
          OptionInfo::ValueInfo<bool>{vi.defaultValue, vi.currentValue};
      break;
    }
    case 2:
    {
      const auto& vi = std::get<IInfo::ValueInfo<std::string>>(info.valueInfo);
      res.valueInfo =
          OptionInfo::ValueInfo<std::string>{vi.defaultValue, vi.currentValue};
      break;
    }
    case 3:
      res.valueInfo = convertNumber<int64_t>(
          std::get<IInfo::NumberInfo<long long>>(info.valueInfo));
      break;
    case 4:
      res.valueInfo = convertNumber<uint64_t>(
          std::get<IInfo::NumberInfo<unsigned long long>>(info.valueInfo));
      break;
    case 5:
      res.valueInfo = convertNumber<double>(
          std::get<IInfo::NumberInfo<double>>(info.valueInfo));
      break;
    case 6:
    {
      const auto& mi = std::get<IInfo::ModeInfo>(info.valueInfo);
      res.valueInfo =
          OptionInfo::ModeInfo{mi.defaultValue, mi.currentValue, mi.modes};
      break;
    }
    default: break;
  }
  return res;
}

}  // namespace

modes::OptionCategory convertOptionCategory(int32_t category)
{
  return category >= 0 && category < 3
             ? static_cast<modes::OptionCategory>(2 - category)
             : modes::OptionCategory::UNDOCUMENTED;
}

void Solver::setOption(const std::string& option,
                       const std::string& value) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  std::vector<std::string> names = internal::options::getNames();
  if (option.find("command-verbosity") == std::string::npos
      && !contains(names, option))
  {
    TOVRAApiUnsupportedExceptionStream().ostream()
        << "unrecognized option: " << option << ".";
  }
  TOVRA_API_CHECK(contains(s_optionsAfterInit, option)
                  || !slv()->isFullyInited())
      << "invalid call to 'setOption' for option '" << option
      << "', solver is already fully initialized";
  slv()->setOption(option, value, true);
  TOVRA_API_TRY_CATCH_END;
}

std::string Solver::getOption(const std::string& option) const
{
  try
  {
    return d_slv->getOption(option);
  }
  catch (const internal::OptionException& e)
  {
    throw TOVRAApiUnsupportedException(e.getMessage());
  }
}

std::vector<std::string> Solver::getOptionNames() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  return internal::options::getNames();
  TOVRA_API_TRY_CATCH_END;
}

OptionInfo Solver::getOptionInfo(const std::string& option) const
{
  const internal::Options& opts = d_slv->getOptions();
  TOVRA_API_TRY_CATCH_BEGIN;
  internal::options::OptionInfo info;
  try
  {
    info = internal::options::getInfo(opts, option);
  }
  catch (const internal::OptionException&)
  {
    // The options refuse an unknown name; the solver words it its own way.
  }
  TOVRA_API_CHECK(!info.name.empty())
      << "Querying invalid or unknown option " << option;
  return convertOptionInfo(std::move(info));
  TOVRA_API_TRY_CATCH_END;
}

DriverOptions Solver::getDriverOptions() const { return DriverOptions(*this); }

void Solver::setInfo(const std::string& keyword, const std::string& value) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  if (!contains(s_infoKeywords, keyword))
  {
    TOVRAApiUnsupportedExceptionStream().ostream()
        << "unrecognized keyword: " << keyword
        << ", expected 'source', 'category', 'difficulty', 'filename', "
           "'license', 'name', 'notes', 'smt-lib-version' or 'status'";
  }
  if (keyword == "smt-lib-version")
  {
    TOVRA_API_RECOVERABLE_CHECK(value == "2" || value == "2.0" || value == "2.5"
                                || value == "2.6" || value == "2.7")
        << "invalid argument '" << value << "' for '"
        << "value"
        << "', expected "
        << "'2.0', '2.5', '2.6', '2.7'";
  }
  else if (keyword == "status")
  {
    TOVRA_API_ARG_CHECK_EXPECTED(
        value == "sat" || value == "unsat" || value == "unknown",
        value,
        "value")
        << "'sat', 'unsat' or 'unknown'";
  }
  else if (keyword == "filename")
  {
    d_options->write_driver().filename = value;
  }
  slv()->setInfo(keyword, value);
  TOVRA_API_TRY_CATCH_END;
}

std::string Solver::getInfo(const std::string& flag) const
{
  if (!d_slv->isValidGetInfoFlag(flag))
  {
    TOVRAApiUnsupportedExceptionStream().ostream()
        << "unrecognized flag: " << flag << ".";
  }
  TOVRA_API_TRY_CATCH_BEGIN;
  if (flag == "assertion-stack-levels")
  {
    // Levels nothing was added to are not open in the engine.
    return std::to_string(d_levels->size());
  }
  return d_slv->getInfo(flag);
  TOVRA_API_TRY_CATCH_END;
}

Statistics Solver::getStatistics() const
{
  return Statistics(d_slv->getStatisticsRegistry());
}

bool Solver::isOutputOn(const std::string& tag) const
{
  const internal::Env& env = d_slv->getEnv();
  try
  {
    return env.isOutputOn(tag);
  }
  catch (const internal::Exception&)
  {
    throw TOVRAApiException("invalid output tag " + tag);
  }
}

std::ostream& Solver::getOutput(const std::string& tag) const
{
  const internal::Env& env = d_slv->getEnv();
  try
  {
    return env.output(tag);
  }
  catch (const internal::Exception&)
  {
    throw TOVRAApiException("invalid output tag " + tag);
  }
}

std::string Solver::getVersion() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  return internal::Configuration::getVersionString();
  TOVRA_API_TRY_CATCH_END;
}

TermManager* Solver::getTermManager() const { return &d_tm; }

}  // namespace tovra
