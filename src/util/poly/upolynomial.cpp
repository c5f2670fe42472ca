#include "util/poly/upolynomial.h"

#include <ostream>

#include "util/exception.h"
#include "util/poly/flint_access.h"
#include "util/poly/rational_interval.h"
#include "util/poly/sturm_sequence.h"

namespace tovra::internal::poly {

UPolynomial::UPolynomial() { fmpz_poly_init(raw(*this)); }

UPolynomial::UPolynomial(const std::vector<Integer>& coefficients)
    : UPolynomial()
{
  for (size_t i = coefficients.size(); i-- > 0;)
  {
    fmpz_poly_set_coeff_fmpz(raw(*this), i, raw(coefficients[i]));
  }
}

UPolynomial::UPolynomial(const Integer& constant) : UPolynomial()
{
  fmpz_poly_set_fmpz(raw(*this), raw(constant));
}

UPolynomial::UPolynomial(size_t degree, const Integer& coefficient)
    : UPolynomial()
{
  fmpz_poly_set_coeff_fmpz(raw(*this), degree, raw(coefficient));
}

UPolynomial::UPolynomial(const UPolynomial& other) : UPolynomial()
{
  fmpz_poly_set(raw(*this), raw(other));
}

UPolynomial::UPolynomial(UPolynomial&& other) noexcept : UPolynomial()
{
  fmpz_poly_swap(raw(*this), raw(other));
}

UPolynomial& UPolynomial::operator=(const UPolynomial& other)
{
  fmpz_poly_set(raw(*this), raw(other));
  return *this;
}

UPolynomial& UPolynomial::operator=(UPolynomial&& other) noexcept
{
  fmpz_poly_swap(raw(*this), raw(other));
  return *this;
}

UPolynomial::~UPolynomial() { fmpz_poly_clear(raw(*this)); }

UPolynomial UPolynomial::operator-() const
{
  UPolynomial result;
  fmpz_poly_neg(raw(result), raw(*this));
  return result;
}

UPolynomial& UPolynomial::operator+=(const UPolynomial& other)
{
  fmpz_poly_add(raw(*this), raw(*this), raw(other));
  return *this;
}

UPolynomial& UPolynomial::operator-=(const UPolynomial& other)
{
  fmpz_poly_sub(raw(*this), raw(*this), raw(other));
  return *this;
}

UPolynomial& UPolynomial::operator*=(const UPolynomial& other)
{
  fmpz_poly_mul(raw(*this), raw(*this), raw(other));
  return *this;
}

UPolynomial& UPolynomial::operator*=(const Integer& factor)
{
  fmpz_poly_scalar_mul_fmpz(raw(*this), raw(*this), raw(factor));
  return *this;
}

UPolynomial operator+(const UPolynomial& a, const UPolynomial& b)
{
  UPolynomial result(a);
  result += b;
  return result;
}

UPolynomial operator-(const UPolynomial& a, const UPolynomial& b)
{
  UPolynomial result(a);
  result -= b;
  return result;
}

UPolynomial operator*(const UPolynomial& a, const UPolynomial& b)
{
  UPolynomial result(a);
  result *= b;
  return result;
}

UPolynomial operator*(const UPolynomial& a, const Integer& factor)
{
  UPolynomial result(a);
  result *= factor;
  return result;
}

bool operator==(const UPolynomial& a, const UPolynomial& b)
{
  return fmpz_poly_equal(raw(a), raw(b));
}

bool is_zero(const UPolynomial& p) { return fmpz_poly_is_zero(raw(p)); }

size_t degree(const UPolynomial& p)
{
  return is_zero(p) ? 0 : fmpz_poly_degree(raw(p));
}

std::vector<Integer> coefficients(const UPolynomial& p)
{
  std::vector<Integer> result(degree(p) + 1);
  for (size_t i = 0; i < result.size(); ++i)
  {
    fmpz_poly_get_coeff_fmpz(raw(result[i]), raw(p), i);
  }
  return result;
}

size_t count_real_roots(const UPolynomial& p, const RationalInterval& i)
{
  if (is_zero(p))
  {
    throw IllegalArgumentException("!is_zero(p)",
                                   "p",
                                   __PRETTY_FUNCTION__,
                                   "the zero polynomial has no root count");
  }
  if (i.lower() >= i.upper())
  {
    return 0;
  }
  // Distinct roots are those of the square-free part p / gcd(p, p').
  UPolynomial squareFree;
  fmpz_poly_derivative(raw(squareFree), raw(p));
  fmpz_poly_gcd(raw(squareFree), raw(p), raw(squareFree));
  fmpz_poly_div(raw(squareFree), raw(p), raw(squareFree));
  return SturmSequence(squareFree).countRoots(i.lower(), i.upper());
}

std::ostream& operator<<(std::ostream& os, const UPolynomial& p)
{
  if (is_zero(p))
  {
    return os << "0";
  }
  std::vector<Integer> coeffs = coefficients(p);
  bool first = true;
  for (size_t k = coeffs.size(); k-- > 0;)
  {
    int sign = sgn(coeffs[k]);
    if (sign == 0)
    {
      continue;
    }
    Integer magnitude = sign < 0 ? -coeffs[k] : coeffs[k];
    if (first)
    {
      os << (sign < 0 ? "-" : "");
    }
    else
    {
      os << (sign < 0 ? " - " : " + ");
    }
    first = false;
    bool unit = magnitude == Integer(1);
    if (k == 0 || !unit)
    {
      os << magnitude;
    }
    if (k > 0)
    {
      os << (unit ? "" : "*") << "x";
      if (k > 1)
      {
        os << "^" << k;
      }
    }
  }
  return os;
}

}  // namespace tovra::internal::poly
