#include "util/poly/rational.h"

#include <ostream>
#include <stdexcept>

#include "util/poly/dyadic_rational.h"
#include "util/poly/flint_access.h"
#include "util/poly/flint_memory.h"

namespace tovra::internal::poly {

Rational::Rational() { fmpq_init(raw(*this)); }

Rational::Rational(int64_t value) : Rational()
{
  fmpz_set_si(fmpq_numref(raw(*this)), value);
}

Rational::Rational(const Integer& value) : Rational()
{
  fmpz_set(fmpq_numref(raw(*this)), raw(value));
}

Rational::Rational(const Integer& numerator, const Integer& denominator)
    : Rational()
{
  if (sgn(denominator) == 0)
  {
    // The delegated constructor has finished: the destructor frees *this.
    throw std::domain_error("zero denominator");
  }
  fmpq_set_fmpz_frac(raw(*this), raw(numerator), raw(denominator));
}

Rational::Rational(int64_t numerator, int64_t denominator)
    : Rational(Integer(numerator), Integer(denominator))
{
}

Rational::Rational(const DyadicRational& value)
    : Rational(value.numerator(), Integer(1))
{
  fmpq_div_2exp(raw(*this), raw(*this), value.exponent());
}

Rational::Rational(const Rational& other) : Rational()
{
  fmpq_set(raw(*this), raw(other));
}

Rational::Rational(Rational&& other) noexcept : Rational()
{
  fmpq_swap(raw(*this), raw(other));
}

Rational& Rational::operator=(const Rational& other)
{
  fmpq_set(raw(*this), raw(other));
  return *this;
}

Rational& Rational::operator=(Rational&& other) noexcept
{
  fmpq_swap(raw(*this), raw(other));
  return *this;
}

Rational::~Rational() { fmpq_clear(raw(*this)); }

std::string Rational::toString() const
{
  FlintString text(fmpq_get_str(nullptr, 10, raw(*this)));
  return text.str();
}

Rational Rational::operator-() const
{
  Rational result;
  fmpq_neg(raw(result), raw(*this));
  return result;
}

Rational& Rational::operator+=(const Rational& other)
{
  fmpq_add(raw(*this), raw(*this), raw(other));
  return *this;
}

Rational& Rational::operator-=(const Rational& other)
{
  fmpq_sub(raw(*this), raw(*this), raw(other));
  return *this;
}

Rational& Rational::operator*=(const Rational& other)
{
  fmpq_mul(raw(*this), raw(*this), raw(other));
  return *this;
}

Rational& Rational::operator/=(const Rational& other)
{
  if (fmpq_is_zero(raw(other)))
  {
    throw std::domain_error("division by zero");
  }
  fmpq_div(raw(*this), raw(*this), raw(other));
  return *this;
}

Rational operator+(const Rational& a, const Rational& b)
{
  Rational result(a);
  result += b;
  return result;
}

Rational operator-(const Rational& a, const Rational& b)
{
  Rational result(a);
  result -= b;
  return result;
}

Rational operator*(const Rational& a, const Rational& b)
{
  Rational result(a);
  result *= b;
  return result;
}

Rational operator/(const Rational& a, const Rational& b)
{
  Rational result(a);
  result /= b;
  return result;
}

int compare(const Rational& a, const Rational& b)
{
  return fmpq_cmp(raw(a), raw(b));
}

int sgn(const Rational& a) { return fmpq_sgn(raw(a)); }

Integer numerator(const Rational& a)
{
  Integer result;
  fmpz_set(raw(result), fmpq_numref(raw(a)));
  return result;
}

Integer denominator(const Rational& a)
{
  Integer result;
  fmpz_set(raw(result), fmpq_denref(raw(a)));
  return result;
}

bool is_integer(const Rational& a) { return fmpz_is_one(fmpq_denref(raw(a))); }

Integer floor(const Rational& a)
{
  Integer result;
  fmpz_fdiv_q(raw(result), fmpq_numref(raw(a)), fmpq_denref(raw(a)));
  return result;
}

uint64_t bit_size(const Rational& a)
{
  return fmpz_bits(fmpq_numref(raw(a))) + fmpz_bits(fmpq_denref(raw(a)));
}

std::ostream& operator<<(std::ostream& os, const Rational& a)
{
  return os << a.toString();
}

}  // namespace tovra::internal::poly
