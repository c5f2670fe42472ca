// The handles through which components update their statistics. A handle
// is only a pointer to a value object that the registry owns: it is copied
// freely and stays valid as long as the registry. Updates are inline, as
// they sit on the solver's hot paths.
#ifndef TOVRA__UTIL__STATISTICS_STATS_H
#define TOVRA__UTIL__STATISTICS_STATS_H

#include <cstdint>
#include <string>

#include "util/statistics_value.h"

namespace tovra::internal {

/** A signed 64-bit counter. */
class IntStat
{
 public:
  using stat_type = StatisticBackedValue<int64_t>;

  explicit IntStat(stat_type* data) : d_data(data) {}

  IntStat& operator=(int64_t val)
  {
    d_data->d_value = val;
    return *this;
  }
  IntStat& operator++()
  {
    ++d_data->d_value;
    return *this;
  }
  IntStat& operator++(int)
  {
    ++d_data->d_value;
    return *this;
  }
  IntStat& operator+=(int64_t val)
  {
    d_data->d_value += val;
    return *this;
  }
  /** Raises the value to val when val is larger. */
  void maxAssign(int64_t val)
  {
    if (d_data->d_value < val)
    {
      d_data->d_value = val;
    }
  }
  /** Lowers the value to val when val is smaller. */
  void minAssign(int64_t val)
  {
    if (val < d_data->d_value)
    {
      d_data->d_value = val;
    }
  }

 private:
  stat_type* d_data;
};

/** A value that is set as a whole, e.g. a file name. */
template <class T>
class ValueStat
{
 public:
  using stat_type = StatisticBackedValue<T>;

  explicit ValueStat(stat_type* data) : d_data(data) {}

  void set(const T& val) { d_data->d_value = val; }

 private:
  stat_type* d_data;
};

/** The mean of the samples given to it. */
class AverageStat
{
 public:
  using stat_type = StatisticAverageValue;

  explicit AverageStat(stat_type* data) : d_data(data) {}

  AverageStat& operator<<(double sample)
  {
    d_data->d_sum += sample;
    ++d_data->d_count;
    return *this;
  }

 private:
  stat_type* d_data;
};

/**
 * Accumulated time between start and stop. Neither looks at the running
 * flag: pairing them is the caller's duty, which CodeTimer takes on.
 */
class TimerStat
{
 public:
  using stat_type = StatisticTimerValue;

  explicit TimerStat(stat_type* data) : d_data(data) {}

  void start()
  {
    d_data->d_start = StatisticTimerValue::clock::now();
    d_data->d_running = true;
  }
  void stop()
  {
    d_data->d_duration += std::chrono::duration_cast<StatisticTimerValue::duration>(
        StatisticTimerValue::clock::now() - d_data->d_start);
    d_data->d_running = false;
  }
  bool running() const { return d_data->d_running; }

 private:
  stat_type* d_data;
};

/** Counts occurrences per value. */
template <class T>
class HistogramStat
{
 public:
  using stat_type = StatisticHistogramValue<T>;

  explicit HistogramStat(stat_type* data) : d_data(data) {}

  HistogramStat& operator<<(const T& val)
  {
    d_data->add(val);
    return *this;
  }

 private:
  stat_type* d_data;
};

/** Reads a variable of the component until committed. */
template <class T>
class ReferenceStat
{
 public:
  using stat_type = StatisticReferenceValue<T>;

  explicit ReferenceStat(stat_type* data) : d_data(data) {}

  /** Binds to the variable; it must live until commit. */
  void set(const T& t) { d_data->d_value = &t; }
  /** Keeps a copy of the variable's current value and drops the binding. */
  void commit() { d_data->commit(); }

 private:
  stat_type* d_data;
};

/** Reads the size of a container of the component until committed. */
template <class T>
class SizeStat
{
 public:
  using stat_type = StatisticSizeValue<T>;

  explicit SizeStat(stat_type* data) : d_data(data) {}

  /** Binds to the container; it must live until commit. */
  void set(const T& t) { d_data->d_value = &t; }
  /** Keeps a copy of the container's current size and drops the binding. */
  void commit() { d_data->commit(); }

 private:
  stat_type* d_data;
};

/**
 * Times its scope. With nesting allowed, a guard on a timer that is already
 * running leaves the interval to whoever started it.
 */
class CodeTimer
{
 public:
  explicit CodeTimer(TimerStat& timer, bool allowNesting = false)
      : d_timer(timer), d_reentrant(false)
  {
    if (allowNesting && d_timer.running())
    {
      d_reentrant = true;
    }
    else
    {
      d_timer.start();
    }
  }
  ~CodeTimer()
  {
    if (!d_reentrant)
    {
      d_timer.stop();
    }
  }
  CodeTimer(const CodeTimer&) = delete;
  CodeTimer& operator=(const CodeTimer&) = delete;

 private:
  TimerStat& d_timer;
  /** The timer was running when the guard was made. */
  bool d_reentrant;
};

}  // namespace tovra::internal

#endif
