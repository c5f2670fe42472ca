#include <ostream>
#include <sstream>
#include <variant>

#include "api/api_checks.h"
#include "tovra/tovra_statistics.h"
#include "util/statistics_registry.h"
#include "util/statistics_value.h"

namespace tovra {

struct Stat::StatData
{
  StatData(internal::StatViewerData&& data) : d_data(std::move(data)) {}

  internal::StatViewerData d_data;
};

Stat::Stat() : d_internal(false), d_default(false), d_data() {}

Stat::Stat(bool internal, bool defaulted, StatData&& sd)
    : d_internal(internal),
      d_default(defaulted),
      d_data(std::make_unique<StatData>(std::move(sd)))
{
}

Stat::Stat(const Stat& s)
    : d_internal(s.d_internal),
      d_default(s.d_default),
      d_data(s.d_data == nullptr ? nullptr
                                 : std::make_unique<StatData>(*s.d_data))
{
}

Stat::~Stat() {}

Stat& Stat::operator=(const Stat& s)
{
  if (this != &s)
  {
    d_internal = s.d_internal;
    d_default = s.d_default;
    d_data = s.d_data == nullptr ? nullptr
                                 : std::make_unique<StatData>(*s.d_data);
  }
  return *this;
}

bool Stat::isInternal() const { return d_internal; }

bool Stat::isDefault() const { return d_default; }

bool Stat::isInt() const
{
  return d_data != nullptr && std::holds_alternative<int64_t>(d_data->d_data);
}

int64_t Stat::getInt() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_RECOVERABLE_CHECK(d_data != nullptr) << "Stat holds no value";
  TOVRA_API_RECOVERABLE_CHECK(isInt()) << "expected Stat of type int64_t.";
  return std::get<int64_t>(d_data->d_data);
  TOVRA_API_TRY_CATCH_END;
}

bool Stat::isDouble() const
{
  return d_data != nullptr && std::holds_alternative<double>(d_data->d_data);
}

double Stat::getDouble() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_RECOVERABLE_CHECK(d_data != nullptr) << "Stat holds no value";
  TOVRA_API_RECOVERABLE_CHECK(isDouble()) << "expected Stat of type double.";
  return std::get<double>(d_data->d_data);
  TOVRA_API_TRY_CATCH_END;
}

bool Stat::isString() const
{
  return d_data != nullptr
         && std::holds_alternative<std::string>(d_data->d_data);
}

const std::string& Stat::getString() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_RECOVERABLE_CHECK(d_data != nullptr) << "Stat holds no value";
  TOVRA_API_RECOVERABLE_CHECK(isString())
      << "expected Stat of type std::string.";
  return std::get<std::string>(d_data->d_data);
  TOVRA_API_TRY_CATCH_END;
}

bool Stat::isHistogram() const
{
  return d_data != nullptr
         && std::holds_alternative<HistogramData>(d_data->d_data);
}

const Stat::HistogramData& Stat::getHistogram() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_RECOVERABLE_CHECK(d_data != nullptr) << "Stat holds no value";
  TOVRA_API_RECOVERABLE_CHECK(isHistogram())
      << "expected Stat of type histogram.";
  return std::get<HistogramData>(d_data->d_data);
  TOVRA_API_TRY_CATCH_END;
}

std::string Stat::toString() const
{
  std::stringstream ss;
  ss << *this;
  return ss.str();
}

std::ostream& operator<<(std::ostream& out, const Stat& stat)
{
  if (stat.d_data == nullptr)
  {
    return out;
  }
  return internal::detail::print(out, stat.d_data->d_data);
}

Statistics::Statistics(const internal::StatisticsRegistry& reg)
{
  for (const auto& [name, value] : reg)
  {
    d_stats.emplace(name,
                    Stat(value->isInternal(),
                         value->isDefault(),
                         Stat::StatData(value->getViewer())));
  }
}

const Stat& Statistics::get(const std::string& name) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  auto it = d_stats.find(name);
  TOVRA_API_RECOVERABLE_CHECK(it != d_stats.end())
      << "no statistic with name \"" << name << "\" exists.";
  return it->second;
  TOVRA_API_TRY_CATCH_END;
}

Statistics::iterator Statistics::begin(bool internal, bool defaulted) const
{
  return iterator(d_stats.begin(), d_stats, internal, defaulted);
}

Statistics::iterator Statistics::end() const
{
  return iterator(d_stats.end(), d_stats, false, false);
}

std::string Statistics::toString() const
{
  std::stringstream ss;
  ss << *this;
  return ss.str();
}

std::ostream& operator<<(std::ostream& out, const Statistics& stats)
{
  for (auto it = stats.begin(true, true); it != stats.end(); ++it)
  {
    out << it->first << " = " << it->second << std::endl;
  }
  return out;
}

Statistics::iterator::iterator(BaseType::const_iterator it,
                               const BaseType& base,
                               bool internal,
                               bool defaulted)
    : d_it(it), d_base(&base), d_showInternal(internal), d_showDefault(defaulted)
{
  while (!isVisible())
  {
    ++d_it;
  }
}

bool Statistics::iterator::isVisible() const
{
  if (d_it == d_base->end())
  {
    return true;
  }
  const Stat& s = d_it->second;
  return (d_showInternal || !s.isInternal())
         && (d_showDefault || !s.isDefault());
}

const Statistics::BaseType::value_type& Statistics::iterator::operator*() const
{
  return *d_it;
}

const Statistics::BaseType::value_type* Statistics::iterator::operator->()
    const
{
  return &*d_it;
}

Statistics::iterator& Statistics::iterator::operator++()
{
  do
  {
    ++d_it;
  } while (!isVisible());
  return *this;
}

Statistics::iterator Statistics::iterator::operator++(int)
{
  iterator it = *this;
  ++*this;
  return it;
}

Statistics::iterator& Statistics::iterator::operator--()
{
  do
  {
    --d_it;
  } while (!isVisible());
  return *this;
}

Statistics::iterator Statistics::iterator::operator--(int)
{
  iterator it = *this;
  --*this;
  return it;
}

bool Statistics::iterator::operator==(const iterator& rhs) const
{
  return d_it == rhs.d_it;
}

bool Statistics::iterator::operator!=(const iterator& rhs) const
{
  return d_it != rhs.d_it;
}

}  // namespace tovra
