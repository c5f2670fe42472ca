// The Sturm sequence of a square-free polynomial, which counts its real
// roots in an interval exactly.
#ifndef TOVRA__UTIL__POLY__STURM_SEQUENCE_H
#define TOVRA__UTIL__POLY__STURM_SEQUENCE_H

#include <cstddef>
#include <vector>

#include "util/poly/rational.h"
#include "util/poly/upolynomial.h"

namespace tovra::internal::poly {

class SturmSequence
{
 public:
  /** p must be square-free and not zero. */
  explicit SturmSequence(const UPolynomial& p);

  /** The number of roots in the open interval (lower, upper). */
  size_t countRoots(const Rational& lower, const Rational& upper) const;
  /** The number of roots at most x. */
  size_t countRootsAtMost(const Rational& x) const;

 private:
  /** Sign changes of the sequence at x, zeros skipped. */
  size_t variations(const Rational& x) const;
  /** Sign changes of the sequence below all roots. */
  size_t variationsAtMinusInfinity() const;

  /** p, p', then the negated remainders, each scaled by a positive number. */
  std::vector<UPolynomial> d_sequence;
};

}  // namespace tovra::internal::poly

#endif
