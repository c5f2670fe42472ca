#include "util/poly/sturm_sequence.h"

#include "util/fatal_stream.h"
#include "util/poly/flint_access.h"

namespace tovra::internal::poly {

namespace {

/** Counts the sign changes in a list of signs, zeros skipped. */
class SignChangeCounter
{
 public:
  void add(int sign)
  {
    if (sign == 0)
    {
      return;
    }
    if (d_last != 0 && sign != d_last)
    {
      ++d_changes;
    }
    d_last = sign;
  }
  size_t changes() const { return d_changes; }

 private:
  int d_last = 0;
  size_t d_changes = 0;
};

int signAt(const fmpz_poly_struct* p, const Rational& x)
{
  Rational value;
  fmpz_poly_evaluate_fmpq(raw(value), p, raw(x));
  return sgn(value);
}

}  // namespace

SturmSequence::SturmSequence(const UPolynomial& p)
{
  AlwaysAssert(!is_zero(p)) << "the Sturm sequence of the zero polynomial";
  d_sequence.push_back(p);
  UPolynomial derivative;
  fmpz_poly_derivative(raw(derivative), raw(p));
  if (is_zero(derivative))
  {
    return;
  }
  d_sequence.push_back(std::move(derivative));
  // Pseudo-remainders: lc(b)^d * a = q * b + r, so rem(a, b) has the sign
  // of r times sgn(lc(b))^d. Only signs matter, so each entry is divided by
  // its (positive) content to keep the coefficients small.
  Integer content;
  for (;;)
  {
    const UPolynomial& a = d_sequence[d_sequence.size() - 2];
    const UPolynomial& b = d_sequence.back();
    UPolynomial r;
    ulong d = 0;
    fmpz_poly_pseudo_rem(raw(r), &d, raw(a), raw(b));
    if (is_zero(r))
    {
      break;
    }
    const fmpz* lead = fmpz_poly_lead(raw(b));
    if (fmpz_sgn(lead) > 0 || d % 2 == 0)
    {
      fmpz_poly_neg(raw(r), raw(r));
    }
    fmpz_poly_content(raw(content), raw(r));
    fmpz_poly_scalar_divexact_fmpz(raw(r), raw(r), raw(content));
    d_sequence.push_back(std::move(r));
  }
}

size_t SturmSequence::variations(const Rational& x) const
{
  SignChangeCounter counter;
  for (const UPolynomial& p : d_sequence)
  {
    counter.add(signAt(raw(p), x));
  }
  return counter.changes();
}

size_t SturmSequence::variationsAtMinusInfinity() const
{
  SignChangeCounter counter;
  for (const UPolynomial& p : d_sequence)
  {
    int sign = fmpz_sgn(fmpz_poly_lead(raw(p)));
    counter.add(fmpz_poly_degree(raw(p)) % 2 == 0 ? sign : -sign);
  }
  return counter.changes();
}

size_t SturmSequence::countRoots(const Rational& lower,
                                 const Rational& upper) const
{
  if (lower >= upper)
  {
    return 0;
  }
  // V(a) - V(b) counts the roots in (a, b] for a square-free polynomial.
  size_t count = variations(lower) - variations(upper);
  if (signAt(raw(d_sequence.front()), upper) == 0)
  {
    --count;
  }
  return count;
}

size_t SturmSequence::countRootsAtMost(const Rational& x) const
{
  return variationsAtMinusInfinity() - variations(x);
}

}  // namespace tovra::internal::poly
