// Statistics as public values: one statistic (Stat), and a snapshot of all
// statistics of a solver or term manager (Statistics), independent of the
// registry it was taken from.
#ifndef TOVRA__TOVRA_STATISTICS_H
#define TOVRA__TOVRA_STATISTICS_H

#include <cstdint>
#include <iosfwd>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "tovra/tovra_fwd.h"

namespace tovra {

/**
 * One statistic: an integer, a double, a string or a histogram (counts by
 * bucket name), with whether it is internal and whether it still had its
 * default value when the snapshot was taken.
 */
class Stat
{
  friend class Statistics;
  friend std::ostream& operator<<(std::ostream& out, const Stat& stat);

 public:
  struct StatData;
  using HistogramData = std::map<std::string, uint64_t>;

  /** A statistic without value. */
  Stat();
  /** Copies the value. */
  Stat(const Stat& s);
  ~Stat();
  Stat& operator=(const Stat& s);

  bool isInternal() const;
  bool isDefault() const;
  bool isInt() const;
  int64_t getInt() const;
  bool isDouble() const;
  double getDouble() const;
  bool isString() const;
  const std::string& getString() const;
  bool isHistogram() const;
  const HistogramData& getHistogram() const;
  /** The value's text; empty when there is none. */
  std::string toString() const;

 private:
  Stat(bool internal, bool defaulted, StatData&& sd);

  bool d_internal;
  bool d_default;
  std::unique_ptr<StatData> d_data;
};

/** Writes the value's text with the stream's own number formatting. */
std::ostream& operator<<(std::ostream& out, const Stat& stat);

/** The statistics of a registry, by name. */
class Statistics
{
  friend class Solver;
  friend class TermManager;

 public:
  using BaseType = std::map<std::string, Stat>;

  /** Iterates in name order over the statistics its flags show. */
  class iterator
  {
    friend class Statistics;

   public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = BaseType::value_type;
    using pointer = const BaseType::value_type*;
    using reference = const BaseType::value_type&;
    using difference_type = std::ptrdiff_t;

    const BaseType::value_type& operator*() const;
    const BaseType::value_type* operator->() const;
    iterator& operator++();
    iterator operator++(int);
    iterator& operator--();
    iterator operator--(int);
    /** Compares the positions only. */
    bool operator==(const iterator& rhs) const;
    bool operator!=(const iterator& rhs) const;

   private:
    iterator(BaseType::const_iterator it,
             const BaseType& base,
             bool internal,
             bool defaulted);
    /** Whether the position is shown; the end is. */
    bool isVisible() const;

    BaseType::const_iterator d_it;
    const BaseType* d_base;
    bool d_showInternal;
    bool d_showDefault;
  };

  Statistics() = default;

  /** The statistic of that name, internal and defaulted ones included. */
  const Stat& get(const std::string& name) const;
  /** The first statistic shown under the flags. */
  iterator begin(bool internal = false, bool defaulted = false) const;
  iterator end() const;
  /** Every statistic, one line "name = value" each. */
  std::string toString() const;

  // For the library's own use.
  /** A snapshot of every statistic of the registry. */
  explicit Statistics(const internal::StatisticsRegistry& reg);

 private:
  BaseType d_stats;
};

/** Writes toString of the statistics. */
std::ostream& operator<<(std::ostream& out, const Statistics& stats);

}  // namespace tovra

#endif
