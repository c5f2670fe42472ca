#include "util/floating_point.h"

#include <ostream>
#include <sstream>

#include "util/floating_point_literal.h"
#include "util/integer.h"

namespace tovra::internal {

uint32_t FloatingPoint::getUnpackedExponentWidth(const FloatingPointSize& size)
{
  return FloatingPointLiteral::getUnpackedExponentWidth(size);
}

uint32_t FloatingPoint::getUnpackedSignificandWidth(
    const FloatingPointSize& size)
{
  return FloatingPointLiteral::getUnpackedSignificandWidth(size);
}

FloatingPoint::FloatingPoint(uint32_t exponentWidth,
                             uint32_t significandWidth,
                             const BitVector& bv)
    : d_fpl(new FloatingPointLiteral(exponentWidth, significandWidth, bv))
{}

FloatingPoint::FloatingPoint(const FloatingPointSize& size, const BitVector& bv)
    : d_fpl(new FloatingPointLiteral(size, bv))
{}

FloatingPoint::FloatingPoint(const FloatingPointSize& size,
                             RoundingMode rm,
                             const BitVector& bv,
                             bool signedBV)
    : d_fpl(new FloatingPointLiteral(size, rm, bv, signedBV))
{}

FloatingPoint::FloatingPoint(const FloatingPointSize& size,
                             RoundingMode rm,
                             const Rational& r)
    : d_fpl(new FloatingPointLiteral(size, rm, r))
{}

FloatingPoint::FloatingPoint(FloatingPointLiteral* fpl) : d_fpl(fpl) {}

FloatingPoint::FloatingPoint(const FloatingPoint& fp)
    : d_fpl(new FloatingPointLiteral(*fp.d_fpl))
{}

FloatingPoint& FloatingPoint::operator=(const FloatingPoint& fp)
{
  if (this != &fp)
  {
    d_fpl.reset(new FloatingPointLiteral(*fp.d_fpl));
  }
  return *this;
}

FloatingPoint::~FloatingPoint() {}

namespace {

FloatingPoint fromLiteral(const FloatingPointLiteral& fpl)
{
  return FloatingPoint(new FloatingPointLiteral(fpl));
}

/** The value of an IEEE encoding given as its three fields. */
FloatingPoint fromFields(const FloatingPointSize& size,
                         bool sign,
                         const BitVector& exp,
                         const BitVector& sig)
{
  return FloatingPoint(size,
                       BitVector(1, sign ? 1u : 0u).concat(exp).concat(sig));
}

}  // namespace

FloatingPoint FloatingPoint::makeNaN(const FloatingPointSize& size)
{
  return FloatingPoint(
      new FloatingPointLiteral(size, FloatingPointLiteral::SPECIAL_NAN));
}

FloatingPoint FloatingPoint::makeInf(const FloatingPointSize& size, bool sign)
{
  return FloatingPoint(
      new FloatingPointLiteral(size, FloatingPointLiteral::SPECIAL_INF, sign));
}

FloatingPoint FloatingPoint::makeZero(const FloatingPointSize& size, bool sign)
{
  return FloatingPoint(
      new FloatingPointLiteral(size, FloatingPointLiteral::SPECIAL_ZERO, sign));
}

FloatingPoint FloatingPoint::makeMinSubnormal(const FloatingPointSize& size,
                                              bool sign)
{
  return fromFields(size,
                    sign,
                    BitVector::mkZero(size.packedExponentWidth()),
                    BitVector::mkOne(size.packedSignificandWidth()));
}

FloatingPoint FloatingPoint::makeMaxSubnormal(const FloatingPointSize& size,
                                              bool sign)
{
  return fromFields(size,
                    sign,
                    BitVector::mkZero(size.packedExponentWidth()),
                    BitVector::mkOnes(size.packedSignificandWidth()));
}

FloatingPoint FloatingPoint::makeMinNormal(const FloatingPointSize& size,
                                           bool sign)
{
  return fromFields(size,
                    sign,
                    BitVector::mkOne(size.packedExponentWidth()),
                    BitVector::mkZero(size.packedSignificandWidth()));
}

FloatingPoint FloatingPoint::makeMaxNormal(const FloatingPointSize& size,
                                           bool sign)
{
  uint32_t e = size.packedExponentWidth();
  return fromFields(size,
                    sign,
                    BitVector::mkOnes(e) - BitVector::mkOne(e),
                    BitVector::mkOnes(size.packedSignificandWidth()));
}

const FloatingPointSize& FloatingPoint::getSize() const
{
  return d_fpl->getSize();
}

BitVector FloatingPoint::pack() const
{
  return d_fpl->pack();
}

void FloatingPoint::getIEEEBitvectors(BitVector& sign,
                                      BitVector& exp,
                                      BitVector& sig) const
{
  uint32_t e = getSize().packedExponentWidth();
  uint32_t s = getSize().significandWidth();
  BitVector packed = pack();
  sign = packed.extract(e + s - 1, e + s - 1);
  exp = packed.extract(e + s - 2, s - 1);
  sig = packed.extract(s - 2, 0);
}

std::string FloatingPoint::toString(bool printAsIndexed) const
{
  BitVector fields[3];
  getIEEEBitvectors(fields[0], fields[1], fields[2]);
  std::stringstream ss;
  ss << "(fp";
  for (const BitVector& field : fields)
  {
    if (printAsIndexed)
    {
      ss << " (_ bv" << field.getValue() << " " << field.getSize() << ")";
    }
    else
    {
      ss << " #b" << field.toString(2);
    }
  }
  ss << ")";
  return ss.str();
}

FloatingPoint FloatingPoint::absolute() const
{
  return fromLiteral(d_fpl->absolute());
}

FloatingPoint FloatingPoint::negate() const
{
  return fromLiteral(d_fpl->negate());
}

FloatingPoint FloatingPoint::add(RoundingMode rm,
                                 const FloatingPoint& arg) const
{
  return fromLiteral(d_fpl->add(rm, *arg.d_fpl));
}

FloatingPoint FloatingPoint::sub(RoundingMode rm,
                                 const FloatingPoint& arg) const
{
  return fromLiteral(d_fpl->sub(rm, *arg.d_fpl));
}

FloatingPoint FloatingPoint::mult(RoundingMode rm,
                                  const FloatingPoint& arg) const
{
  return fromLiteral(d_fpl->mult(rm, *arg.d_fpl));
}

FloatingPoint FloatingPoint::div(RoundingMode rm,
                                 const FloatingPoint& arg) const
{
  return fromLiteral(d_fpl->div(rm, *arg.d_fpl));
}

FloatingPoint FloatingPoint::fma(RoundingMode rm,
                                 const FloatingPoint& arg1,
                                 const FloatingPoint& arg2) const
{
  return fromLiteral(d_fpl->fma(rm, *arg1.d_fpl, *arg2.d_fpl));
}

FloatingPoint FloatingPoint::sqrt(RoundingMode rm) const
{
  return fromLiteral(d_fpl->sqrt(rm));
}

FloatingPoint FloatingPoint::rti(RoundingMode rm) const
{
  return fromLiteral(d_fpl->rti(rm));
}

FloatingPoint FloatingPoint::rem(const FloatingPoint& arg) const
{
  return fromLiteral(d_fpl->rem(*arg.d_fpl));
}

FloatingPoint FloatingPoint::maxTotal(const FloatingPoint& arg,
                                      bool zeroCaseLeft) const
{
  return fromLiteral(d_fpl->maxTotal(*arg.d_fpl, zeroCaseLeft));
}

FloatingPoint FloatingPoint::minTotal(const FloatingPoint& arg,
                                      bool zeroCaseLeft) const
{
  return fromLiteral(d_fpl->minTotal(*arg.d_fpl, zeroCaseLeft));
}

std::pair<FloatingPoint, bool> FloatingPoint::max(
    const FloatingPoint& arg) const
{
  FloatingPoint tmp = maxTotal(arg, true);
  bool defined = tmp == maxTotal(arg, false);
  return {tmp, defined};
}

std::pair<FloatingPoint, bool> FloatingPoint::min(
    const FloatingPoint& arg) const
{
  FloatingPoint tmp = minTotal(arg, true);
  bool defined = tmp == minTotal(arg, false);
  return {tmp, defined};
}

bool FloatingPoint::operator==(const FloatingPoint& fp) const
{
  return *d_fpl == *fp.d_fpl;
}

bool FloatingPoint::operator<=(const FloatingPoint& arg) const
{
  return *d_fpl <= *arg.d_fpl;
}

bool FloatingPoint::operator<(const FloatingPoint& arg) const
{
  return *d_fpl < *arg.d_fpl;
}

bool FloatingPoint::isNormal() const
{
  return d_fpl->isNormal();
}

bool FloatingPoint::isSubnormal() const
{
  return d_fpl->isSubnormal();
}

bool FloatingPoint::isZero() const
{
  return d_fpl->isZero();
}

bool FloatingPoint::isInfinite() const
{
  return d_fpl->isInfinite();
}

bool FloatingPoint::isNaN() const
{
  return d_fpl->isNaN();
}

bool FloatingPoint::isNegative() const
{
  return d_fpl->isNegative();
}

bool FloatingPoint::isPositive() const
{
  return d_fpl->isPositive();
}

bool FloatingPoint::getSign() const
{
  return d_fpl->getSign();
}

BitVector FloatingPoint::getExponent() const
{
  return d_fpl->getExponent();
}

BitVector FloatingPoint::getSignificand() const
{
  return d_fpl->getSignificand();
}

FloatingPoint FloatingPoint::convert(const FloatingPointSize& target,
                                     RoundingMode rm) const
{
  return fromLiteral(d_fpl->convert(target, rm));
}

BitVector FloatingPoint::convertToBVTotal(uint32_t bvWidth,
                                          RoundingMode rm,
                                          bool signedBV,
                                          const BitVector& undefValue) const
{
  return signedBV ? d_fpl->convertToSBVTotal(bvWidth, rm, undefValue)
                  : d_fpl->convertToUBVTotal(bvWidth, rm, undefValue);
}

std::pair<BitVector, bool> FloatingPoint::convertToBV(uint32_t bvWidth,
                                                      RoundingMode rm,
                                                      bool signedBV) const
{
  // Where the conversion is undefined the result is the fallback, so two
  // different fallbacks tell the cases apart.
  BitVector tmp =
      convertToBVTotal(bvWidth, rm, signedBV, BitVector::mkZero(bvWidth));
  bool defined =
      tmp == convertToBVTotal(bvWidth, rm, signedBV, BitVector::mkOne(bvWidth));
  return {tmp, defined};
}

std::pair<Rational, bool> FloatingPoint::convertToRational() const
{
  if (isNaN() || isInfinite())
  {
    return {Rational(0), false};
  }
  if (isZero())
  {
    return {Rational(0), true};
  }
  // The value is (-1)^sign * g * 2^(x - (s - 1)), the significand g having
  // its leading bit at position s - 1.
  Integer x = getExponent().toSignedInteger();
  Integer g = getSignificand().getValue();
  Integer shift = x - Integer(getSize().significandWidth() - 1);
  Rational value =
      shift.strictlyNegative()
          ? Rational(g, Integer(1).multiplyByPow2((-shift).getUnsignedInt()))
          : Rational(g.multiplyByPow2(shift.getUnsignedInt()));
  return {isNegative() ? -value : value, true};
}

Rational FloatingPoint::convertToRationalTotal(const Rational& undefValue) const
{
  std::pair<Rational, bool> p = convertToRational();
  return p.second ? p.first : undefValue;
}

uint64_t FloatingPointHashFunction::operator()(const FloatingPoint& fp) const
{
  return fp.pack().hash() ^ FloatingPointSizeHashFunction()(fp.getSize());
}

std::ostream& operator<<(std::ostream& os, const FloatingPoint& fp)
{
  return os << fp.toString(false);
}

}  // namespace tovra::internal
