#include "util/rational.h"

#include <cmath>
#include <ostream>
#include <stdexcept>

namespace tovra::internal {

Rational::Rational(int32_t n, int32_t d) : Rational(int64_t{n}, int64_t{d}) {}

Rational::Rational(uint32_t n, uint32_t d) : Rational()
{
  detail::checkNonZeroDivisor(d == 0);
  mpq_set_ui(d_value, n, d);
  mpq_canonicalize(d_value);
}

Rational::Rational(int64_t n, int64_t d) : Rational()
{
  detail::checkNonZeroDivisor(d == 0);
  // The numerator and denominator are set separately: the denominator
  // may be negative, and its magnitude may be 2^63.
  mpz_set_si(mpq_numref(d_value), n);
  mpz_set_si(mpq_denref(d_value), d);
  mpq_canonicalize(d_value);
}

Rational::Rational(const Integer& n, const Integer& d) : Rational()
{
  detail::checkNonZeroDivisor(d.isZero());
  mpz_set(mpq_numref(d_value), n.getMpz());
  mpz_set(mpq_denref(d_value), d.getMpz());
  mpq_canonicalize(d_value);
}

// Delegating to the default constructor makes the destructor free the
// value when the text is rejected.
Rational::Rational(const char* s, uint32_t base) : Rational()
{
  if (base == 1 || base > 62
      || mpq_set_str(d_value, s, static_cast<int>(base)) != 0)
  {
    throw std::invalid_argument("mpq_set_str");
  }
  // GMP accepts "1/0"; canonicalising it would trap.
  if (mpz_sgn(mpq_denref(d_value)) == 0)
  {
    throw std::invalid_argument("mpq_set_str: zero denominator");
  }
  mpq_canonicalize(d_value);
}

Rational::Rational(const std::string& s, uint32_t base)
    : Rational(s.c_str(), base)
{
}

Rational& Rational::operator=(const Rational& x)
{
  if (this != &x)
  {
    mpq_set(d_value, x.d_value);
  }
  return *this;
}

Rational Rational::fromDecimal(const std::string& dec)
{
  size_t point = dec.find('.');
  if (point == std::string::npos)
  {
    return Rational(dec, 10);
  }
  std::string digits = dec.substr(0, point) + dec.substr(point + 1);
  Integer numerator(digits, 10);
  uint32_t decimals = static_cast<uint32_t>(dec.size() - point - 1);
  return Rational(numerator, Integer(uint32_t{10}).pow(decimals));
}

std::optional<Rational> Rational::fromDouble(double x)
{
  if (!std::isfinite(x))
  {
    return std::nullopt;
  }
  Rational q;
  mpq_set_d(q.d_value, x);
  return q;
}

int32_t Rational::cmp(const Rational& y) const
{
  int c = mpq_cmp(d_value, y.d_value);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int32_t Rational::absCmp(const Rational& y) const
{
  if (isZero())
  {
    return y.isZero() ? 0 : -1;
  }
  if (y.isZero())
  {
    return 1;
  }
  return abs().cmp(y.abs());
}

uint64_t Rational::complexity() const
{
  return mpz_sizeinbase(mpq_numref(d_value), 2)
         + mpz_sizeinbase(mpq_denref(d_value), 2);
}

Rational Rational::operator-() const
{
  Rational r;
  mpq_neg(r.d_value, d_value);
  return r;
}

Rational Rational::operator+(const Rational& y) const
{
  Rational r;
  mpq_add(r.d_value, d_value, y.d_value);
  return r;
}

Rational Rational::operator-(const Rational& y) const
{
  Rational r;
  mpq_sub(r.d_value, d_value, y.d_value);
  return r;
}

Rational Rational::operator*(const Rational& y) const
{
  Rational r;
  mpq_mul(r.d_value, d_value, y.d_value);
  return r;
}

Rational Rational::operator/(const Rational& y) const
{
  detail::checkNonZeroDivisor(y.isZero());
  Rational r;
  mpq_div(r.d_value, d_value, y.d_value);
  return r;
}

Rational& Rational::operator+=(const Rational& y)
{
  mpq_add(d_value, d_value, y.d_value);
  return *this;
}

Rational& Rational::operator-=(const Rational& y)
{
  mpq_sub(d_value, d_value, y.d_value);
  return *this;
}

Rational& Rational::operator*=(const Rational& y)
{
  mpq_mul(d_value, d_value, y.d_value);
  return *this;
}

Rational& Rational::operator/=(const Rational& y)
{
  detail::checkNonZeroDivisor(y.isZero());
  mpq_div(d_value, d_value, y.d_value);
  return *this;
}

Rational Rational::inverse() const
{
  detail::checkNonZeroDivisor(isZero());
  Rational r;
  mpq_inv(r.d_value, d_value);
  return r;
}

Rational Rational::abs() const
{
  Rational r;
  mpq_abs(r.d_value, d_value);
  return r;
}

Integer Rational::floor() const
{
  return getNumerator().floorDivideQuotient(getDenominator());
}

Integer Rational::ceiling() const
{
  return getNumerator().ceilingDivideQuotient(getDenominator());
}

std::string Rational::toString(uint32_t base) const
{
  std::string s = getNumerator().toString(base);
  if (!isIntegral())
  {
    s += '/';
    s += getDenominator().toString(base);
  }
  return s;
}

uint64_t Rational::hash() const
{
  return detail::hashMpz(mpq_numref(d_value))
         ^ detail::hashMpz(mpq_denref(d_value));
}

std::ostream& operator<<(std::ostream& os, const Rational& q)
{
  return os << q.toString();
}

}  // namespace tovra::internal
