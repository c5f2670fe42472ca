#include "util/poly/interval_assignment.h"

namespace tovra::internal::poly {

void IntervalAssignment::set(const Variable& v, const Interval& i)
{
  d_intervals.insert_or_assign(v, i);
}

bool IntervalAssignment::has(const Variable& v) const
{
  return d_intervals.find(v) != d_intervals.end();
}

Interval IntervalAssignment::get(const Variable& v) const
{
  auto it = d_intervals.find(v);
  return it == d_intervals.end() ? Interval() : it->second;
}

void IntervalAssignment::clear() { d_intervals.clear(); }

}  // namespace tovra::internal::poly
