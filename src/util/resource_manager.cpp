#include "util/resource_manager.h"

#include <chrono>
#include <limits>
#include <ostream>
#include <stdexcept>

#include "options/option_exception.h"
#include "options/options.h"
#include "theory/inference_id.h"
#include "util/fatal_stream.h"
#include "util/statistics_registry.h"

namespace tovra::internal {

namespace {

int64_t nowMicros()
{
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

/**
 * The time point millis after start; a limit too large to represent is
 * the end of time rather than a wrapped, early deadline.
 */
int64_t deadlineAfter(int64_t start, uint64_t millis)
{
  constexpr uint64_t maxMicros = std::numeric_limits<int64_t>::max();
  if (millis > maxMicros / 1000)
  {
    return std::numeric_limits<int64_t>::max();
  }
  uint64_t micros = millis * 1000;
  if (start > 0 && micros > maxMicros - static_cast<uint64_t>(start))
  {
    return std::numeric_limits<int64_t>::max();
  }
  return start + static_cast<int64_t>(micros);
}

/**
 * Splits "name=weight". False, with both outputs unchanged, without "=";
 * otherwise whether the number takes up all of the text after it. A text
 * that is no number raises std::invalid_argument, one beyond 64 bits an
 * OptionException.
 */
bool parseOption(const std::string& entry, std::string& name, uint64_t& weight)
{
  size_t eq = entry.find('=');
  if (eq == std::string::npos)
  {
    return false;
  }
  std::string text = entry.substr(eq + 1);
  size_t used = 0;
  uint64_t value;
  try
  {
    value = std::stoull(text, &used);
  }
  catch (const std::out_of_range&)
  {
    throw OptionException("Argument '" + entry
                          + "' for option rweight: the weight does not fit "
                            "in 64 bits");
  }
  name = entry.substr(0, eq);
  weight = value;
  return used == text.size();
}

template <size_t N>
bool setWeight(const std::string& name,
               uint64_t weight,
               std::array<uint64_t, N>& weights)
{
  for (size_t i = 0; i < N; ++i)
  {
    if (name == toString(static_cast<Resource>(i)))
    {
      weights[i] = weight;
      return true;
    }
  }
  return false;
}

}  // namespace

void WallClockTimer::set(uint64_t millis)
{
  if (millis == 0)
  {
    d_start = 0;
    d_limit = 0;
    return;
  }
  d_start = nowMicros();
  d_limit = deadlineAfter(d_start, millis);
}

uint64_t WallClockTimer::elapsed() const
{
  if (!on())
  {
    return 0;
  }
  int64_t micros = nowMicros() - d_start;
  // The wall clock may be set back; no time has then passed.
  return micros > 0 ? static_cast<uint64_t>(micros) / 1000 : 0;
}

bool WallClockTimer::expired() const
{
  return on() && nowMicros() >= d_limit;
}

const char* toString(Resource r)
{
  switch (r)
  {
    case Resource::ArithPivotStep: return "ArithPivotStep";
    case Resource::ArithNlCoveringStep: return "ArithNlCoveringStep";
    case Resource::ArithNlLemmaStep: return "ArithNlLemmaStep";
    case Resource::BitblastStep: return "BitblastStep";
    case Resource::BvSatStep: return "BvSatStep";
    case Resource::CnfStep: return "CnfStep";
    case Resource::DecisionStep: return "DecisionStep";
    case Resource::LemmaStep: return "LemmaStep";
    case Resource::NewSkolemStep: return "NewSkolemStep";
    case Resource::ParseStep: return "ParseStep";
    case Resource::PreprocessStep: return "PreprocessStep";
    case Resource::QuantifierStep: return "QuantifierStep";
    case Resource::RestartStep: return "RestartStep";
    case Resource::RewriteStep: return "RewriteStep";
    case Resource::SatConflictStep: return "SatConflictStep";
    case Resource::SygusCheckStep: return "SygusCheckStep";
    case Resource::TheoryCheckStep: return "TheoryCheckStep";
    case Resource::TheoryFullCheckStep: return "TheoryFullCheckStep";
    case Resource::FindSynthStep: return "FindSynthStep";
  }
  return "?Resource?";
}

std::ostream& operator<<(std::ostream& out, Resource r)
{
  return out << toString(r);
}

struct ResourceManager::Statistics
{
  Statistics(StatisticsRegistry& reg)
      : d_resourceUnitsUsed(
          reg.registerStat<ReferenceStat<uint64_t>>(
              "resource::resourceUnitsUsed", true)),
        d_spendResourceCalls(
            reg.registerInt("resource::spendResourceCalls", true)),
        d_inferenceIdSteps(
            reg.registerStat<HistogramStat<theory::InferenceId>>(
                "resource::steps::inference-id", true)),
        d_resourceSteps(reg.registerStat<HistogramStat<Resource>>(
            "resource::steps::resource", true)),
        d_resourceCounts(
            static_cast<const StatisticHistogramValue<Resource>*>(
                reg.get("resource::steps::resource")))
  {
  }
  // The count outlives the manager in the registry.
  ~Statistics() { d_resourceUnitsUsed.commit(); }

  ReferenceStat<uint64_t> d_resourceUnitsUsed;
  IntStat d_spendResourceCalls;
  HistogramStat<theory::InferenceId> d_inferenceIdSteps;
  HistogramStat<Resource> d_resourceSteps;
  /** The value behind d_resourceSteps, for reading counts back. */
  const StatisticHistogramValue<Resource>* d_resourceCounts;
};

ResourceManager::ResourceManager(StatisticsRegistry& statistics,
                                 const Options& options)
    : d_options(options),
      d_createdAt(nowMicros()),
      d_cumulativeTimeUsed(0),
      d_cumulativeResourceUsed(0),
      d_thisCallResourceUsed(0),
      d_weightsRead(0),
      d_statistics(std::make_unique<Statistics>(statistics))
{
  d_statistics->d_resourceUnitsUsed.set(d_cumulativeResourceUsed);
  d_infidWeights.fill(1);
  d_resourceWeights.fill(1);
  readWeights();
}

ResourceManager::~ResourceManager() {}

void ResourceManager::readWeights()
{
  const std::vector<std::string>& entries = d_options.base.resourceWeights;
  while (d_weightsRead < entries.size())
  {
    // Passed over before it is applied, so a refused entry is refused once.
    const std::string& entry = entries[d_weightsRead++];
    applyWeight(entry);
  }
}

void ResourceManager::applyWeight(const std::string& entry)
{
  std::string name;
  uint64_t weight;
  if (!parseOption(entry, name, weight))
  {
    return;
  }
  for (size_t i = 0; i < s_numInferences; ++i)
  {
    if (name == theory::toString(static_cast<theory::InferenceId>(i)))
    {
      d_infidWeights[i] = weight;
      return;
    }
  }
  if (!setWeight(name, weight, d_resourceWeights))
  {
    throw OptionException("Did not recognize resource type " + name);
  }
}

bool ResourceManager::limitOn() const
{
  const options::HolderBASE& base = d_options.base;
  return base.rlimit != 0 || base.tlimit != 0 || base.tlimitPer != 0
         || base.rlimitPer != 0;
}

bool ResourceManager::outOfResources() const
{
  if (!d_enabled)
  {
    return false;
  }
  const options::HolderBASE& base = d_options.base;
  if (base.rlimitPer != 0 && d_thisCallResourceUsed >= base.rlimitPer)
  {
    return true;
  }
  return base.rlimit != 0 && d_cumulativeResourceUsed >= base.rlimit;
}

bool ResourceManager::outOfTime() const
{
  if (!d_enabled)
  {
    return false;
  }
  const options::HolderBASE& base = d_options.base;
  if (base.tlimitPer != 0 && d_perCallTimer.expired())
  {
    return true;
  }
  return base.tlimit != 0 && outOfCumulativeTime(base.tlimit);
}

bool ResourceManager::outOfCumulativeTime(uint64_t limit) const
{
  return nowMicros() >= deadlineAfter(d_createdAt, limit);
}

uint64_t ResourceManager::getResourceRemaining() const
{
  uint64_t limit = d_options.base.rlimit;
  return limit > d_cumulativeResourceUsed ? limit - d_cumulativeResourceUsed
                                          : 0;
}

uint64_t ResourceManager::getRemainingTime() const
{
  uint64_t limit = d_options.base.tlimitPer;
  uint64_t used = d_perCallTimer.elapsed();
  return limit > used ? limit - used : 0;
}

void ResourceManager::spendResource(uint64_t amount)
{
  ++d_statistics->d_spendResourceCalls;
  d_cumulativeResourceUsed += amount;
  d_thisCallResourceUsed += amount;
  if (outOfResources() || outOfTime())
  {
    for (Listener* l : d_listeners)
    {
      l->notify();
    }
  }
}

void ResourceManager::spendResource(Resource r)
{
  size_t i = static_cast<size_t>(r);
  AlwaysAssert(i < s_numResources) << "no such resource: " << i;
  d_statistics->d_resourceSteps << r;
  spendResource(d_resourceWeights[i]);
}

void ResourceManager::spendResource(theory::InferenceId iid)
{
  size_t i = static_cast<size_t>(iid);
  AlwaysAssert(i < s_numInferences) << "no such inference: " << i;
  d_statistics->d_inferenceIdSteps << iid;
  spendResource(d_infidWeights[i]);
}

uint64_t ResourceManager::getResource(Resource r) const
{
  const StatisticHistogramValue<Resource>* counts =
      d_statistics->d_resourceCounts;
  int64_t pos = static_cast<int64_t>(r) - counts->d_offset;
  if (pos < 0 || static_cast<uint64_t>(pos) >= counts->d_hist.size())
  {
    return 0;
  }
  return counts->d_hist[static_cast<size_t>(pos)];
}

void ResourceManager::beginCall()
{
  readWeights();
  refresh();
  d_perCallTimer.set(d_options.base.tlimitPer);
  d_thisCallResourceUsed = 0;
  d_inCall = true;
}

void ResourceManager::refresh()
{
  d_cumulativeTimeUsed += d_perCallTimer.elapsed();
  d_perCallTimer.set(0);
  d_thisCallResourceUsed = 0;
  d_inCall = false;
}

void ResourceManager::registerListener(Listener* listener)
{
  d_listeners.push_back(listener);
}

}  // namespace tovra::internal
