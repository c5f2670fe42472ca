// Exact real algebraic numbers: the model values of nonlinear arithmetic
// and the payload of real-algebraic-number constants. Rationals take a fast
// path; the algebraic machinery of the polynomial layer is used only when an
// operand is not held as a rational.
#ifndef TOVRA__UTIL__REAL_ALGEBRAIC_NUMBER_H
#define TOVRA__UTIL__REAL_ALGEBRAIC_NUMBER_H

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "util/integer.h"
#include "util/poly/algebraic_number.h"
#include "util/rational.h"

namespace tovra::internal {

class RealAlgebraicNumber
{
 public:
  /** The rational 0. */
  RealAlgebraicNumber();
  RealAlgebraicNumber(const Integer& i);
  RealAlgebraicNumber(const Rational& r);
  RealAlgebraicNumber(poly::AlgebraicNumber&& an);
  /**
   * The root of the polynomial (coefficients constant term first) in the
   * open interval (lower, upper). Unlike the other constructors from a
   * polynomial, the bounds are used as given, without refinement; an
   * interval that does not isolate one root throws an
   * IllegalArgumentException.
   */
  RealAlgebraicNumber(const std::vector<int32_t>& coefficients,
                      int32_t lower,
                      int32_t upper);
  /** The root between the bounds, isolated by refining them. */
  RealAlgebraicNumber(const std::vector<Integer>& coefficients,
                      const Rational& lower,
                      const Rational& upper);
  /** As above, with the coefficients scaled to integers. */
  RealAlgebraicNumber(const std::vector<Rational>& coefficients,
                      const Rational& lower,
                      const Rational& upper);

  /** Whether the value is d_rationalValue, with no algebraic machinery. */
  bool isHeldAsRational() const { return d_heldAsRational; }
  /** The algebraic value; meaningful only when not held as a rational. */
  const poly::AlgebraicNumber& getValue() const { return d_algebraicValue; }

  bool isRational() const;
  /** Exact when the number is rational, else an approximation. */
  Rational toRational() const;
  /** -1, 0 or 1. */
  int32_t sgn() const;
  bool isZero() const;
  bool isOne() const;
  std::string toString() const;
  /** Equal numbers hash alike, whether held as rationals or not. */
  uint64_t hash() const;

  /** x as an algebraic number of the polynomial layer. */
  static poly::AlgebraicNumber convertToPoly(const RealAlgebraicNumber& x);

  RealAlgebraicNumber operator-() const;
  /** 1 / x; zero throws std::domain_error. */
  RealAlgebraicNumber inverse() const;
  RealAlgebraicNumber& operator+=(const RealAlgebraicNumber& other);
  RealAlgebraicNumber& operator-=(const RealAlgebraicNumber& other);
  RealAlgebraicNumber& operator*=(const RealAlgebraicNumber& other);

 private:
  /** Stores an algebraic result of a mixed operation. */
  void setAlgebraic(poly::AlgebraicNumber&& value);

  bool d_heldAsRational;
  poly::AlgebraicNumber d_algebraicValue;
  Rational d_rationalValue;
};

RealAlgebraicNumber operator+(const RealAlgebraicNumber& a,
                              const RealAlgebraicNumber& b);
RealAlgebraicNumber operator-(const RealAlgebraicNumber& a,
                              const RealAlgebraicNumber& b);
RealAlgebraicNumber operator*(const RealAlgebraicNumber& a,
                              const RealAlgebraicNumber& b);
/** A zero divisor throws std::domain_error. */
RealAlgebraicNumber operator/(const RealAlgebraicNumber& a,
                              const RealAlgebraicNumber& b);

bool operator==(const RealAlgebraicNumber& a, const RealAlgebraicNumber& b);
bool operator!=(const RealAlgebraicNumber& a, const RealAlgebraicNumber& b);
bool operator<(const RealAlgebraicNumber& a, const RealAlgebraicNumber& b);
bool operator<=(const RealAlgebraicNumber& a, const RealAlgebraicNumber& b);
bool operator>(const RealAlgebraicNumber& a, const RealAlgebraicNumber& b);
bool operator>=(const RealAlgebraicNumber& a, const RealAlgebraicNumber& b);

std::ostream& operator<<(std::ostream& os, const RealAlgebraicNumber& r);

struct RealAlgebraicNumberHashFunction
{
  uint64_t operator()(const RealAlgebraicNumber& r) const { return r.hash(); }
};

}  // namespace tovra::internal

template <>
struct std::hash<tovra::internal::RealAlgebraicNumber>
{
  size_t operator()(const tovra::internal::RealAlgebraicNumber& r) const
  {
    return r.hash();
  }
};

#endif
