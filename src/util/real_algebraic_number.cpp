#include "util/real_algebraic_number.h"

#include <ostream>
#include <sstream>

#include "util/poly/poly_utils.h"

namespace tovra::internal {

RealAlgebraicNumber::RealAlgebraicNumber() : d_heldAsRational(true) {}

RealAlgebraicNumber::RealAlgebraicNumber(const Integer& i)
    : d_heldAsRational(true), d_rationalValue(i)
{
}

RealAlgebraicNumber::RealAlgebraicNumber(const Rational& r)
    : d_heldAsRational(true), d_rationalValue(r)
{
}

RealAlgebraicNumber::RealAlgebraicNumber(poly::AlgebraicNumber&& an)
    : d_heldAsRational(false), d_algebraicValue(std::move(an))
{
}

RealAlgebraicNumber::RealAlgebraicNumber(
    const std::vector<int32_t>& coefficients, int32_t lower, int32_t upper)
    : d_heldAsRational(false)
{
  std::vector<poly::Integer> coeffs(coefficients.begin(), coefficients.end());
  d_algebraicValue = poly::AlgebraicNumber(
      poly::UPolynomial(coeffs),
      poly::DyadicInterval(poly::DyadicRational(lower),
                           poly::DyadicRational(upper)));
}

RealAlgebraicNumber::RealAlgebraicNumber(
    const std::vector<Integer>& coefficients,
    const Rational& lower,
    const Rational& upper)
    : d_heldAsRational(false),
      d_algebraicValue(poly_utils::toPolyRanWithRefinement(
          poly::UPolynomial(poly_utils::toInteger(coefficients)),
          lower,
          upper))
{
}

namespace {

/** The coefficients times the least common multiple of their denominators. */
std::vector<Integer> clearDenominators(const std::vector<Rational>& coeffs)
{
  Integer factor(1);
  for (const Rational& c : coeffs)
  {
    factor = factor.lcm(c.getDenominator());
  }
  std::vector<Integer> result;
  result.reserve(coeffs.size());
  for (const Rational& c : coeffs)
  {
    result.push_back(c.getNumerator()
                     * factor.exactQuotient(c.getDenominator()));
  }
  return result;
}

}  // namespace

RealAlgebraicNumber::RealAlgebraicNumber(
    const std::vector<Rational>& coefficients,
    const Rational& lower,
    const Rational& upper)
    : RealAlgebraicNumber(clearDenominators(coefficients), lower, upper)
{
}

bool RealAlgebraicNumber::isRational() const
{
  return d_heldAsRational || poly::is_rational(d_algebraicValue);
}

Rational RealAlgebraicNumber::toRational() const
{
  if (d_heldAsRational)
  {
    return d_rationalValue;
  }
  return poly_utils::toRational(
      poly::to_rational_approximation(d_algebraicValue));
}

int32_t RealAlgebraicNumber::sgn() const
{
  return d_heldAsRational ? d_rationalValue.sgn()
                          : poly::sgn(d_algebraicValue);
}

bool RealAlgebraicNumber::isZero() const
{
  return d_heldAsRational ? d_rationalValue.isZero()
                          : poly::is_zero(d_algebraicValue);
}

bool RealAlgebraicNumber::isOne() const
{
  return d_heldAsRational ? d_rationalValue.isOne()
                          : poly::is_one(d_algebraicValue);
}

std::string RealAlgebraicNumber::toString() const
{
  std::stringstream ss;
  ss << *this;
  return ss.str();
}

uint64_t RealAlgebraicNumber::hash() const
{
  // A rational hashes as its Rational whatever holds it, so that a number
  // held as a rational and an algebraic number of the same value agree.
  if (isRational())
  {
    return RationalHashFunction()(toRational());
  }
  return poly::hash(d_algebraicValue);
}

poly::AlgebraicNumber RealAlgebraicNumber::convertToPoly(
    const RealAlgebraicNumber& x)
{
  if (!x.d_heldAsRational)
  {
    return x.d_algebraicValue;
  }
  const Rational& q = x.d_rationalValue;
  if (std::optional<poly::DyadicRational> d = poly_utils::toDyadicRational(q))
  {
    return poly::AlgebraicNumber(*d);
  }
  // denominator * x - numerator, between the integers around q.
  poly::UPolynomial p(
      std::vector<poly::Integer>{poly_utils::toInteger(-q.getNumerator()),
                                 poly_utils::toInteger(q.getDenominator())});
  return poly::AlgebraicNumber(
      p,
      poly::DyadicInterval(poly_utils::toInteger(q.floor()),
                           poly_utils::toInteger(q.ceiling())));
}

RealAlgebraicNumber RealAlgebraicNumber::operator-() const
{
  if (d_heldAsRational)
  {
    return RealAlgebraicNumber(-d_rationalValue);
  }
  return RealAlgebraicNumber(-d_algebraicValue);
}

RealAlgebraicNumber RealAlgebraicNumber::inverse() const
{
  if (d_heldAsRational)
  {
    return RealAlgebraicNumber(d_rationalValue.inverse());
  }
  return RealAlgebraicNumber(poly::inverse(d_algebraicValue));
}

void RealAlgebraicNumber::setAlgebraic(poly::AlgebraicNumber&& value)
{
  d_algebraicValue = std::move(value);
  d_heldAsRational = false;
}

RealAlgebraicNumber& RealAlgebraicNumber::operator+=(
    const RealAlgebraicNumber& other)
{
  if (d_heldAsRational && other.d_heldAsRational)
  {
    d_rationalValue += other.d_rationalValue;
  }
  else
  {
    setAlgebraic(convertToPoly(*this) + convertToPoly(other));
  }
  return *this;
}

RealAlgebraicNumber& RealAlgebraicNumber::operator-=(
    const RealAlgebraicNumber& other)
{
  if (d_heldAsRational && other.d_heldAsRational)
  {
    d_rationalValue -= other.d_rationalValue;
  }
  else
  {
    setAlgebraic(convertToPoly(*this) - convertToPoly(other));
  }
  return *this;
}

RealAlgebraicNumber& RealAlgebraicNumber::operator*=(
    const RealAlgebraicNumber& other)
{
  if (d_heldAsRational && other.d_heldAsRational)
  {
    d_rationalValue *= other.d_rationalValue;
  }
  else
  {
    setAlgebraic(convertToPoly(*this) * convertToPoly(other));
  }
  return *this;
}

RealAlgebraicNumber operator+(const RealAlgebraicNumber& a,
                              const RealAlgebraicNumber& b)
{
  RealAlgebraicNumber result(a);
  result += b;
  return result;
}

RealAlgebraicNumber operator-(const RealAlgebraicNumber& a,
                              const RealAlgebraicNumber& b)
{
  RealAlgebraicNumber result(a);
  result -= b;
  return result;
}

RealAlgebraicNumber operator*(const RealAlgebraicNumber& a,
                              const RealAlgebraicNumber& b)
{
  RealAlgebraicNumber result(a);
  result *= b;
  return result;
}

RealAlgebraicNumber operator/(const RealAlgebraicNumber& a,
                              const RealAlgebraicNumber& b)
{
  if (a.isHeldAsRational() && b.isHeldAsRational())
  {
    return RealAlgebraicNumber(a.toRational() / b.toRational());
  }
  return RealAlgebraicNumber(RealAlgebraicNumber::convertToPoly(a)
                             / RealAlgebraicNumber::convertToPoly(b));
}

bool operator==(const RealAlgebraicNumber& a, const RealAlgebraicNumber& b)
{
  if (a.isHeldAsRational() && b.isHeldAsRational())
  {
    return a.toRational() == b.toRational();
  }
  return RealAlgebraicNumber::convertToPoly(a)
         == RealAlgebraicNumber::convertToPoly(b);
}

bool operator!=(const RealAlgebraicNumber& a, const RealAlgebraicNumber& b)
{
  return !(a == b);
}

bool operator<(const RealAlgebraicNumber& a, const RealAlgebraicNumber& b)
{
  if (a.isHeldAsRational() && b.isHeldAsRational())
  {
    return a.toRational() < b.toRational();
  }
  return RealAlgebraicNumber::convertToPoly(a)
         < RealAlgebraicNumber::convertToPoly(b);
}

bool operator<=(const RealAlgebraicNumber& a, const RealAlgebraicNumber& b)
{
  if (a.isHeldAsRational() && b.isHeldAsRational())
  {
    return a.toRational() <= b.toRational();
  }
  return RealAlgebraicNumber::convertToPoly(a)
         <= RealAlgebraicNumber::convertToPoly(b);
}

bool operator>(const RealAlgebraicNumber& a, const RealAlgebraicNumber& b)
{
  return b < a;
}

bool operator>=(const RealAlgebraicNumber& a, const RealAlgebraicNumber& b)
{
  return b <= a;
}

std::ostream& operator<<(std::ostream& os, const RealAlgebraicNumber& r)
{
  if (r.isHeldAsRational())
  {
    return os << r.toRational();
  }
  return os << r.getValue();
}

}  // namespace tovra::internal
