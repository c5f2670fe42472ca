// The interval of each variable of a context, as interval propagation
// narrows them; a variable without one ranges over the whole line.
#ifndef TOVRA__UTIL__POLY__INTERVAL_ASSIGNMENT_H
#define TOVRA__UTIL__POLY__INTERVAL_ASSIGNMENT_H

#include <map>

#include "util/poly/context.h"
#include "util/poly/interval.h"
#include "util/poly/variable.h"

namespace tovra::internal::poly {

class IntervalAssignment
{
 public:
  explicit IntervalAssignment(const Context& context) : d_context(&context) {}

  const Context& getContext() const { return *d_context; }
  void set(const Variable& v, const Interval& i);
  bool has(const Variable& v) const;
  /** The interval of v; the whole line when v has none. */
  Interval get(const Variable& v) const;
  void clear();

 private:
  const Context* d_context;
  std::map<Variable, Interval> d_intervals;
};

}  // namespace tovra::internal::poly

#endif
