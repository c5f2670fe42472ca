// An interval of values: each end is a number or an infinity, open or
// closed. Infinite ends are always open.
#ifndef TOVRA__UTIL__POLY__INTERVAL_H
#define TOVRA__UTIL__POLY__INTERVAL_H

#include <iosfwd>

#include "util/poly/value.h"

namespace tovra::internal::poly {

class Interval
{
 public:
  /** The whole line (-inf, +inf). */
  Interval();
  /** The point [value, value]. */
  explicit Interval(const Value& value);
  Interval(const Value& lower,
           bool lowerOpen,
           const Value& upper,
           bool upperOpen);

  const Value& getLower() const { return d_lower; }
  const Value& getUpper() const { return d_upper; }
  bool isLowerOpen() const { return d_lowerOpen; }
  bool isUpperOpen() const { return d_upperOpen; }

 private:
  Value d_lower;
  Value d_upper;
  bool d_lowerOpen;
  bool d_upperOpen;
};

const Value& get_lower(const Interval& i);
const Value& get_upper(const Interval& i);
bool get_lower_open(const Interval& i);
bool get_upper_open(const Interval& i);
/** Both ends closed and equal. */
bool is_point(const Interval& i);
/** (-inf, +inf). */
bool is_full(const Interval& i);

bool operator==(const Interval& a, const Interval& b);
inline bool operator!=(const Interval& a, const Interval& b)
{
  return !(a == b);
}

/** "(1, 2]", "(-inf, +inf)", a point as "[3]". */
std::ostream& operator<<(std::ostream& os, const Interval& i);

}  // namespace tovra::internal::poly

#endif
