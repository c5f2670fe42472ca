#include "util/poly/algebraic_number.h"

#include <flint/fmpz_poly_factor.h>

#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "util/exception.h"
#include "util/fatal_stream.h"
#include "util/poly/flint_access.h"
#include "util/poly/qqbar_number.h"
#include "util/poly/sturm_sequence.h"

namespace tovra::internal::poly {

namespace {

/** The shared zero that a null value stands for; made once, never freed. */
const TovraQqbar* zero()
{
  static const TovraQqbar* s_zero = [] {
    Rational q;
    return tovra_qqbar_from_fmpq(raw(q));
  }();
  return s_zero;
}

/** The dyadic point of a dyadic rational q, else the interval between
 * the integers around it. */
DyadicInterval isolateRational(const Rational& q)
{
  if (std::optional<DyadicRational> d = DyadicRational::fromRational(q))
  {
    return DyadicInterval(*d);
  }
  Integer lower = floor(q);
  return DyadicInterval(lower, lower + Integer(1));
}

/**
 * The coarsest interval of the halving search from (floor x, floor x + 1)
 * that holds x and no other real root of its minimal polynomial.
 */
DyadicInterval isolateIrrational(const TovraQqbar* x)
{
  UPolynomial minimal;
  tovra_qqbar_minimal_polynomial(raw(minimal), x);
  SturmSequence sturm(minimal);
  Integer lowerInt;
  tovra_qqbar_floor(raw(lowerInt), x);
  DyadicRational lower(lowerInt);
  DyadicRational upper(lowerInt + Integer(1));
  // Distinct roots are apart, so the halving ends; x is no dyadic rational,
  // so it is never the midpoint.
  while (sturm.countRoots(Rational(lower), Rational(upper)) > 1)
  {
    DyadicRational middle = div_2exp(lower + upper, 1);
    if (tovra_qqbar_cmp_fmpq(x, raw(Rational(middle))) < 0)
    {
      upper = middle;
    }
    else
    {
      lower = middle;
    }
  }
  return DyadicInterval(lower, upper);
}

[[noreturn]] void throwNotIsolating(const UPolynomial& p,
                                    const DyadicInterval& interval,
                                    const char* function)
{
  std::stringstream ss;
  ss << "the interval " << interval << " does not isolate one real root of "
     << p;
  throw IllegalArgumentException(
      "interval isolates one root of p", "interval", function, ss.str());
}

void checkNonZero(const AlgebraicNumber& a)
{
  if (is_zero(a))
  {
    throw std::domain_error("division by zero");
  }
}

/** The unique root of p in the open interval (lower, upper), or null. */
TovraQqbar* rootBetween(const UPolynomial& p,
                        const Rational& lower,
                        const Rational& upper)
{
  if (is_zero(p))
  {
    return nullptr;
  }
  // Distinct irreducible factors share no roots: exactly one of them may
  // have a root here, and exactly one.
  fmpz_poly_factor_t factors;
  fmpz_poly_factor_init(factors);
  fmpz_poly_factor(factors, raw(p));
  const fmpz_poly_struct* found = nullptr;
  size_t count = 0;
  for (slong i = 0; i < factors->num && count <= 1; ++i)
  {
    UPolynomial factor;
    fmpz_poly_set(raw(factor), factors->p + i);
    size_t roots = SturmSequence(factor).countRoots(lower, upper);
    count += roots;
    if (roots == 1)
    {
      found = factors->p + i;
    }
  }
  TovraQqbar* result = nullptr;
  if (count == 1 && fmpz_poly_degree(found) == 1)
  {
    Rational root;
    fmpz_neg(fmpq_numref(raw(root)), found->coeffs);
    fmpz_set(fmpq_denref(raw(root)), found->coeffs + 1);
    fmpq_canonicalise(raw(root));
    result = tovra_qqbar_from_fmpq(raw(root));
  }
  else if (count == 1)
  {
    result = tovra_qqbar_root_between(found, raw(lower), raw(upper));
    AlwaysAssert(result != nullptr) << "a counted root was not found";
  }
  fmpz_poly_factor_clear(factors);
  return result;
}

}  // namespace

AlgebraicNumber::AlgebraicNumber(const DyadicRational& value)
    : d_value(tovra_qqbar_from_fmpq(raw(Rational(value)))),
      d_interval(value)
{
}

AlgebraicNumber::AlgebraicNumber(const UPolynomial& p,
                                 const DyadicInterval& interval)
    : d_value(nullptr), d_interval(interval)
{
  if (interval.isPoint())
  {
    Rational point(interval.lower());
    Rational value;
    fmpz_poly_evaluate_fmpq(raw(value), raw(p), raw(point));
    if (sgn(value) != 0)
    {
      throwNotIsolating(p, interval, __PRETTY_FUNCTION__);
    }
    d_value = tovra_qqbar_from_fmpq(raw(point));
    return;
  }
  d_value = rootBetween(
      p, Rational(interval.lower()), Rational(interval.upper()));
  if (d_value == nullptr)
  {
    throwNotIsolating(p, interval, __PRETTY_FUNCTION__);
  }
  if (tovra_qqbar_is_rational(d_value))
  {
    Rational q;
    tovra_qqbar_get_fmpq(raw(q), d_value);
    if (std::optional<DyadicRational> d = DyadicRational::fromRational(q))
    {
      d_interval = DyadicInterval(*d);
    }
  }
}

AlgebraicNumber::AlgebraicNumber(const AlgebraicNumber& other)
    : d_value(other.d_value == nullptr ? nullptr
                                       : tovra_qqbar_copy(other.d_value)),
      d_interval(other.d_interval)
{
}

AlgebraicNumber::AlgebraicNumber(AlgebraicNumber&& other) noexcept
    : d_value(other.d_value), d_interval(std::move(other.d_interval))
{
  other.d_value = nullptr;
  other.d_interval = DyadicInterval();
}

AlgebraicNumber& AlgebraicNumber::operator=(const AlgebraicNumber& other)
{
  if (this != &other)
  {
    AlgebraicNumber copy(other);
    *this = std::move(copy);
  }
  return *this;
}

AlgebraicNumber& AlgebraicNumber::operator=(AlgebraicNumber&& other) noexcept
{
  std::swap(d_value, other.d_value);
  std::swap(d_interval, other.d_interval);
  return *this;
}

AlgebraicNumber::~AlgebraicNumber() { tovra_qqbar_free(d_value); }

const TovraQqbar* AlgebraicNumber::get_internal() const
{
  return d_value == nullptr ? zero() : d_value;
}

AlgebraicNumber AlgebraicNumber::fromInternal(TovraQqbar* value)
{
  AlgebraicNumber result;
  result.d_value = value;
  if (tovra_qqbar_is_rational(value))
  {
    Rational q;
    tovra_qqbar_get_fmpq(raw(q), value);
    result.d_interval = isolateRational(q);
  }
  else
  {
    result.d_interval = isolateIrrational(value);
  }
  return result;
}

AlgebraicNumber operator+(const AlgebraicNumber& a, const AlgebraicNumber& b)
{
  return AlgebraicNumber::fromInternal(
      tovra_qqbar_add(a.get_internal(), b.get_internal()));
}

AlgebraicNumber operator-(const AlgebraicNumber& a, const AlgebraicNumber& b)
{
  return AlgebraicNumber::fromInternal(
      tovra_qqbar_sub(a.get_internal(), b.get_internal()));
}

AlgebraicNumber operator*(const AlgebraicNumber& a, const AlgebraicNumber& b)
{
  return AlgebraicNumber::fromInternal(
      tovra_qqbar_mul(a.get_internal(), b.get_internal()));
}

AlgebraicNumber operator/(const AlgebraicNumber& a, const AlgebraicNumber& b)
{
  checkNonZero(b);
  return AlgebraicNumber::fromInternal(
      tovra_qqbar_div(a.get_internal(), b.get_internal()));
}

AlgebraicNumber operator-(const AlgebraicNumber& a)
{
  return AlgebraicNumber::fromInternal(tovra_qqbar_neg(a.get_internal()));
}

AlgebraicNumber inverse(const AlgebraicNumber& a)
{
  return AlgebraicNumber(DyadicRational(1)) / a;
}

int compare(const AlgebraicNumber& a, const AlgebraicNumber& b)
{
  return tovra_qqbar_cmp(a.get_internal(), b.get_internal());
}

int compare(const AlgebraicNumber& a, const Rational& b)
{
  return tovra_qqbar_cmp_fmpq(a.get_internal(), raw(b));
}

int sgn(const AlgebraicNumber& a) { return tovra_qqbar_sgn(a.get_internal()); }

bool is_zero(const AlgebraicNumber& a) { return sgn(a) == 0; }

bool is_one(const AlgebraicNumber& a) { return compare(a, Rational(1)) == 0; }

bool is_rational(const AlgebraicNumber& a)
{
  return tovra_qqbar_is_rational(a.get_internal());
}

bool is_integer(const AlgebraicNumber& a)
{
  return is_rational(a) && is_integer(get_rational(a));
}

Rational get_rational(const AlgebraicNumber& a)
{
  if (!is_rational(a))
  {
    std::stringstream ss;
    ss << a << " is irrational";
    throw IllegalArgumentException(
        "is_rational(a)", "a", __PRETTY_FUNCTION__, ss.str());
  }
  Rational result;
  tovra_qqbar_get_fmpq(raw(result), a.get_internal());
  return result;
}

Rational to_rational_approximation(const AlgebraicNumber& a)
{
  if (is_rational(a))
  {
    return get_rational(a);
  }
  const DyadicInterval& i = a.getIsolatingInterval();
  return Rational(div_2exp(i.lower() + i.upper(), 1));
}

UPolynomial get_defining_polynomial(const AlgebraicNumber& a)
{
  UPolynomial result;
  tovra_qqbar_minimal_polynomial(raw(result), a.get_internal());
  return result;
}

const DyadicRational& get_lower_bound(const AlgebraicNumber& a)
{
  return a.getIsolatingInterval().lower();
}

const DyadicRational& get_upper_bound(const AlgebraicNumber& a)
{
  return a.getIsolatingInterval().upper();
}

uint64_t hash(const AlgebraicNumber& a)
{
  // The minimal polynomial names the number up to its conjugates; the
  // number of real roots of it below the isolating interval tells the real
  // conjugates apart. Both are properties of the value alone.
  uint64_t rootIndex = 0;
  if (!is_rational(a))
  {
    rootIndex = SturmSequence(get_defining_polynomial(a))
                    .countRootsAtMost(Rational(get_lower_bound(a)));
  }
  uint64_t h = 0xcbf29ce484222325ULL;
  h = (h ^ tovra_qqbar_hash(a.get_internal())) * 0x100000001b3ULL;
  h = (h ^ rootIndex) * 0x100000001b3ULL;
  return h;
}

std::ostream& operator<<(std::ostream& os, const AlgebraicNumber& a)
{
  const DyadicInterval& i = a.getIsolatingInterval();
  if (i.isPoint())
  {
    return os << i.lower();
  }
  return os << "<" << get_defining_polynomial(a) << ", " << i << ">";
}

}  // namespace tovra::internal::poly
