#include "util/poly/poly_utils.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "util/exception.h"
#include "util/poly/dyadic_interval.h"
#include "util/poly/rational_interval.h"
#include "util/real_algebraic_number.h"

namespace tovra::internal::poly_utils {

Integer toInteger(const poly::Integer& i)
{
  mpz_t value;
  mpz_init(value);
  i.toMpz(value);
  Integer result(value);
  mpz_clear(value);
  return result;
}

Rational toRational(const poly::Integer& i) { return Rational(toInteger(i)); }

Rational toRational(const poly::Rational& r)
{
  return Rational(toInteger(poly::numerator(r)),
                  toInteger(poly::denominator(r)));
}

Rational toRational(const poly::DyadicRational& dr)
{
  return toRational(poly::Rational(dr));
}

poly::Integer toInteger(const Integer& i)
{
  return poly::Integer::fromMpz(i.getMpz());
}

std::vector<poly::Integer> toInteger(const std::vector<Integer>& vi)
{
  std::vector<poly::Integer> result;
  result.reserve(vi.size());
  for (const Integer& i : vi)
  {
    result.push_back(toInteger(i));
  }
  return result;
}

poly::Rational toRational(const Rational& r)
{
  return poly::Rational(toInteger(r.getNumerator()),
                        toInteger(r.getDenominator()));
}

namespace {

/** An end of an algebraic number's isolating interval, or the number. */
Rational toRationalAt(const poly::Value& v, bool upper)
{
  switch (v.getKind())
  {
    case poly::Value::Kind::ALGEBRAIC_NUMBER:
    {
      const poly::AlgebraicNumber& a = poly::as_algebraic_number(v);
      return toRational(upper ? poly::get_upper_bound(a)
                              : poly::get_lower_bound(a));
    }
    case poly::Value::Kind::DYADIC_RATIONAL:
    case poly::Value::Kind::INTEGER:
    case poly::Value::Kind::RATIONAL: return toRational(poly::get_rational(v));
    default: return Rational(0);
  }
}

}  // namespace

Rational toRationalAbove(const poly::Value& v) { return toRationalAt(v, true); }

Rational toRationalBelow(const poly::Value& v)
{
  return toRationalAt(v, false);
}

std::optional<poly::DyadicRational> toDyadicRational(const Rational& r)
{
  Integer den = r.getDenominator();
  if (den.isOne())
  {
    return poly::DyadicRational(toInteger(r.getNumerator()));
  }
  uint64_t pow2 = den.isPow2();
  if (pow2 == 0)
  {
    return std::nullopt;
  }
  return poly::DyadicRational(toInteger(r.getNumerator()), pow2 - 1);
}

std::optional<poly::DyadicRational> toDyadicRational(const poly::Rational& r)
{
  return poly::DyadicRational::fromRational(r);
}

poly::Rational approximateToDyadic(const poly::Rational& r,
                                   const poly::Rational& target)
{
  poly::Integer n = poly::numerator(r) * poly::Integer(2);
  poly::Integer d = poly::denominator(r) * poly::Integer(2);
  int order = poly::compare(r, target);
  if (order < 0)
  {
    n += poly::Integer(1);
  }
  else if (order > 0)
  {
    n -= poly::Integer(1);
  }
  return poly::Rational(n, d);
}

namespace {

[[noreturn]] void throwNotIsolating(const poly::UPolynomial& p,
                                    const Rational& lower,
                                    const Rational& upper)
{
  std::stringstream ss;
  ss << "the bounds " << lower << " and " << upper
     << " do not isolate one real root of " << p;
  throw IllegalArgumentException("the bounds isolate one root of p",
                                 "p",
                                 "toPolyRanWithRefinement",
                                 ss.str());
}

/**
 * More halving steps than bounds of these sizes can need: a root r of p
 * other than the isolated one and a rational bound b = n/d, p(b) nonzero,
 * lie at least 1 / (d^deg * max|p'| near b) apart, whose bits are below
 * deg * (2 * bits(b) + 1) + 2 * bits(deg + 1) + the coefficient bits.
 */
uint64_t refinementStepBound(const poly::UPolynomial& p,
                             const Rational& lower,
                             const Rational& upper)
{
  uint64_t coefficientBits = 0;
  for (const poly::Integer& c : poly::coefficients(p))
  {
    coefficientBits = std::max(coefficientBits, poly::bit_size(c));
  }
  uint64_t boundBits = std::max(poly::bit_size(toRational(lower)),
                                poly::bit_size(toRational(upper)));
  uint64_t degree = poly::degree(p);
  return 64 + coefficientBits + (degree + 1) * (2 * boundBits + 3);
}

}  // namespace

poly::AlgebraicNumber toPolyRanWithRefinement(poly::UPolynomial&& p,
                                              const Rational& lower,
                                              const Rational& upper)
{
  std::optional<poly::DyadicRational> dl = toDyadicRational(lower);
  std::optional<poly::DyadicRational> du = toDyadicRational(upper);
  if (dl && du)
  {
    return poly::AlgebraicNumber(p, poly::DyadicInterval(*dl, *du));
  }
  poly::Rational lo = toRational(lower);
  poly::Rational hi = toRational(upper);
  if (poly::is_zero(p)
      || poly::count_real_roots(p, poly::RationalInterval(lo, hi)) != 1)
  {
    throwNotIsolating(p, lower, upper);
  }
  poly::Rational l(toInteger(lower.floor()));
  poly::Rational u(toInteger(upper.ceiling()));
  uint64_t bound = refinementStepBound(p, lower, upper);
  for (uint64_t steps = 0;
       poly::count_real_roots(p, poly::RationalInterval(l, u)) != 1;
       ++steps)
  {
    if (steps == bound)
    {
      throwNotIsolating(p, lower, upper);
    }
    l = approximateToDyadic(l, lo);
    u = approximateToDyadic(u, hi);
  }
  return poly::AlgebraicNumber(
      p, poly::DyadicInterval(*toDyadicRational(l), *toDyadicRational(u)));
}

RealAlgebraicNumber toRanWithRefinement(poly::UPolynomial&& p,
                                        const Rational& lower,
                                        const Rational& upper)
{
  return RealAlgebraicNumber(
      toPolyRanWithRefinement(std::move(p), lower, upper));
}

size_t totalDegree(const poly::Polynomial& p)
{
  size_t result = 0;
  for (const poly::Monomial& m : p.getMonomials())
  {
    result = std::max<size_t>(result, m.getTotalDegree());
  }
  return result;
}

void getVariableInformation(VariableInformation& info,
                            const poly::Polynomial& p)
{
  uint64_t maxDegree = info.maxDegree;
  uint64_t numTerms = info.numTerms;
  info.maxDegree = 0;
  info.numTerms = 0;
  uint64_t lc = 0;
  for (const poly::Monomial& m : p.getMonomials())
  {
    uint64_t total = 0;
    uint64_t own = 0;
    for (const poly::VariablePower& vp : m.getPowers())
    {
      total += vp.exponent;
      if (vp.variable == info.variable)
      {
        own = vp.exponent;
        info.maxDegree = std::max<uint64_t>(info.maxDegree, own);
        info.sumTermDegree += own;
      }
    }
    if (info.variable.isNull())
    {
      info.numTerms += 1;
      info.maxDegree = std::max(info.maxDegree, total);
      info.sumTermDegree += total;
    }
    else if (own > 0)
    {
      info.numTerms += 1;
      lc = total - own;
      info.maxTermTotalDegree = std::max(info.maxTermTotalDegree, total);
    }
  }
  info.maxLcDegree = std::max(info.maxLcDegree, lc);
  if (info.numTerms > 0)
  {
    info.numPolys += 1;
  }
  info.sumPolyDegree += info.maxDegree;
  info.maxDegree = std::max(maxDegree, info.maxDegree);
  info.numTerms = numTerms + info.numTerms;
}

std::ostream& operator<<(std::ostream& os, const VariableInformation& vi)
{
  if (vi.variable.isNull())
  {
    os << "Totals: max deg " << vi.maxDegree;
  }
  else
  {
    os << "Info for ";
    if (vi.context != nullptr)
    {
      os << vi.context->getVariableName(vi.variable);
    }
    else
    {
      os << vi.variable;
    }
    os << ": max deg " << vi.maxDegree << ", max lc deg: " << vi.maxLcDegree
       << ", max term tdeg: " << vi.maxTermTotalDegree;
  }
  return os << ", sum term deg " << vi.sumTermDegree << ", sum poly deg "
            << vi.sumPolyDegree << ", num polys " << vi.numPolys
            << ", num terms " << vi.numTerms;
}

}  // namespace tovra::internal::poly_utils
