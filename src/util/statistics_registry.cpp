#include "util/statistics_registry.h"

#include <cmath>
#include <ostream>

#include "util/fatal_stream.h"
#include "util/safe_print.h"
#include "util/statistics_public.h"

namespace tovra::internal {

namespace {

/** Equal alternatives with equal contents; an unchanged NaN is unchanged. */
bool sameViewer(const StatViewerData& a, const StatViewerData& b)
{
  if (const double* da = std::get_if<double>(&a))
  {
    const double* db = std::get_if<double>(&b);
    return db != nullptr
           && (*da == *db || (std::isnan(*da) && std::isnan(*db)));
  }
  return a == b;
}

}  // namespace

StatisticsRegistry::StatisticsRegistry(bool showInternal,
                                       bool showAll,
                                       bool registerPublic)
    : d_showInternal(showInternal), d_showAll(showAll)
{
  if (registerPublic)
  {
    registerPublicStatistics(*this);
  }
}

void StatisticsRegistry::failKindMismatch(const std::string& name)
{
  InternalError() << "the statistic \"" << name
                  << "\" is already registered with another kind of value";
}

AverageStat StatisticsRegistry::registerAverage(const std::string& name,
                                                bool internal)
{
  return registerStat<AverageStat>(name, internal);
}

IntStat StatisticsRegistry::registerInt(const std::string& name, bool internal)
{
  return registerStat<IntStat>(name, internal);
}

TimerStat StatisticsRegistry::registerTimer(const std::string& name,
                                            bool internal)
{
  return registerStat<TimerStat>(name, internal);
}

const StatisticBaseValue* StatisticsRegistry::get(const std::string& name) const
{
  auto it = d_stats.find(name);
  return it == d_stats.end() ? nullptr : it->second.get();
}

bool StatisticsRegistry::isShown(const StatisticBaseValue& value) const
{
  return (d_showInternal || !value.isInternal())
         && (d_showAll || !value.isDefault());
}

void StatisticsRegistry::storeSnapshot()
{
  d_lastSnapshot = std::make_unique<Snapshot>();
  for (const auto& [name, value] : d_stats)
  {
    if (isShown(*value))
    {
      d_lastSnapshot->emplace(name, value->getViewer());
    }
  }
}

void StatisticsRegistry::print(std::ostream& out) const
{
  for (const auto& [name, value] : d_stats)
  {
    if (isShown(*value))
    {
      out << name << " = " << *value << std::endl;
    }
  }
}

void StatisticsRegistry::printSafe(int fd) const
{
  for (const auto& [name, value] : d_stats)
  {
    if (isShown(*value))
    {
      safe_print<std::string>(fd, name);
      safe_print(fd, " = ");
      value->printSafe(fd);
      safe_print(fd, "\n");
    }
  }
}

void StatisticsRegistry::printDiff(std::ostream& out) const
{
  if (!d_lastSnapshot)
  {
    print(out);
    return;
  }
  for (const auto& [name, value] : d_stats)
  {
    if (value->isInternal() && !d_showInternal)
    {
      continue;
    }
    auto old = d_lastSnapshot->find(name);
    if (old == d_lastSnapshot->end())
    {
      // Default values that were not shown before stay hidden.
      if (d_showAll || !value->isDefault())
      {
        out << name << " = " << *value << " (was <default>)" << std::endl;
      }
      continue;
    }
    if (!sameViewer(value->getViewer(), old->second))
    {
      out << name << " = " << *value << " (was ";
      detail::print(out, old->second);
      out << ")" << std::endl;
    }
  }
}

std::ostream& operator<<(std::ostream& out, const StatisticsRegistry& reg)
{
  reg.print(out);
  return out;
}

}  // namespace tovra::internal
