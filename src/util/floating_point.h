// Floating-point values: IEEE 754 binary numbers of any format with the
// SMT-LIB semantics (one NaN, signed zeros and infinities, five rounding
// modes). The value of floating-point constants; every IEEE operation is
// computed by SymFPU through FloatingPointLiteral.
#ifndef TOVRA__UTIL__FLOATING_POINT_H
#define TOVRA__UTIL__FLOATING_POINT_H

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>

#include "util/bitvector.h"
#include "util/floating_point_size.h"
#include "util/rational.h"
#include "util/rounding_mode.h"

namespace tovra::internal {

class FloatingPointLiteral;

class FloatingPoint
{
 public:
  /** The unpacked exponent width of a format (9 for (8, 24)). */
  static uint32_t getUnpackedExponentWidth(const FloatingPointSize& size);
  /** The unpacked significand width of a format: s. */
  static uint32_t getUnpackedSignificandWidth(const FloatingPointSize& size);

  /**
   * The value whose IEEE interchange encoding is bv (width e + s): sign
   * bit, e exponent bits, s - 1 trailing significand bits.
   */
  FloatingPoint(uint32_t exponentWidth,
                uint32_t significandWidth,
                const BitVector& bv);
  FloatingPoint(const FloatingPointSize& size, const BitVector& bv);
  /**
   * The integer bv denotes (two's complement when signedBV, else unsigned),
   * rounded to the format.
   */
  FloatingPoint(const FloatingPointSize& size,
                RoundingMode rm,
                const BitVector& bv,
                bool signedBV);
  /** The rational r rounded to the format; zero gives +0. */
  FloatingPoint(const FloatingPointSize& size,
                RoundingMode rm,
                const Rational& r);
  /** Takes ownership of fpl, which must not be null. */
  explicit FloatingPoint(FloatingPointLiteral* fpl);
  FloatingPoint(const FloatingPoint& fp);
  FloatingPoint& operator=(const FloatingPoint& fp);
  ~FloatingPoint();

  // Special values; sign true means negative.
  static FloatingPoint makeNaN(const FloatingPointSize& size);
  static FloatingPoint makeInf(const FloatingPointSize& size, bool sign);
  static FloatingPoint makeZero(const FloatingPointSize& size, bool sign);
  static FloatingPoint makeMinSubnormal(const FloatingPointSize& size,
                                        bool sign);
  static FloatingPoint makeMaxSubnormal(const FloatingPointSize& size,
                                        bool sign);
  static FloatingPoint makeMinNormal(const FloatingPointSize& size, bool sign);
  static FloatingPoint makeMaxNormal(const FloatingPointSize& size, bool sign);

  /** SymFPU's view of this value, for the floating-point word blaster. */
  const FloatingPointLiteral* getLiteral() const { return d_fpl.get(); }
  const FloatingPointSize& getSize() const;

  /**
   * "(fp #b<sign> #b<exponent> #b<significand>)", or with each field as
   * "(_ bv<value> <width>)" when printAsIndexed.
   */
  std::string toString(bool printAsIndexed = false) const;
  /** The IEEE encoding, width e + s. */
  BitVector pack() const;
  /** The three fields of the IEEE encoding. */
  void getIEEEBitvectors(BitVector& sign, BitVector& exp, BitVector& sig) const;

  // Arithmetic. Operands are meant to have this value's format; the result
  // has it.
  FloatingPoint absolute() const;
  FloatingPoint negate() const;
  FloatingPoint add(RoundingMode rm, const FloatingPoint& arg) const;
  FloatingPoint sub(RoundingMode rm, const FloatingPoint& arg) const;
  FloatingPoint mult(RoundingMode rm, const FloatingPoint& arg) const;
  FloatingPoint div(RoundingMode rm, const FloatingPoint& arg) const;
  /** this * arg1 + arg2, rounded once. */
  FloatingPoint fma(RoundingMode rm,
                    const FloatingPoint& arg1,
                    const FloatingPoint& arg2) const;
  FloatingPoint sqrt(RoundingMode rm) const;
  /** Rounds to an integral value. */
  FloatingPoint rti(RoundingMode rm) const;
  /** The IEEE remainder (nearest, ties to even). */
  FloatingPoint rem(const FloatingPoint& arg) const;

  /**
   * The larger of this and arg (arg when this is NaN); zeroCaseLeft picks
   * the result for two zeros of opposite sign.
   */
  FloatingPoint maxTotal(const FloatingPoint& arg, bool zeroCaseLeft) const;
  /** The smaller of this and arg (this when arg is NaN); as maxTotal. */
  FloatingPoint minTotal(const FloatingPoint& arg, bool zeroCaseLeft) const;
  /** maxTotal, defined unless the choice between +0 and -0 matters. */
  std::pair<FloatingPoint, bool> max(const FloatingPoint& arg) const;
  /** minTotal, defined unless the choice between +0 and -0 matters. */
  std::pair<FloatingPoint, bool> min(const FloatingPoint& arg) const;

  /** SMT-LIB equality: same format, NaN equals NaN, +0 differs from -0. */
  bool operator==(const FloatingPoint& fp) const;
  bool operator!=(const FloatingPoint& fp) const { return !(*this == fp); }
  /** IEEE ordering: false when either operand is NaN; -0 <= +0. */
  bool operator<=(const FloatingPoint& arg) const;
  bool operator<(const FloatingPoint& arg) const;

  bool isNormal() const;
  bool isSubnormal() const;
  bool isZero() const;
  bool isInfinite() const;
  bool isNaN() const;
  /** Sign set and not NaN (-0 and -inf count). */
  bool isNegative() const;
  /** Sign clear and not NaN (+0 and +inf count). */
  bool isPositive() const;

  bool getSign() const;
  /** The unpacked exponent (unbiased), of the unpacked exponent width. */
  BitVector getExponent() const;
  /** The unpacked significand, leading bit explicit, of width s. */
  BitVector getSignificand() const;

  /** The value rounded to the target format. */
  FloatingPoint convert(const FloatingPointSize& target, RoundingMode rm) const;
  /**
   * The value rounded to an integer, as a bit-vector of width bvWidth (two's
   * complement when signedBV); undefValue for NaN, the infinities and values
   * out of range.
   */
  BitVector convertToBVTotal(uint32_t bvWidth,
                             RoundingMode rm,
                             bool signedBV,
                             const BitVector& undefValue) const;
  /** convertToBVTotal, defined unless its fallback was used. */
  std::pair<BitVector, bool> convertToBV(uint32_t bvWidth,
                                         RoundingMode rm,
                                         bool signedBV) const;
  /** The exact value; (0, false) for NaN and the infinities. */
  std::pair<Rational, bool> convertToRational() const;
  /** The exact value; undefValue for NaN and the infinities. */
  Rational convertToRationalTotal(const Rational& undefValue) const;

 private:
  std::unique_ptr<FloatingPointLiteral> d_fpl;
};

struct FloatingPointHashFunction
{
  /** The hash of the encoding XOR the hash of the format. */
  uint64_t operator()(const FloatingPoint& fp) const;
};

/** Prints toString(false). */
std::ostream& operator<<(std::ostream& os, const FloatingPoint& fp);

}  // namespace tovra::internal

#endif
