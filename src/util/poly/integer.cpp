#include "util/poly/integer.h"

#include <flint/fmpz.h>

#include <ostream>
#include <stdexcept>
#include <type_traits>

#include "util/poly/flint_memory.h"

namespace tovra::internal::poly {

static_assert(std::is_same_v<fmpz, int64_t>, "an fmpz is a 64-bit word");

Integer::Integer(int64_t value) : d_value(0) { fmpz_set_si(&d_value, value); }


Integer::Integer(const Integer& other) : d_value(0)
{
  fmpz_set(&d_value, &other.d_value);
}

Integer& Integer::operator=(const Integer& other)
{
  fmpz_set(&d_value, &other.d_value);
  return *this;
}

Integer& Integer::operator=(Integer&& other) noexcept
{
  fmpz_swap(&d_value, &other.d_value);
  return *this;
}

Integer::~Integer() { fmpz_clear(&d_value); }

Integer Integer::fromMpz(mpz_srcptr value)
{
  Integer result;
  fmpz_set_mpz(&result.d_value, value);
  return result;
}

void Integer::toMpz(mpz_ptr out) const { fmpz_get_mpz(out, &d_value); }

std::string Integer::toString() const
{
  FlintString digits(fmpz_get_str(nullptr, 10, &d_value));
  return digits.str();
}

Integer Integer::operator-() const
{
  Integer result;
  fmpz_neg(&result.d_value, &d_value);
  return result;
}

Integer& Integer::operator+=(const Integer& other)
{
  fmpz_add(&d_value, &d_value, &other.d_value);
  return *this;
}

Integer& Integer::operator-=(const Integer& other)
{
  fmpz_sub(&d_value, &d_value, &other.d_value);
  return *this;
}

Integer& Integer::operator*=(const Integer& other)
{
  fmpz_mul(&d_value, &d_value, &other.d_value);
  return *this;
}

Integer operator+(const Integer& a, const Integer& b)
{
  Integer result(a);
  result += b;
  return result;
}

Integer operator-(const Integer& a, const Integer& b)
{
  Integer result(a);
  result -= b;
  return result;
}

Integer operator*(const Integer& a, const Integer& b)
{
  Integer result(a);
  result *= b;
  return result;
}

int compare(const Integer& a, const Integer& b)
{
  return fmpz_cmp(a.get_internal(), b.get_internal());
}

int sgn(const Integer& a) { return fmpz_sgn(a.get_internal()); }

uint64_t bit_size(const Integer& a) { return fmpz_bits(a.get_internal()); }

Integer gcd(const Integer& a, const Integer& b)
{
  Integer result;
  fmpz_gcd(result.get_internal(), a.get_internal(), b.get_internal());
  return result;
}

Integer div_exact(const Integer& a, const Integer& b)
{
  if (sgn(b) == 0)
  {
    throw std::domain_error("division by zero");
  }
  Integer result;
  fmpz_divexact(result.get_internal(), a.get_internal(), b.get_internal());
  return result;
}

std::ostream& operator<<(std::ostream& os, const Integer& a)
{
  return os << a.toString();
}

}  // namespace tovra::internal::poly
