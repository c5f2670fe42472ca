// Values with an infinitesimal part: c + k*delta for a symbolic positive
// delta below every positive rational. Strict bounds become non-strict ones
// moved by delta (x < c is x <= c - delta), so the simplex procedures never
// need to fix delta; a model chooses a concrete value for it afterwards.
#ifndef TOVRA__THEORY__ARITH__LINEAR__DELTA_RATIONAL_H
#define TOVRA__THEORY__ARITH__LINEAR__DELTA_RATIONAL_H

#include <iosfwd>
#include <string>

#include "util/exception.h"
#include "util/integer.h"
#include "util/rational.h"

namespace tovra::internal {

class DeltaRational;

/** An operation whose result is not of the form c + k*delta. */
class DeltaRationalException : public Exception
{
 public:
  DeltaRationalException(const char* op,
                         const DeltaRational& a,
                         const DeltaRational& b);
};

class DeltaRational
{
 public:
  DeltaRational() = default;
  DeltaRational(const Rational& c) : d_c(c) {}
  DeltaRational(const Rational& c, const Rational& k) : d_c(c), d_k(k) {}

  const Rational& getRealPart() const { return d_c; }
  const Rational& getDeltaPart() const { return d_k; }

  /** Lexicographic: the real parts first, then the delta parts. */
  int32_t cmp(const DeltaRational& b) const
  {
    int32_t r = d_c.cmp(b.d_c);
    return r != 0 ? r : d_k.cmp(b.d_k);
  }
  /** The sign of the real part, or of the delta part when that is 0. */
  int32_t sgn() const { return d_c.isZero() ? d_k.sgn() : d_c.sgn(); }
  bool isZero() const { return d_c.isZero() && d_k.isZero(); }
  bool hasDeltaPart() const { return !d_k.isZero(); }
  /** No delta part and an integral real part. */
  bool isIntegral() const { return d_k.isZero() && d_c.isIntegral(); }

  bool operator==(const DeltaRational& b) const
  {
    return d_c == b.d_c && d_k == b.d_k;
  }
  bool operator!=(const DeltaRational& b) const { return !(*this == b); }
  bool operator<(const DeltaRational& b) const { return cmp(b) < 0; }
  bool operator<=(const DeltaRational& b) const { return cmp(b) <= 0; }
  bool operator>(const DeltaRational& b) const { return cmp(b) > 0; }
  bool operator>=(const DeltaRational& b) const { return cmp(b) >= 0; }

  DeltaRational operator-() const { return DeltaRational(-d_c, -d_k); }
  DeltaRational operator+(const DeltaRational& b) const
  {
    return DeltaRational(d_c + b.d_c, d_k + b.d_k);
  }
  DeltaRational operator-(const DeltaRational& b) const
  {
    return DeltaRational(d_c - b.d_c, d_k - b.d_k);
  }
  DeltaRational& operator+=(const DeltaRational& b)
  {
    d_c += b.d_c;
    d_k += b.d_k;
    return *this;
  }
  DeltaRational operator*(const Rational& r) const
  {
    return DeltaRational(d_c * r, d_k * r);
  }
  DeltaRational operator/(const Rational& r) const
  {
    return DeltaRational(d_c / r, d_k / r);
  }
  /** Throws when both operands have a delta part. */
  DeltaRational operator*(const DeltaRational& b) const;
  /** Throws when the divisor has a delta part. */
  DeltaRational operator/(const DeltaRational& b) const;

  /** The floor; an integral c with a negative delta part gives c - 1. */
  Integer floor() const;
  /** The ceiling; an integral c with a positive delta part gives c + 1. */
  Integer ceiling() const;

  /** Euclidean division of two integral values; throws otherwise. */
  Integer euclidianDivideQuotient(const DeltaRational& b) const;
  Integer euclidianDivideRemainder(const DeltaRational& b) const;

  /**
   * Lowers res so that substituting any delta in (0, res] for the symbol
   * keeps a and b in the same order.
   */
  static void seperatingDelta(Rational& res,
                              const DeltaRational& a,
                              const DeltaRational& b);

  /** "(c,k)". */
  std::string toString() const;

 private:
  Rational d_c;
  Rational d_k;
};

std::ostream& operator<<(std::ostream& os, const DeltaRational& d);

}  // namespace tovra::internal

#endif
