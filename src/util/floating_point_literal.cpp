#include "util/floating_point_literal.h"

#include <algorithm>

#include <symfpu/core/add.h>
#include <symfpu/core/classify.h>
#include <symfpu/core/compare.h>
#include <symfpu/core/convert.h>
#include <symfpu/core/divide.h>
#include <symfpu/core/fma.h>
#include <symfpu/core/multiply.h>
#include <symfpu/core/packing.h>
#include <symfpu/core/remainder.h>
#include <symfpu/core/sign.h>
#include <symfpu/core/sqrt.h>

#include "util/integer.h"

namespace tovra::internal {

using symfpuLiteral::sbv;
using symfpuLiteral::traits;
using symfpuLiteral::ubv;

uint32_t FloatingPointLiteral::getUnpackedExponentWidth(
    const FloatingPointSize& size)
{
  // The floating-point theory types the exponent component of a term with
  // this width, so it must be exactly SymFPU's.
  return SymFPUUnpackedFloatLiteral::exponentWidth(size);
}

uint32_t FloatingPointLiteral::getUnpackedSignificandWidth(
    const FloatingPointSize& size)
{
  return SymFPUUnpackedFloatLiteral::significandWidth(size);
}

FloatingPointLiteral::FloatingPointLiteral(uint32_t exponentWidth,
                                           uint32_t significandWidth,
                                           const BitVector& bv)
    : FloatingPointLiteral(FloatingPointSize(exponentWidth, significandWidth),
                           bv)
{}

FloatingPointLiteral::FloatingPointLiteral(const FloatingPointSize& size,
                                           const BitVector& bv)
    : d_size(size), d_unpacked(symfpu::unpack<traits>(size, ubv(bv)))
{}

namespace {

using UnpackedFloat = FloatingPointLiteral::SymFPUUnpackedFloatLiteral;

/**
 * uf, of format `from`, rounded to format `to`.
 *
 * SymFPU's rounder assumes a source with at least two more significand bits
 * than the target (for the guard and sticky bits) and a wider exponent; it
 * reads out of range otherwise, and at equal exponent widths its underflow
 * bound wraps around in formats of significand width 3. Where SymFPU would
 * round, the value first moves, exactly, to a format that meets both.
 */
UnpackedFloat roundToFormat(const FloatingPointSize& from,
                            const FloatingPointSize& to,
                            RoundingMode rm,
                            const UnpackedFloat& uf)
{
  uint32_t toWidth = FloatingPointLiteral::getUnpackedExponentWidth(to);
  uint32_t fromWidth = FloatingPointLiteral::getUnpackedExponentWidth(from);
  bool onlyExtends =
      fromWidth <= toWidth && from.significandWidth() <= to.significandWidth();
  bool roundable = fromWidth > toWidth
                   && from.significandWidth() >= to.significandWidth() + 2;
  if (onlyExtends || roundable)
  {
    return symfpu::convertFloatToFloat<traits>(from, to, rm, uf);
  }
  uint32_t s = std::max(from.significandWidth(), to.significandWidth() + 2);
  uint32_t e = from.exponentWidth();
  while (FloatingPointLiteral::getUnpackedExponentWidth(FloatingPointSize(e, s))
         <= toWidth)
  {
    ++e;
  }
  FloatingPointSize wider(e, s);
  return symfpu::convertFloatToFloat<traits>(
      wider, to, rm, symfpu::convertFloatToFloat<traits>(from, wider, rm, uf));
}

/**
 * The integer bv denotes, rounded to the format: SymFPU converts it to a
 * format that holds every value of its width exactly, which is then
 * rounded once.
 */
UnpackedFloat roundBitVector(const FloatingPointSize& size,
                             RoundingMode rm,
                             const BitVector& bv,
                             bool signedBV)
{
  uint32_t w = std::max(bv.getSize(), 2u);
  FloatingPointSize exact(symfpu::bitsToRepresent(w) + 1, w + 1);
  UnpackedFloat uf =
      signedBV ? symfpu::convertSBVToFloat<traits>(exact, rm, sbv(bv))
               : symfpu::convertUBVToFloat<traits>(exact, rm, ubv(bv));
  return roundToFormat(exact, size, rm, uf);
}

/**
 * The exponent width E of an intermediate format in which 2^x is a normal
 * number: the smallest E (at least 3) with 2 - 2^(E-1) <= x < 2^(E-1).
 */
uint32_t intermediateExponentWidth(int64_t x)
{
  uint32_t k = 2;
  if (x > 0)
  {
    for (int64_t v = 4; v <= x; v *= 2)
    {
      ++k;
    }
  }
  else if (x < 0)
  {
    for (int64_t v = -4; v + 2 > x; v *= 2)
    {
      ++k;
    }
  }
  return k + 1;
}

/**
 * r rounded to the format. The value is rounded once: first r is written
 * exactly, with its s + 1 leading bits and a sticky bit for everything
 * below, in a format wide enough to hold it as a normal number; converting
 * that to the target format is then the correct rounding of r.
 */
UnpackedFloat roundRational(const FloatingPointSize& size,
                            RoundingMode rm,
                            const Rational& r)
{
  if (r.isZero())
  {
    return UnpackedFloat::makeZero(size, false);
  }
  uint32_t s = size.significandWidth();
  Rational a = r.abs();
  const Integer& num = a.getNumerator();
  const Integer& den = a.getDenominator();

  // x with 2^x <= a < 2^(x+1); from the bit lengths it is one of two values.
  int64_t x =
      static_cast<int64_t>(num.length()) - static_cast<int64_t>(den.length());
  bool below = x >= 0 ? num < den.multiplyByPow2(static_cast<uint32_t>(x))
                      : num.multiplyByPow2(static_cast<uint32_t>(-x)) < den;
  if (below)
  {
    --x;
  }

  // The s + 1 leading bits are floor(a * 2^(s - x)), in [2^s, 2^(s+1)).
  int64_t shift = static_cast<int64_t>(s) - x;
  Integer scaledNum =
      shift >= 0 ? num.multiplyByPow2(static_cast<uint32_t>(shift)) : num;
  Integer scaledDen =
      shift >= 0 ? den : den.multiplyByPow2(static_cast<uint32_t>(-shift));
  Integer bits, rest;
  Integer::floorQR(bits, rest, scaledNum, scaledDen);
  // One more bit position below them, set when anything is left (sticky).
  BitVector sig(s + 2, bits.multiplyByPow2(1) + Integer(rest.isZero() ? 0 : 1));

  uint32_t expWidth = intermediateExponentWidth(x);
  FloatingPointSize intermediate(expWidth, s + 2);
  BitVector exp =
      BitVector(expWidth, Integer(x))
          .signExtend(
              FloatingPointLiteral::getUnpackedExponentWidth(intermediate)
              - expWidth);

  FloatingPointLiteral exact(intermediate, r.sgn() < 0, exp, sig);
  return exact.convert(size, rm).getSymUF();
}

}  // namespace

FloatingPointLiteral::FloatingPointLiteral(const FloatingPointSize& size,
                                           RoundingMode rm,
                                           const BitVector& bv,
                                           bool signedBV)
    : d_size(size), d_unpacked(roundBitVector(size, rm, bv, signedBV))
{}

FloatingPointLiteral::FloatingPointLiteral(const FloatingPointSize& size,
                                           RoundingMode rm,
                                           const Rational& r)
    : d_size(size), d_unpacked(roundRational(size, rm, r))
{}

FloatingPointLiteral::FloatingPointLiteral(const FloatingPointSize& size,
                                           bool sign,
                                           const BitVector& exp,
                                           const BitVector& sig)
    : d_size(size), d_unpacked(sign, sbv(exp), ubv(sig))
{}

FloatingPointLiteral::FloatingPointLiteral(const FloatingPointSize& size,
                                           SpecialConstKind kind)
    : d_size(size), d_unpacked(SymFPUUnpackedFloatLiteral::makeNaN(size))
{}

FloatingPointLiteral::FloatingPointLiteral(const FloatingPointSize& size,
                                           SpecialConstKind kind,
                                           bool sign)
    : d_size(size),
      d_unpacked(kind == SPECIAL_INF
                     ? SymFPUUnpackedFloatLiteral::makeInf(size, sign)
                     : SymFPUUnpackedFloatLiteral::makeZero(size, sign))
{}

BitVector FloatingPointLiteral::pack() const
{
  return symfpu::pack<traits>(d_size, d_unpacked);
}

FloatingPointLiteral FloatingPointLiteral::absolute() const
{
  return FloatingPointLiteral(d_size,
                              symfpu::absolute<traits>(d_size, d_unpacked));
}

FloatingPointLiteral FloatingPointLiteral::negate() const
{
  return FloatingPointLiteral(d_size,
                              symfpu::negate<traits>(d_size, d_unpacked));
}

FloatingPointLiteral FloatingPointLiteral::add(
    RoundingMode rm, const FloatingPointLiteral& arg) const
{
  return FloatingPointLiteral(
      d_size,
      symfpu::add<traits>(d_size, rm, d_unpacked, arg.d_unpacked, true));
}

FloatingPointLiteral FloatingPointLiteral::sub(
    RoundingMode rm, const FloatingPointLiteral& arg) const
{
  return FloatingPointLiteral(
      d_size,
      symfpu::add<traits>(d_size, rm, d_unpacked, arg.d_unpacked, false));
}

FloatingPointLiteral FloatingPointLiteral::mult(
    RoundingMode rm, const FloatingPointLiteral& arg) const
{
  return FloatingPointLiteral(
      d_size, symfpu::multiply<traits>(d_size, rm, d_unpacked, arg.d_unpacked));
}

FloatingPointLiteral FloatingPointLiteral::div(
    RoundingMode rm, const FloatingPointLiteral& arg) const
{
  return FloatingPointLiteral(
      d_size, symfpu::divide<traits>(d_size, rm, d_unpacked, arg.d_unpacked));
}

FloatingPointLiteral FloatingPointLiteral::fma(
    RoundingMode rm,
    const FloatingPointLiteral& arg1,
    const FloatingPointLiteral& arg2) const
{
  return FloatingPointLiteral(
      d_size,
      symfpu::fma<traits>(
          d_size, rm, d_unpacked, arg1.d_unpacked, arg2.d_unpacked));
}

FloatingPointLiteral FloatingPointLiteral::sqrt(RoundingMode rm) const
{
  return FloatingPointLiteral(d_size,
                              symfpu::sqrt<traits>(d_size, rm, d_unpacked));
}

FloatingPointLiteral FloatingPointLiteral::rti(RoundingMode rm) const
{
  return FloatingPointLiteral(
      d_size, symfpu::roundToIntegral<traits>(d_size, rm, d_unpacked));
}

FloatingPointLiteral FloatingPointLiteral::rem(
    const FloatingPointLiteral& arg) const
{
  return FloatingPointLiteral(
      d_size,
      symfpu::remainderWithRounding<traits>(
          d_size, traits::RNE(), d_unpacked, arg.d_unpacked));
}

FloatingPointLiteral FloatingPointLiteral::maxTotal(
    const FloatingPointLiteral& arg, bool zeroCaseLeft) const
{
  return FloatingPointLiteral(
      d_size,
      symfpu::max<traits>(d_size, d_unpacked, arg.d_unpacked, zeroCaseLeft));
}

FloatingPointLiteral FloatingPointLiteral::minTotal(
    const FloatingPointLiteral& arg, bool zeroCaseLeft) const
{
  return FloatingPointLiteral(
      d_size,
      symfpu::min<traits>(d_size, d_unpacked, arg.d_unpacked, zeroCaseLeft));
}

bool FloatingPointLiteral::operator==(const FloatingPointLiteral& fp) const
{
  return d_size == fp.d_size
         && symfpu::smtlibEqual<traits>(d_size, d_unpacked, fp.d_unpacked);
}

bool FloatingPointLiteral::operator<=(const FloatingPointLiteral& arg) const
{
  return symfpu::ordering<traits>(d_size, d_unpacked, arg.d_unpacked, true);
}

bool FloatingPointLiteral::operator<(const FloatingPointLiteral& arg) const
{
  return symfpu::ordering<traits>(d_size, d_unpacked, arg.d_unpacked, false);
}

BitVector FloatingPointLiteral::getExponent() const
{
  return d_unpacked.getExponent();
}

BitVector FloatingPointLiteral::getSignificand() const
{
  return d_unpacked.getSignificand();
}

bool FloatingPointLiteral::getSign() const
{
  return d_unpacked.getSign();
}

bool FloatingPointLiteral::isNormal() const
{
  return symfpu::isNormal<traits>(d_size, d_unpacked);
}

bool FloatingPointLiteral::isSubnormal() const
{
  return symfpu::isSubnormal<traits>(d_size, d_unpacked);
}

bool FloatingPointLiteral::isZero() const
{
  return d_unpacked.getZero();
}

bool FloatingPointLiteral::isInfinite() const
{
  return d_unpacked.getInf();
}

bool FloatingPointLiteral::isNaN() const
{
  return d_unpacked.getNaN();
}

bool FloatingPointLiteral::isNegative() const
{
  return symfpu::isNegative<traits>(d_size, d_unpacked);
}

bool FloatingPointLiteral::isPositive() const
{
  return symfpu::isPositive<traits>(d_size, d_unpacked);
}

FloatingPointLiteral FloatingPointLiteral::convert(
    const FloatingPointSize& target, RoundingMode rm) const
{
  return FloatingPointLiteral(target,
                              roundToFormat(d_size, target, rm, d_unpacked));
}

BitVector FloatingPointLiteral::convertToSBVTotal(
    uint32_t bvWidth, RoundingMode rm, const BitVector& undefValue) const
{
  if (bvWidth == 1)
  {
    // SymFPU needs two bits for a signed result. The one-bit values are -1
    // and 0; the fallback, extended, is one of them and so comes out as it
    // went in.
    BitVector wide = symfpu::convertFloatToSBV<traits>(
        d_size, rm, d_unpacked, 2, sbv(undefValue.signExtend(1)));
    bool fits = wide.isBitSet(0) == wide.isBitSet(1);
    return fits ? wide.extract(0, 0) : undefValue;
  }
  return symfpu::convertFloatToSBV<traits>(
      d_size, rm, d_unpacked, bvWidth, sbv(undefValue));
}

BitVector FloatingPointLiteral::convertToUBVTotal(
    uint32_t bvWidth, RoundingMode rm, const BitVector& undefValue) const
{
  return symfpu::convertFloatToUBV<traits>(
      d_size, rm, d_unpacked, bvWidth, ubv(undefValue));
}

}  // namespace tovra::internal
