// Dyadic rationals n / 2^k of the polynomial layer: the ends of isolating
// intervals, exact to halve and cheap to compare.
#ifndef TOVRA__UTIL__POLY__DYADIC_RATIONAL_H
#define TOVRA__UTIL__POLY__DYADIC_RATIONAL_H

#include <cstdint>
#include <iosfwd>
#include <optional>

#include "util/poly/integer.h"
#include "util/poly/ordering.h"

namespace tovra::internal::poly {

class Rational;

class DyadicRational
{
 public:
  DyadicRational() : d_exponent(0) {}
  DyadicRational(int64_t value) : d_numerator(value), d_exponent(0) {}
  DyadicRational(const Integer& value) : d_numerator(value), d_exponent(0) {}
  /** numerator / 2^exponent, brought to lowest terms. */
  DyadicRational(const Integer& numerator, uint64_t exponent);
  /** Present exactly when r's denominator is a power of two. */
  static std::optional<DyadicRational> fromRational(const Rational& r);

  /** Odd unless the exponent is 0. */
  const Integer& numerator() const { return d_numerator; }
  /** The value is numerator / 2^exponent. */
  uint64_t exponent() const { return d_exponent; }

 private:
  Integer d_numerator;
  uint64_t d_exponent;
};

DyadicRational operator+(const DyadicRational& a, const DyadicRational& b);
/** a / 2^k. */
DyadicRational div_2exp(const DyadicRational& a, uint64_t k);

/** Negative, zero or positive; ordering.h gives the operators. */
int compare(const DyadicRational& a, const DyadicRational& b);

/** The bits of the numerator plus those of the denominator 2^k (k + 1). */
uint64_t bit_size(const DyadicRational& a);

/** Printed as the canonical fraction: "3/8", "-5", "0". */
std::ostream& operator<<(std::ostream& os, const DyadicRational& a);

}  // namespace tovra::internal::poly

#endif
