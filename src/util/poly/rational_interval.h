// An open interval (a, b) with rational ends, in which real roots are
// counted.
#ifndef TOVRA__UTIL__POLY__RATIONAL_INTERVAL_H
#define TOVRA__UTIL__POLY__RATIONAL_INTERVAL_H

#include <iosfwd>

#include "util/poly/rational.h"

namespace tovra::internal::poly {

class RationalInterval
{
 public:
  /** The open interval (lower, upper); it is empty unless lower < upper. */
  RationalInterval(const Rational& lower, const Rational& upper)
      : d_lower(lower), d_upper(upper)
  {
  }

  const Rational& lower() const { return d_lower; }
  const Rational& upper() const { return d_upper; }

 private:
  Rational d_lower;
  Rational d_upper;
};

/** "(a, b)". */
std::ostream& operator<<(std::ostream& os, const RationalInterval& i);

}  // namespace tovra::internal::poly

#endif
