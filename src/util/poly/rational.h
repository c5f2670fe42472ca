// Rationals of the polynomial layer, held as canonical FLINT rationals.
#ifndef TOVRA__UTIL__POLY__RATIONAL_H
#define TOVRA__UTIL__POLY__RATIONAL_H

#include <cstdint>
#include <iosfwd>
#include <string>

#include "util/poly/integer.h"
#include "util/poly/ordering.h"

namespace tovra::internal::poly {

class DyadicRational;

class Rational
{
 public:
  Rational();
  Rational(int64_t value);
  Rational(const Integer& value);
  /** The canonical fraction; a zero denominator throws std::domain_error. */
  Rational(const Integer& numerator, const Integer& denominator);
  Rational(int64_t numerator, int64_t denominator);
  explicit Rational(const DyadicRational& value);
  Rational(const Rational& other);
  Rational(Rational&& other) noexcept;
  Rational& operator=(const Rational& other);
  Rational& operator=(Rational&& other) noexcept;
  ~Rational();

  std::string toString() const;

  Rational operator-() const;
  Rational& operator+=(const Rational& other);
  Rational& operator-=(const Rational& other);
  Rational& operator*=(const Rational& other);
  /** A zero divisor throws std::domain_error. */
  Rational& operator/=(const Rational& other);

  /** The FLINT rational (an fmpq: numerator, then denominator). */
  int64_t* get_internal() { return d_value; }
  const int64_t* get_internal() const { return d_value; }

 private:
  int64_t d_value[2];
};

Rational operator+(const Rational& a, const Rational& b);
Rational operator-(const Rational& a, const Rational& b);
Rational operator*(const Rational& a, const Rational& b);
/** A zero divisor throws std::domain_error. */
Rational operator/(const Rational& a, const Rational& b);

/** Negative, zero or positive; ordering.h gives the operators. */
int compare(const Rational& a, const Rational& b);

int sgn(const Rational& a);
Integer numerator(const Rational& a);
/** Always positive. */
Integer denominator(const Rational& a);
bool is_integer(const Rational& a);
Integer floor(const Rational& a);
/** The bits of the numerator plus those of the denominator. */
uint64_t bit_size(const Rational& a);

/** "n" or "n/d". */
std::ostream& operator<<(std::ostream& os, const Rational& a);

}  // namespace tovra::internal::poly

#endif
