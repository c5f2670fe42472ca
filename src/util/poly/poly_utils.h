// Conversions between the system's numbers and those of the polynomial
// layer, interval refinement around one root, and degree statistics of
// polynomials for the variable orderings of nonlinear arithmetic.
#ifndef TOVRA__UTIL__POLY__POLY_UTILS_H
#define TOVRA__UTIL__POLY__POLY_UTILS_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <vector>

#include "util/integer.h"
#include "util/poly/algebraic_number.h"
#include "util/poly/context.h"
#include "util/poly/dyadic_rational.h"
#include "util/poly/integer.h"
#include "util/poly/polynomial.h"
#include "util/poly/rational.h"
#include "util/poly/upolynomial.h"
#include "util/poly/value.h"
#include "util/poly/variable.h"
#include "util/rational.h"

namespace tovra::internal {

class RealAlgebraicNumber;

namespace poly_utils {

Integer toInteger(const poly::Integer& i);
Rational toRational(const poly::Integer& i);
Rational toRational(const poly::Rational& r);
/** The canonical fraction of n / 2^k. */
Rational toRational(const poly::DyadicRational& dr);
poly::Integer toInteger(const Integer& i);
std::vector<poly::Integer> toInteger(const std::vector<Integer>& vi);
poly::Rational toRational(const Rational& r);

/**
 * The upper end of an algebraic number's isolating interval; a dyadic
 * rational, integer or rational itself; 0 for the infinities and none.
 */
Rational toRationalAbove(const poly::Value& v);
/** The same with the lower end of the isolating interval. */
Rational toRationalBelow(const poly::Value& v);

/** Present exactly when the denominator is a power of two. */
std::optional<poly::DyadicRational> toDyadicRational(const Rational& r);
std::optional<poly::DyadicRational> toDyadicRational(const poly::Rational& r);

/**
 * One halving step from r = n/d towards target: (2n+1)/(2d) below it,
 * (2n-1)/(2d) above it, r itself on it.
 */
poly::Rational approximateToDyadic(const poly::Rational& r,
                                   const poly::Rational& target);

/**
 * The root of p strictly between lower and upper, where p must have
 * exactly one real root and none at either bound. Dyadic bounds are used
 * as they are; others are approached by halving steps from the integers
 * around them until they isolate the root. Bounds that hold no root or
 * several throw an IllegalArgumentException, as does a refinement that
 * does not settle within a step bound that the sizes of p and the bounds
 * give.
 */
poly::AlgebraicNumber toPolyRanWithRefinement(poly::UPolynomial&& p,
                                              const Rational& lower,
                                              const Rational& upper);
/** The same, as a number that is not held as a rational. */
RealAlgebraicNumber toRanWithRefinement(poly::UPolynomial&& p,
                                        const Rational& lower,
                                        const Rational& upper);

/** The largest sum of exponents over p's terms; 0 when it has none. */
size_t totalDegree(const poly::Polynomial& p);

/**
 * Degree statistics of one variable, or of all variables (the totals,
 * selected by the null variable), over a set of polynomials.
 */
struct VariableInformation
{
  /** Used only to print the variable's name; a pointer keeps the record
   * assignable, so that lists of them can be sorted. */
  const poly::Context* context = nullptr;
  poly::Variable variable;
  uint64_t maxDegree = 0;
  uint64_t maxLcDegree = 0;
  uint64_t maxTermTotalDegree = 0;
  uint64_t sumTermDegree = 0;
  uint64_t sumPolyDegree = 0;
  uint64_t numPolys = 0;
  uint64_t numTerms = 0;
};

/** Adds the statistics of one polynomial to info. */
void getVariableInformation(VariableInformation& info,
                            const poly::Polynomial& p);

/** The statistics on one line, without a line break. */
std::ostream& operator<<(std::ostream& os, const VariableInformation& vi);

}  // namespace poly_utils
}  // namespace tovra::internal

#endif
