#include "theory/arith/linear/delta_rational.h"

#include <ostream>
#include <sstream>

namespace tovra::internal {

namespace {

std::string exceptionMessage(const char* op,
                             const DeltaRational& a,
                             const DeltaRational& b)
{
  std::stringstream ss;
  ss << "Operation [" << op << "] between DeltaRational values " << a
     << " and " << b << " is not a DeltaRational.";
  return ss.str();
}

}  // namespace

DeltaRationalException::DeltaRationalException(const char* op,
                                               const DeltaRational& a,
                                               const DeltaRational& b)
    : Exception(exceptionMessage(op, a, b))
{
}

DeltaRational DeltaRational::operator*(const DeltaRational& b) const
{
  bool aHas = hasDeltaPart();
  bool bHas = b.hasDeltaPart();
  if (aHas && bHas)
  {
    throw DeltaRationalException("operator*", *this, b);
  }
  return aHas ? *this * b.d_c : b * d_c;
}

DeltaRational DeltaRational::operator/(const DeltaRational& b) const
{
  if (b.hasDeltaPart())
  {
    throw DeltaRationalException("operator/", *this, b);
  }
  return *this / b.d_c;
}

Integer DeltaRational::floor() const
{
  if (!d_c.isIntegral())
  {
    return d_c.floor();
  }
  Integer c = d_c.getNumerator();
  return d_k.sgn() < 0 ? c - Integer(1) : c;
}

Integer DeltaRational::ceiling() const
{
  if (!d_c.isIntegral())
  {
    return d_c.ceiling();
  }
  Integer c = d_c.getNumerator();
  return d_k.sgn() > 0 ? c + Integer(1) : c;
}

Integer DeltaRational::euclidianDivideQuotient(const DeltaRational& b) const
{
  if (!isIntegral() || !b.isIntegral())
  {
    throw DeltaRationalException("euclidianDivideQuotient", *this, b);
  }
  return d_c.getNumerator().euclidianDivideQuotient(b.d_c.getNumerator());
}

Integer DeltaRational::euclidianDivideRemainder(const DeltaRational& b) const
{
  if (!isIntegral() || !b.isIntegral())
  {
    throw DeltaRationalException("euclidianDivideRemainder", *this, b);
  }
  return d_c.getNumerator().euclidianDivideRemainder(b.d_c.getNumerator());
}

void DeltaRational::seperatingDelta(Rational& res,
                                    const DeltaRational& a,
                                    const DeltaRational& b)
{
  int32_t c = a.cmp(b);
  if (c == 0)
  {
    return;
  }
  const DeltaRational& lo = c < 0 ? a : b;
  const DeltaRational& hi = c < 0 ? b : a;
  if (lo.d_c == hi.d_c || lo.d_k == hi.d_k)
  {
    return;
  }
  Rational ratio = (hi.d_c - lo.d_c) / (hi.d_k - lo.d_k).abs();
  if (ratio < res)
  {
    res = ratio;
  }
}

std::string DeltaRational::toString() const
{
  return "(" + d_c.toString() + "," + d_k.toString() + ")";
}

std::ostream& operator<<(std::ostream& os, const DeltaRational& d)
{
  return os << "(" << d.getRealPart() << "," << d.getDeltaPart() << ")";
}

}  // namespace tovra::internal
