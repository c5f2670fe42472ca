// Arbitrary-precision rationals: the payload of every integer and rational
// constant and the numbers of the simplex tableau. The value is canonical
// at all times (denominator positive, numerator and denominator coprime,
// zero is 0/1). A value whose numerator and denominator fit in a machine
// word is held in two words and computed on without GMP or allocation;
// any other value lives in a GMP rational on the heap. Every value has
// exactly one form, so equal values have equal forms.
#ifndef TOVRA__UTIL__RATIONAL_H
#define TOVRA__UTIL__RATIONAL_H

#include <gmp.h>

#include <cstdint>
#include <iosfwd>
#include <limits>
#include <optional>
#include <utility>
#include <string>

#include "util/integer.h"

namespace tovra::internal {

class Rational
{
 public:
  Rational() : d_num(0), d_den(1), d_big(nullptr) {}
  Rational(int32_t n) : d_num(n), d_den(1), d_big(nullptr) {}
  Rational(uint32_t n) : d_num(n), d_den(1), d_big(nullptr) {}
  Rational(int64_t n) : d_num(n), d_den(1), d_big(nullptr)
  {
    if (n == s_minWord)
    {
      setBigInteger(n);
    }
  }
  Rational(uint64_t n);
  Rational(const Integer& n);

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

  Rational(const Rational& q) : d_num(q.d_num), d_den(q.d_den), d_big(nullptr)
  {
    if (!q.isSmall())
    {
      copyBig(q);
    }
  }
  Rational(Rational&& q) noexcept
      : d_num(q.d_num), d_den(q.d_den), d_big(q.d_big)
  {
    q.d_big = nullptr;
  }
  Rational& operator=(const Rational& x)
  {
    if (isSmall() && x.isSmall())
    {
      d_num = x.d_num;
      d_den = x.d_den;
      return *this;
    }
    return assignSlow(x);
  }
  Rational& operator=(Rational&& x) noexcept
  {
    std::swap(d_num, x.d_num);
    std::swap(d_den, x.d_den);
    std::swap(d_big, x.d_big);
    return *this;
  }
  ~Rational()
  {
    if (!isSmall())
    {
      freeBig();
    }
  }

  /**
   * Decimal text with an optional point ("1.50" is 3/2); text without a
   * point is read as a rational in base 10.
   */
  static Rational fromDecimal(const std::string& dec);
  /** The exact value of x; empty for NaN and the infinities. */
  static std::optional<Rational> fromDouble(double x);

  Integer getNumerator() const;
  Integer getDenominator() const;

  /** -1, 0 or 1. */
  int32_t sgn() const
  {
    if (isSmall())
    {
      return d_num > 0 ? 1 : (d_num < 0 ? -1 : 0);
    }
    return mpq_sgn(d_big);
  }
  bool isZero() const { return isSmall() && d_num == 0; }
  bool isOne() const { return isSmall() && d_num == 1 && d_den == 1; }
  bool isIntegral() const
  {
    return isSmall() ? d_den == 1
                     : mpz_cmp_ui(mpq_denref(d_big), 1) == 0;
  }
  /** -1, 0 or 1. */
  int32_t cmp(const Rational& y) const
  {
    if (isSmall() && y.isSmall())
    {
      if (d_den == y.d_den)
      {
        return d_num < y.d_num ? -1 : (d_num > y.d_num ? 1 : 0);
      }
      return cmpSmall(y);
    }
    return cmpBig(y);
  }
  /** The comparison of |x| with |y|: negative, zero or positive. */
  int32_t absCmp(const Rational& y) const;
  /** Bit length of the numerator plus that of the denominator. */
  uint64_t complexity() const;

  bool operator==(const Rational& y) const
  {
    if (isSmall() || y.isSmall())
    {
      return d_big == y.d_big && d_num == y.d_num && d_den == y.d_den;
    }
    return mpq_equal(d_big, y.d_big) != 0;
  }
  bool operator!=(const Rational& y) const { return !(*this == y); }
  bool operator<(const Rational& y) const { return cmp(y) < 0; }
  bool operator<=(const Rational& y) const { return cmp(y) <= 0; }
  bool operator>(const Rational& y) const { return cmp(y) > 0; }
  bool operator>=(const Rational& y) const { return cmp(y) >= 0; }

  Rational operator-() const;
  Rational operator+(const Rational& y) const
  {
    Rational r(*this);
    r += y;
    return r;
  }
  Rational operator-(const Rational& y) const
  {
    Rational r(*this);
    r -= y;
    return r;
  }
  Rational operator*(const Rational& y) const
  {
    Rational r(*this);
    r *= y;
    return r;
  }
  /** A zero divisor throws std::domain_error. */
  Rational operator/(const Rational& y) const
  {
    Rational r(*this);
    r /= y;
    return r;
  }
  Rational& operator+=(const Rational& y)
  {
    int64_t s;
    if (isSmall() && y.isSmall() && d_den == 1 && y.d_den == 1
        && !__builtin_add_overflow(d_num, y.d_num, &s) && s != s_minWord)
    {
      d_num = s;
      return *this;
    }
    addSlow(y, false);
    return *this;
  }
  Rational& operator-=(const Rational& y)
  {
    int64_t s;
    if (isSmall() && y.isSmall() && d_den == 1 && y.d_den == 1
        && !__builtin_sub_overflow(d_num, y.d_num, &s) && s != s_minWord)
    {
      d_num = s;
      return *this;
    }
    addSlow(y, true);
    return *this;
  }
  Rational& operator*=(const Rational& y)
  {
    int64_t p;
    if (isSmall() && y.isSmall() && d_den == 1 && y.d_den == 1
        && !__builtin_mul_overflow(d_num, y.d_num, &p) && p != s_minWord)
    {
      d_num = p;
      return *this;
    }
    mulSlow(y);
    return *this;
  }
  Rational& operator/=(const Rational& y);

  /** 1 / x; zero throws std::domain_error. */
  Rational inverse() const;
  Rational abs() const { return sgn() < 0 ? -*this : *this; }
  Integer floor() const;
  Integer ceiling() const;

  /** The numerator, then "/" and the denominator unless it is 1. */
  std::string toString(uint32_t base = 10) const;
  /** The hash of the numerator XOR the hash of the denominator. */
  uint64_t hash() const;

 private:
  /** The one word value that the small form never holds. */
  static constexpr int64_t s_minWord = std::numeric_limits<int64_t>::min();

  __extension__ typedef __int128 WideInt;

  bool isSmall() const { return d_big == nullptr; }
  /** This value as a GMP rational: the big form, or tmp (initialised). */
  mpq_srcptr view(mpq_ptr tmp) const;
  /** Takes the canonical value q, in the small form when it fits. */
  void assign(mpq_srcptr q);
  void setBigInteger(int64_t n);
  /** Takes the fraction n / d, in lowest terms with d > 0. */
  void setFraction(WideInt n, WideInt d);
  void copyBig(const Rational& q);
  Rational& assignSlow(const Rational& x);
  void freeBig();
  int32_t cmpSmall(const Rational& y) const;
  int32_t cmpBig(const Rational& y) const;
  void addSlow(const Rational& y, bool subtract);
  void mulSlow(const Rational& y);

  /**
   * The small form, when d_big is null: d_num / d_den in lowest terms with
   * d_den > 0 and d_num never the most negative word.
   */
  int64_t d_num;
  int64_t d_den;
  /** The value, when it does not fit the small form. */
  mpq_ptr d_big;
};

struct RationalHashFunction
{
  uint64_t operator()(const Rational& r) const { return r.hash(); }
};

std::ostream& operator<<(std::ostream& os, const Rational& q);

}  // namespace tovra::internal

#endif
