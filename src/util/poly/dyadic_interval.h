// An isolating interval of an algebraic number: an open interval (a, b)
// with dyadic ends, or a single dyadic point.
#ifndef TOVRA__UTIL__POLY__DYADIC_INTERVAL_H
#define TOVRA__UTIL__POLY__DYADIC_INTERVAL_H

#include <iosfwd>

#include "util/poly/dyadic_rational.h"

namespace tovra::internal::poly {

class DyadicInterval
{
 public:
  /** The point 0. */
  DyadicInterval() : d_isPoint(true) {}
  /** The point [value]. */
  explicit DyadicInterval(const DyadicRational& value)
      : d_lower(value), d_upper(value), d_isPoint(true)
  {
  }
  /** The open interval (lower, upper); it is empty unless lower < upper. */
  DyadicInterval(const DyadicRational& lower, const DyadicRational& upper)
      : d_lower(lower), d_upper(upper), d_isPoint(false)
  {
  }

  const DyadicRational& lower() const { return d_lower; }
  const DyadicRational& upper() const { return d_upper; }
  bool isPoint() const { return d_isPoint; }

 private:
  DyadicRational d_lower;
  DyadicRational d_upper;
  bool d_isPoint;
};

bool operator==(const DyadicInterval& a, const DyadicInterval& b);
inline bool operator!=(const DyadicInterval& a, const DyadicInterval& b)
{
  return !(a == b);
}

/** "[a]" for a point, "(a, b)" otherwise. */
std::ostream& operator<<(std::ostream& os, const DyadicInterval& i);

}  // namespace tovra::internal::poly

#endif
