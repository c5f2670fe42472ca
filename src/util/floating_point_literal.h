// The concrete floating-point value as SymFPU sees it: SymFPU's unpacked
// float over the literal traits, with its format. Every IEEE operation is a
// call into SymFPU. FloatingPoint is the value type the rest of the system
// uses; only code that needs SymFPU's representation (the floating-point
// word blaster) reaches this class.
#ifndef TOVRA__UTIL__FLOATING_POINT_LITERAL_H
#define TOVRA__UTIL__FLOATING_POINT_LITERAL_H

// SymFPU uses NULL without including its definition.
#include <cstddef>
#include <cstdint>

#include <symfpu/core/unpackedFloat.h>

#include "util/bitvector.h"
#include "util/floating_point_literal_symfpu_traits.h"
#include "util/floating_point_size.h"
#include "util/rational.h"
#include "util/rounding_mode.h"

namespace tovra::internal {

class FloatingPointLiteral
{
 public:
  using SymFPUUnpackedFloatLiteral =
      ::symfpu::unpackedFloat<symfpuLiteral::traits>;

  /** The special value a constructor builds. */
  enum SpecialConstKind
  {
    SPECIAL_INF = 0,
    SPECIAL_NAN = 1,
    SPECIAL_ZERO = 2,
  };

  /** The width of the unpacked (unbiased, signed) exponent of a format. */
  static uint32_t getUnpackedExponentWidth(const FloatingPointSize& size);
  /** The width of the unpacked significand: s, the hidden bit explicit. */
  static uint32_t getUnpackedSignificandWidth(const FloatingPointSize& size);

  /** The value of an IEEE interchange encoding of width e + s. */
  FloatingPointLiteral(uint32_t exponentWidth,
                       uint32_t significandWidth,
                       const BitVector& bv);
  FloatingPointLiteral(const FloatingPointSize& size, const BitVector& bv);
  /**
   * The integer bv denotes (two's complement when signedBV, else unsigned),
   * rounded to the format.
   */
  FloatingPointLiteral(const FloatingPointSize& size,
                       RoundingMode rm,
                       const BitVector& bv,
                       bool signedBV);
  /** The rational r rounded to the format; zero gives +0. */
  FloatingPointLiteral(const FloatingPointSize& size,
                       RoundingMode rm,
                       const Rational& r);
  /**
   * A finite non-zero value from its unpacked parts, taken as they are:
   * the exponent must have the unpacked exponent width of the format.
   */
  FloatingPointLiteral(const FloatingPointSize& size,
                       bool sign,
                       const BitVector& exp,
                       const BitVector& sig);
  /** NaN (the kind is SPECIAL_NAN). */
  FloatingPointLiteral(const FloatingPointSize& size, SpecialConstKind kind);
  /** The infinity for SPECIAL_INF, else the zero, of the given sign. */
  FloatingPointLiteral(const FloatingPointSize& size,
                       SpecialConstKind kind,
                       bool sign);

  const FloatingPointSize& getSize() const { return d_size; }
  /** SymFPU's unpacked representation. */
  const SymFPUUnpackedFloatLiteral& getSymUF() const { return d_unpacked; }

  /** The IEEE encoding, width e + s. */
  BitVector pack() const;

  FloatingPointLiteral absolute() const;
  FloatingPointLiteral negate() const;
  FloatingPointLiteral add(RoundingMode rm,
                           const FloatingPointLiteral& arg) const;
  FloatingPointLiteral sub(RoundingMode rm,
                           const FloatingPointLiteral& arg) const;
  FloatingPointLiteral mult(RoundingMode rm,
                            const FloatingPointLiteral& arg) const;
  FloatingPointLiteral div(RoundingMode rm,
                           const FloatingPointLiteral& arg) const;
  /** this * arg1 + arg2, rounded once. */
  FloatingPointLiteral fma(RoundingMode rm,
                           const FloatingPointLiteral& arg1,
                           const FloatingPointLiteral& arg2) const;
  FloatingPointLiteral sqrt(RoundingMode rm) const;
  /** Rounds to an integral value. */
  FloatingPointLiteral rti(RoundingMode rm) const;
  /** The IEEE remainder (nearest, ties to even). */
  FloatingPointLiteral rem(const FloatingPointLiteral& arg) const;
  /** arg when this is NaN or ordered before arg, else this. */
  FloatingPointLiteral maxTotal(const FloatingPointLiteral& arg,
                                bool zeroCaseLeft) const;
  /** this when arg is NaN or this is ordered before arg, else arg. */
  FloatingPointLiteral minTotal(const FloatingPointLiteral& arg,
                                bool zeroCaseLeft) const;

  /** SMT-LIB equality: NaN equals NaN, +0 differs from -0. */
  bool operator==(const FloatingPointLiteral& fp) const;
  bool operator<=(const FloatingPointLiteral& arg) const;
  bool operator<(const FloatingPointLiteral& arg) const;

  /** The unpacked exponent, unbiased, of the unpacked exponent width. */
  BitVector getExponent() const;
  /** The unpacked significand, leading bit explicit, width s. */
  BitVector getSignificand() const;
  bool getSign() const;

  bool isNormal() const;
  bool isSubnormal() const;
  bool isZero() const;
  bool isInfinite() const;
  bool isNaN() const;
  bool isNegative() const;
  bool isPositive() const;

  /** The value rounded to another format. */
  FloatingPointLiteral convert(const FloatingPointSize& target,
                               RoundingMode rm) const;
  /**
   * The value rounded to an integer as a two's-complement bit-vector of
   * width bvWidth; undefValue where that is not defined.
   */
  BitVector convertToSBVTotal(uint32_t bvWidth,
                              RoundingMode rm,
                              const BitVector& undefValue) const;
  /** As convertToSBVTotal, unsigned. */
  BitVector convertToUBVTotal(uint32_t bvWidth,
                              RoundingMode rm,
                              const BitVector& undefValue) const;

 private:
  FloatingPointLiteral(const FloatingPointSize& size,
                       const SymFPUUnpackedFloatLiteral& uf)
      : d_size(size), d_unpacked(uf)
  {}

  FloatingPointSize d_size;
  SymFPUUnpackedFloatLiteral d_unpacked;
};

}  // namespace tovra::internal

#endif
