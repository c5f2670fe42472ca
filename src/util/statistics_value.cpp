#include "util/statistics_value.h"

#include <ostream>

#include "util/exception.h"

namespace tovra::internal {

namespace detail {

namespace {
/** Applies one of several callables, picked by argument type, to a variant. */
template <class... Fs>
struct Overloaded : Fs...
{
  using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;
}  // namespace

std::ostream& print(std::ostream& out, const StatViewerData& data)
{
  std::visit(Overloaded{
                 [&out](int64_t v) { out << v; },
                 [&out](double v) { out << v; },
                 [&out](const std::string& v) { out << v; },
                 [&out](const std::map<std::string, uint64_t>& v) {
                   out << "{ ";
                   bool first = true;
                   for (const auto& [key, count] : v)
                   {
                     if (!first)
                     {
                       out << ", ";
                     }
                     first = false;
                     out << key << ": " << count;
                   }
                   out << " }";
                 },
             },
             data);
  return out;
}

void printHistogramKey(std::ostream& out, tovra::Kind value)
{
  PublicKindNamer namer = getPublicKindNamer();
  if (namer == nullptr)
  {
    throwNotYetSupported("naming public kinds in statistics");
  }
  out << namer(value);
}

}  // namespace detail

StatisticBaseValue::~StatisticBaseValue() {}

std::ostream& operator<<(std::ostream& out, const StatisticBaseValue& sbv)
{
  return detail::print(out, sbv.getViewer());
}

void StatisticAverageValue::printSafe(int fd) const
{
  safe_print<double>(fd, get());
}

bool StatisticTimerValue::isDefault() const
{
  return !d_running && d_duration.count() == 0;
}

StatViewerData StatisticTimerValue::getViewer() const
{
  return std::to_string(get()) + "ms";
}

void StatisticTimerValue::printSafe(int fd) const
{
  safe_print<uint64_t>(fd, static_cast<uint64_t>(get()));
  safe_print(fd, "ms");
}

int64_t StatisticTimerValue::get() const
{
  duration elapsed = d_duration;
  if (d_running)
  {
    elapsed += std::chrono::duration_cast<duration>(clock::now() - d_start);
  }
  return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

}  // namespace tovra::internal
