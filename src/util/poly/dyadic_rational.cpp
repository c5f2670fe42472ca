#include "util/poly/dyadic_rational.h"

#include <algorithm>
#include <ostream>

#include "util/poly/flint_access.h"
#include "util/poly/rational.h"

namespace tovra::internal::poly {

DyadicRational::DyadicRational(const Integer& numerator, uint64_t exponent)
    : d_numerator(numerator), d_exponent(exponent)
{
  if (sgn(d_numerator) == 0)
  {
    d_exponent = 0;
    return;
  }
  uint64_t twos = std::min<uint64_t>(fmpz_val2(raw(d_numerator)), d_exponent);
  fmpz_tdiv_q_2exp(raw(d_numerator), raw(d_numerator), twos);
  d_exponent -= twos;
}

std::optional<DyadicRational> DyadicRational::fromRational(const Rational& r)
{
  const fmpz* den = fmpq_denref(raw(r));
  // A power of two has a single bit set: its lowest is its highest.
  if (fmpz_val2(den) + 1 != fmpz_bits(den))
  {
    return std::nullopt;
  }
  return DyadicRational(poly::numerator(r), fmpz_bits(den) - 1);
}

namespace {

/** a's numerator scaled to the denominator 2^k, k >= a's exponent. */
Integer scaledNumerator(const DyadicRational& a, uint64_t k)
{
  Integer result;
  fmpz_mul_2exp(raw(result), raw(a.numerator()), k - a.exponent());
  return result;
}

}  // namespace

DyadicRational operator+(const DyadicRational& a, const DyadicRational& b)
{
  uint64_t k = std::max(a.exponent(), b.exponent());
  return DyadicRational(scaledNumerator(a, k) + scaledNumerator(b, k), k);
}

DyadicRational div_2exp(const DyadicRational& a, uint64_t k)
{
  return DyadicRational(a.numerator(), a.exponent() + k);
}

int compare(const DyadicRational& a, const DyadicRational& b)
{
  uint64_t k = std::max(a.exponent(), b.exponent());
  return compare(scaledNumerator(a, k), scaledNumerator(b, k));
}

uint64_t bit_size(const DyadicRational& a)
{
  return bit_size(a.numerator()) + a.exponent() + 1;
}

std::ostream& operator<<(std::ostream& os, const DyadicRational& a)
{
  return os << Rational(a);
}

}  // namespace tovra::internal::poly
