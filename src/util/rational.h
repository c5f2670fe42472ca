// Arbitrary-precision rationals over GMP: the payload of every integer and
// rational constant. The value is canonical at all times (denominator
// positive, numerator and denominator coprime, zero is 0/1).
#ifndef TOVRA__UTIL__RATIONAL_H
#define TOVRA__UTIL__RATIONAL_H

#include <gmp.h>

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "util/integer.h"

namespace tovra::internal {

class Rational
{
 public:
  Rational() { mpq_init(d_value); }
  Rational(int32_t n) : Rational() { mpq_set_si(d_value, n, 1); }
  Rational(uint32_t n) : Rational() { mpq_set_ui(d_value, n, 1); }
  Rational(int64_t n) : Rational() { mpq_set_si(d_value, n, 1); }
  Rational(uint64_t n) : Rational() { mpq_set_ui(d_value, n, 1); }
  Rational(const Integer& n) : Rational() { mpq_set_z(d_value, n.getMpz()); }

  // The canonical fraction n / d; a zero d throws std::domain_error.
  Rational(int32_t n, int32_t d);
  Rational(uint32_t n, uint32_t d);
  Rational(int64_t n, int64_t d);
  Rational(const Integer& n, const Integer& d);

  /**
   * Reads a numerator, optionally followed by "/" and a denominator, in the
   * given base, and canonicalises. Throws std::invalid_argument: with
   * "mpq_set_str" on text that does not parse, with
   * "mpq_set_str: zero denominator" on a zero denominator.
   */
  explicit Rational(const char* s, uint32_t base = 10);
  explicit Rational(const std::string& s, uint32_t base = 10);

  Rational(const Rational& q) : Rational() { mpq_set(d_value, q.d_value); }
  Rational(Rational&& q) noexcept : Rational() { mpq_swap(d_value, q.d_value); }
  Rational& operator=(const Rational& x);
  Rational& operator=(Rational&& x) noexcept
  {
    mpq_swap(d_value, x.d_value);
    return *this;
  }
  ~Rational() { mpq_clear(d_value); }

  /**
   * Decimal text with an optional point ("1.50" is 3/2); text without a
   * point is read as a rational in base 10.
   */
  static Rational fromDecimal(const std::string& dec);
  /** The exact value of x; empty for NaN and the infinities. */
  static std::optional<Rational> fromDouble(double x);

  Integer getNumerator() const { return Integer(mpq_numref(d_value)); }
  Integer getDenominator() const { return Integer(mpq_denref(d_value)); }

  /** -1, 0 or 1. */
  int32_t sgn() const { return mpq_sgn(d_value); }
  bool isZero() const { return mpq_sgn(d_value) == 0; }
  bool isOne() const { return mpq_cmp_si(d_value, 1, 1) == 0; }
  bool isIntegral() const { return mpz_cmp_ui(mpq_denref(d_value), 1) == 0; }
  /** -1, 0 or 1. */
  int32_t cmp(const Rational& y) const;
  /** The comparison of |x| with |y|: negative, zero or positive. */
  int32_t absCmp(const Rational& y) const;
  /** Bit length of the numerator plus that of the denominator. */
  uint64_t complexity() const;

  bool operator==(const Rational& y) const { return mpq_equal(d_value, y.d_value) != 0; }
  bool operator!=(const Rational& y) const { return !(*this == y); }
  bool operator<(const Rational& y) const { return mpq_cmp(d_value, y.d_value) < 0; }
  bool operator<=(const Rational& y) const { return mpq_cmp(d_value, y.d_value) <= 0; }
  bool operator>(const Rational& y) const { return mpq_cmp(d_value, y.d_value) > 0; }
  bool operator>=(const Rational& y) const { return mpq_cmp(d_value, y.d_value) >= 0; }

  Rational operator-() const;
  Rational operator+(const Rational& y) const;
  Rational operator-(const Rational& y) const;
  Rational operator*(const Rational& y) const;
  /** A zero divisor throws std::domain_error. */
  Rational operator/(const Rational& y) const;
  Rational& operator+=(const Rational& y);
  Rational& operator-=(const Rational& y);
  Rational& operator*=(const Rational& y);
  Rational& operator/=(const Rational& y);

  /** 1 / x; zero throws std::domain_error. */
  Rational inverse() const;
  Rational abs() const;
  Integer floor() const;
  Integer ceiling() const;

  /** The numerator, then "/" and the denominator unless it is 1. */
  std::string toString(uint32_t base = 10) const;
  /** The hash of the numerator XOR the hash of the denominator. */
  uint64_t hash() const;

 private:
  mpq_t d_value;
};

struct RationalHashFunction
{
  uint64_t operator()(const Rational& r) const { return r.hash(); }
};

std::ostream& operator<<(std::ostream& os, const Rational& q);

}  // namespace tovra::internal

#endif
