// The value objects behind statistics: one class per kind of value. The
// registry owns them; components update them through the handles of
// util/statistics_stats.h. Each value tells whether it still holds its
// default, how it looks to a reader (a viewer value), and how to print
// itself without allocating.
#ifndef TOVRA__UTIL__STATISTICS_VALUE_H
#define TOVRA__UTIL__STATISTICS_VALUE_H

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "util/safe_print.h"

namespace tovra::internal {

/**
 * A value as a reader sees it. The order of the alternatives is relied on
 * by comparisons and by the public statistics.
 */
using StatViewerData = std::variant<int64_t,
                                    double,
                                    std::string,
                                    std::map<std::string, uint64_t>>;

namespace detail {

/**
 * Numbers by the stream's own formatting, strings verbatim, maps as
 * "{ key: count, ... }".
 */
std::ostream& print(std::ostream& out, const StatViewerData& data);

/** The text of a counted value in a histogram's viewer. */
template <class T>
void printHistogramKey(std::ostream& out, T value)
{
  out << value;
}
/** Public kinds are named by the namer that the public API installs. */
void printHistogramKey(std::ostream& out, tovra::Kind value);

}  // namespace detail

class StatisticBaseValue
{
 public:
  virtual ~StatisticBaseValue();
  /** Default values are hidden unless all statistics are shown. */
  virtual bool isDefault() const = 0;
  virtual StatViewerData getViewer() const = 0;
  /** Writes the value to the descriptor without allocating. */
  virtual void printSafe(int fd) const = 0;

  /** Internal values are hidden unless internal statistics are shown. */
  bool isInternal() const { return d_internal; }
  void setInternal(bool internal) { d_internal = internal; }

 private:
  bool d_internal = false;
};

/** Prints the viewer value with detail::print. */
std::ostream& operator<<(std::ostream& out, const StatisticBaseValue& sbv);

/** A value held by the statistic itself: a 64-bit integer or a string. */
template <class T>
class StatisticBackedValue : public StatisticBaseValue
{
 public:
  bool isDefault() const override { return d_value == T(); }
  StatViewerData getViewer() const override { return d_value; }
  void printSafe(int fd) const override { safe_print<T>(fd, d_value); }

  T d_value = T();
};

/** The mean of the samples; not a number while there are none. */
class StatisticAverageValue : public StatisticBaseValue
{
 public:
  bool isDefault() const override { return d_count == 0; }
  StatViewerData getViewer() const override { return get(); }
  void printSafe(int fd) const override;
  double get() const { return d_sum / static_cast<double>(d_count); }

  double d_sum = 0;
  uint64_t d_count = 0;
};

/** Time on the steady clock, accumulated over start/stop intervals. */
class StatisticTimerValue : public StatisticBaseValue
{
 public:
  using clock = std::chrono::steady_clock;
  using time_point = clock::time_point;
  using duration = std::chrono::nanoseconds;

  /** Not running and no time accumulated. */
  bool isDefault() const override;
  /** The whole milliseconds elapsed, followed by "ms". */
  StatViewerData getViewer() const override;
  void printSafe(int fd) const override;
  /** The whole milliseconds elapsed, including a running interval. */
  int64_t get() const;

  duration d_duration = duration::zero();
  time_point d_start;
  bool d_running = false;
};

/**
 * Counts per value of an enumeration (or of unsigned int). The counters
 * cover exactly the range from the smallest to the largest value counted,
 * so counting is an index computation once the range is covered.
 */
template <class T>
class StatisticHistogramValue : public StatisticBaseValue
{
 public:
  bool isDefault() const override { return d_hist.empty(); }

  /** Maps the text of each counted value to its count, ordered by text. */
  StatViewerData getViewer() const override
  {
    std::map<std::string, uint64_t> res;
    for (size_t i = 0, n = d_hist.size(); i < n; ++i)
    {
      if (d_hist[i] == 0)
      {
        continue;
      }
      std::stringstream ss;
      detail::printHistogramKey(ss, valueAt(i));
      // When two values print alike, the smaller one's entry stays.
      res.emplace(ss.str(), d_hist[i]);
    }
    return res;
  }

  /** Lists the entries in the order of the values. */
  void printSafe(int fd) const override
  {
    safe_print(fd, "{ ");
    bool first = true;
    for (size_t i = 0, n = d_hist.size(); i < n; ++i)
    {
      if (d_hist[i] == 0)
      {
        continue;
      }
      if (!first)
      {
        safe_print(fd, ", ");
      }
      first = false;
      safe_print<T>(fd, valueAt(i));
      safe_print(fd, ": ");
      safe_print<uint64_t>(fd, d_hist[i]);
    }
    safe_print(fd, " }");
  }

  void add(const T& val)
  {
    int64_t v = static_cast<int64_t>(val);
    if (d_hist.empty())
    {
      d_offset = v;
    }
    else if (v < d_offset)
    {
      d_hist.insert(d_hist.begin(), static_cast<size_t>(d_offset - v), 0);
      d_offset = v;
    }
    size_t pos = static_cast<size_t>(v - d_offset);
    if (pos >= d_hist.size())
    {
      d_hist.resize(pos + 1);
    }
    ++d_hist[pos];
  }

  std::vector<uint64_t> d_hist;
  /** The value that d_hist[0] counts. */
  int64_t d_offset = 0;

 private:
  T valueAt(size_t i) const { return static_cast<T>(d_offset + static_cast<int64_t>(i)); }
};

/**
 * A value that lives in a variable of the component; committing copies it,
 * so that the statistic outlives the variable.
 */
template <class T>
class StatisticReferenceValue : public StatisticBaseValue
{
 public:
  bool isDefault() const override { return get() == 0; }
  StatViewerData getViewer() const override
  {
    return static_cast<int64_t>(get());
  }
  void printSafe(int fd) const override { safe_print<T>(fd, get()); }

  void commit()
  {
    if (d_value != nullptr)
    {
      d_committed = *d_value;
      d_value = nullptr;
    }
  }
  /** The committed copy, else the variable's value, else 0. */
  T get() const
  {
    if (d_committed)
    {
      return *d_committed;
    }
    return d_value != nullptr ? *d_value : T(0);
  }

  const T* d_value = nullptr;
  std::optional<T> d_committed;
};

/** The size of a container of the component; committing copies it. */
template <class T>
class StatisticSizeValue : public StatisticBaseValue
{
 public:
  bool isDefault() const override { return get() == 0; }
  StatViewerData getViewer() const override
  {
    return static_cast<int64_t>(get());
  }
  void printSafe(int fd) const override { safe_print<uint64_t>(fd, get()); }

  void commit()
  {
    if (d_value != nullptr)
    {
      d_committed = d_value->size();
      d_value = nullptr;
    }
  }
  /** The committed size, else the container's size, else 0. */
  uint64_t get() const
  {
    if (d_committed)
    {
      return *d_committed;
    }
    return d_value != nullptr ? d_value->size() : 0;
  }

  const T* d_value = nullptr;
  std::optional<uint64_t> d_committed;
};

}  // namespace tovra::internal

#endif
