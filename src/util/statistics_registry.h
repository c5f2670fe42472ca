// The statistics of one solver environment or term manager, by name. It
// hands out the handles through which components update their statistics
// and prints them: as text, without allocating, or as the differences from
// a stored snapshot.
#ifndef TOVRA__UTIL__STATISTICS_REGISTRY_H
#define TOVRA__UTIL__STATISTICS_REGISTRY_H

#include <iosfwd>
#include <map>
#include <memory>
#include <string>

#include "util/statistics_stats.h"
#include "util/statistics_value.h"

namespace tovra::internal {

class StatisticsRegistry
{
 public:
  using Snapshot = std::map<std::string, StatViewerData>;
  using Map = std::map<std::string, std::unique_ptr<StatisticBaseValue>>;

  /**
   * showInternal and showAll select what is printed (see setStatsInternal
   * and setStatsAll); registerPublic registers the public statistics.
   */
  StatisticsRegistry(bool showInternal, bool showAll, bool registerPublic);
  StatisticsRegistry(const StatisticsRegistry&) = delete;
  StatisticsRegistry& operator=(const StatisticsRegistry&) = delete;

  /**
   * The handle over the statistic of that name, made when the name is new.
   * A statistic stays internal only while every registration says so. A
   * name already taken by another kind of statistic is a fatal error.
   */
  template <class Stat>
  Stat registerStat(const std::string& name, bool internal)
  {
    using Value = typename Stat::stat_type;
    auto it = d_stats.find(name);
    if (it == d_stats.end())
    {
      it = d_stats.emplace(name, std::make_unique<Value>()).first;
      it->second->setInternal(internal);
    }
    Value* value = dynamic_cast<Value*>(it->second.get());
    if (value == nullptr)
    {
      failKindMismatch(name);
    }
    value->setInternal(value->isInternal() && internal);
    return Stat(value);
  }

  AverageStat registerAverage(const std::string& name, bool internal);
  IntStat registerInt(const std::string& name, bool internal);
  TimerStat registerTimer(const std::string& name, bool internal);

  /** The statistic of that name, or null. */
  const StatisticBaseValue* get(const std::string& name) const;

  /** Print statistics that hold their default value too. */
  void setStatsAll(bool all) { d_showAll = all; }
  /** Print internal statistics too. */
  void setStatsInternal(bool internal) { d_showInternal = internal; }

  /** Replaces the snapshot by the viewer values of the shown statistics. */
  void storeSnapshot();

  /** One line "name = value" per shown statistic, in name order. */
  void print(std::ostream& out) const;
  /** As print, written to a descriptor without allocating. */
  void printSafe(int fd) const;
  /** The statistics that changed since the snapshot; as print without one. */
  void printDiff(std::ostream& out) const;

  /** Every statistic in name order, whatever the display flags. */
  Map::const_iterator begin() const { return d_stats.begin(); }
  Map::const_iterator end() const { return d_stats.end(); }

 private:
  bool isShown(const StatisticBaseValue& value) const;
  [[noreturn]] static void failKindMismatch(const std::string& name);

  Map d_stats;
  std::unique_ptr<Snapshot> d_lastSnapshot;
  bool d_showInternal;
  bool d_showAll;
};

std::ostream& operator<<(std::ostream& out, const StatisticsRegistry& reg);

}  // namespace tovra::internal

#endif
