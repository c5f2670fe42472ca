// Exact real algebraic numbers: calcium's canonical form (minimal
// polynomial and a complex enclosure) for arithmetic, comparison and
// hashing, together with an open dyadic interval that isolates the number
// among the real roots of its minimal polynomial (a point when the number is
// a dyadic rational).
#ifndef TOVRA__UTIL__POLY__ALGEBRAIC_NUMBER_H
#define TOVRA__UTIL__POLY__ALGEBRAIC_NUMBER_H

#include <cstdint>
#include <iosfwd>

#include "util/poly/dyadic_interval.h"
#include "util/poly/dyadic_rational.h"
#include "util/poly/ordering.h"
#include "util/poly/rational.h"
#include "util/poly/upolynomial.h"

struct TovraQqbar;

namespace tovra::internal::poly {

class AlgebraicNumber
{
 public:
  /** Zero. */
  AlgebraicNumber() : d_value(nullptr) {}
  explicit AlgebraicNumber(const DyadicRational& value);
  /**
   * The root of p in the interval: a point that p vanishes at, or an open
   * interval that holds exactly one distinct real root of p. Any other
   * interval throws an IllegalArgumentException. The interval is kept as
   * the isolating interval unless the root is a dyadic rational.
   */
  AlgebraicNumber(const UPolynomial& p, const DyadicInterval& interval);
  AlgebraicNumber(const AlgebraicNumber& other);
  AlgebraicNumber(AlgebraicNumber&& other) noexcept;
  AlgebraicNumber& operator=(const AlgebraicNumber& other);
  AlgebraicNumber& operator=(AlgebraicNumber&& other) noexcept;
  ~AlgebraicNumber();

  const DyadicInterval& getIsolatingInterval() const { return d_interval; }
  /** The calcium number, for this layer's sources. */
  const TovraQqbar* get_internal() const;

  /** Takes ownership of a calcium number and isolates it coarsely. */
  static AlgebraicNumber fromInternal(TovraQqbar* value);

 private:
  /** Null stands for zero, so that default and moved-from numbers are free. */
  TovraQqbar* d_value;
  DyadicInterval d_interval;
};

AlgebraicNumber operator+(const AlgebraicNumber& a, const AlgebraicNumber& b);
AlgebraicNumber operator-(const AlgebraicNumber& a, const AlgebraicNumber& b);
AlgebraicNumber operator*(const AlgebraicNumber& a, const AlgebraicNumber& b);
/** A zero divisor throws std::domain_error. */
AlgebraicNumber operator/(const AlgebraicNumber& a, const AlgebraicNumber& b);
AlgebraicNumber operator-(const AlgebraicNumber& a);
/** 1 / a; zero throws std::domain_error. */
AlgebraicNumber inverse(const AlgebraicNumber& a);

/** Negative, zero or positive; ordering.h gives the operators. */
int compare(const AlgebraicNumber& a, const AlgebraicNumber& b);
int compare(const AlgebraicNumber& a, const Rational& b);

int sgn(const AlgebraicNumber& a);
bool is_zero(const AlgebraicNumber& a);
bool is_one(const AlgebraicNumber& a);
bool is_rational(const AlgebraicNumber& a);
bool is_integer(const AlgebraicNumber& a);
/** The exact value of a rational a; otherwise an IllegalArgumentException. */
Rational get_rational(const AlgebraicNumber& a);
/** Exact for a rational a, else the midpoint of the isolating interval. */
Rational to_rational_approximation(const AlgebraicNumber& a);
/** The minimal polynomial: primitive, with a positive leading coefficient. */
UPolynomial get_defining_polynomial(const AlgebraicNumber& a);
const DyadicRational& get_lower_bound(const AlgebraicNumber& a);
const DyadicRational& get_upper_bound(const AlgebraicNumber& a);
/** Equal numbers hash alike, however they were made. */
uint64_t hash(const AlgebraicNumber& a);

/** A dyadic value as itself, others as "<minimal polynomial, (l, u)>". */
std::ostream& operator<<(std::ostream& os, const AlgebraicNumber& a);

}  // namespace tovra::internal::poly

#endif
