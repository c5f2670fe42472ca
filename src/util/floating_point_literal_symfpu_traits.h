// The binding of SymFPU's abstract "traits" interface to concrete values:
// propositions are bools, bit-vectors are BitVector values, formats are
// FloatingPointSize and rounding modes are RoundingMode. Instantiated with
// these traits, SymFPU computes floating-point constants.
#ifndef TOVRA__UTIL__FLOATING_POINT_LITERAL_SYMFPU_TRAITS_H
#define TOVRA__UTIL__FLOATING_POINT_LITERAL_SYMFPU_TRAITS_H

#include <symfpu/core/ite.h>

#include <cstdint>
#include <type_traits>

#include "util/bitvector.h"
#include "util/floating_point_size.h"
#include "util/rounding_mode.h"

namespace tovra::internal::symfpuLiteral {

template <bool isSigned>
class wrappedBitVector;

using bwt = uint32_t;
using rm = RoundingMode;
using fpt = FloatingPointSize;
using prop = bool;
using sbv = wrappedBitVector<true>;
using ubv = wrappedBitVector<false>;

/** The traits class SymFPU is instantiated with. It has no state. */
struct traits
{
  using bwt = symfpuLiteral::bwt;
  using rm = symfpuLiteral::rm;
  using fpt = symfpuLiteral::fpt;
  using prop = symfpuLiteral::prop;
  using sbv = symfpuLiteral::sbv;
  using ubv = symfpuLiteral::ubv;

  static rm RNE() { return RoundingMode::ROUND_NEAREST_TIES_TO_EVEN; }
  static rm RNA() { return RoundingMode::ROUND_NEAREST_TIES_TO_AWAY; }
  static rm RTP() { return RoundingMode::ROUND_TOWARD_POSITIVE; }
  static rm RTN() { return RoundingMode::ROUND_TOWARD_NEGATIVE; }
  static rm RTZ() { return RoundingMode::ROUND_TOWARD_ZERO; }

  // SymFPU's own conditions are not checked on concrete values: checking
  // costs a great deal, and FloatingPointLiteral keeps to SymFPU's
  // preconditions where SymFPU itself does not.
  static void precondition(bool) {}
  static void postcondition(bool) {}
  static void invariant(bool) {}
};

/**
 * A BitVector whose operations read the bits as two's complement (isSigned)
 * or as an unsigned number. Operands of binary operations have equal widths
 * (SymFPU guarantees it; nothing checks it).
 */
template <bool isSigned>
class wrappedBitVector : public BitVector
{
 public:
  /** The value v modulo 2^w, at width w. */
  wrappedBitVector(bwt w, uint32_t v);
  /** One bit: 1 for true, 0 for false. */
  explicit wrappedBitVector(prop p);
  wrappedBitVector(const BitVector& old) : BitVector(old) {}
  wrappedBitVector(const wrappedBitVector& old) = default;
  wrappedBitVector& operator=(const wrappedBitVector& old) = default;

  bwt getWidth() const { return getSize(); }

  static wrappedBitVector one(bwt w);
  static wrappedBitVector zero(bwt w);
  static wrappedBitVector allOnes(bwt w);
  /** The largest value: 0 then ones when signed, all ones when unsigned. */
  static wrappedBitVector maxValue(bwt w);
  /** The smallest value: 1 then zeros when signed, zero when unsigned. */
  static wrappedBitVector minValue(bwt w);

  prop isAllOnes() const;
  prop isAllZeros() const;

  wrappedBitVector operator<<(const wrappedBitVector& op) const;
  /** Arithmetic shift when signed, logical when unsigned. */
  wrappedBitVector operator>>(const wrappedBitVector& op) const;
  wrappedBitVector operator|(const wrappedBitVector& op) const;
  wrappedBitVector operator&(const wrappedBitVector& op) const;
  wrappedBitVector operator+(const wrappedBitVector& op) const;
  wrappedBitVector operator-(const wrappedBitVector& op) const;
  wrappedBitVector operator*(const wrappedBitVector& op) const;
  wrappedBitVector operator-() const;
  wrappedBitVector operator~() const;

  /** Total unsigned division: division by zero gives all ones. */
  template <bool S = isSigned, class = std::enable_if_t<!S>>
  wrappedBitVector operator/(const wrappedBitVector& op) const
  {
    return unsignedDivTotal(op);
  }
  /** Total unsigned remainder: remainder by zero gives the dividend. */
  template <bool S = isSigned, class = std::enable_if_t<!S>>
  wrappedBitVector operator%(const wrappedBitVector& op) const
  {
    return unsignedRemTotal(op);
  }

  wrappedBitVector increment() const;
  wrappedBitVector decrement() const;
  /** Arithmetic right shift, for unsigned values too. */
  wrappedBitVector signExtendRightShift(const wrappedBitVector& op) const;

  // Every result is reduced modulo 2^width anyway, so the modular forms
  // are the plain operations.
  wrappedBitVector modularLeftShift(const wrappedBitVector& op) const;
  wrappedBitVector modularRightShift(const wrappedBitVector& op) const;
  wrappedBitVector modularIncrement() const;
  wrappedBitVector modularDecrement() const;
  wrappedBitVector modularAdd(const wrappedBitVector& op) const;
  wrappedBitVector modularNegate() const;

  prop operator==(const wrappedBitVector& op) const;
  prop operator<=(const wrappedBitVector& op) const;
  prop operator>=(const wrappedBitVector& op) const;
  prop operator<(const wrappedBitVector& op) const;
  prop operator>(const wrappedBitVector& op) const;

  wrappedBitVector<true> toSigned() const;
  wrappedBitVector<false> toUnsigned() const;

  /** Sign extension when signed, zero extension when unsigned. */
  wrappedBitVector extend(bwt extension) const;
  /** Drops the top `reduction` bits. */
  wrappedBitVector contract(bwt reduction) const;
  /** Extends or contracts to width newSize. */
  wrappedBitVector resize(bwt newSize) const;
  /** Extends to the width of op, which is at least as wide. */
  wrappedBitVector matchWidth(const wrappedBitVector& op) const;
  /** This value as the high part, op as the low part. */
  wrappedBitVector append(const wrappedBitVector& op) const;
  /** Bits lower to upper; both in range, lower <= upper. */
  wrappedBitVector extract(bwt upper, bwt lower) const;
};

extern template class wrappedBitVector<true>;
extern template class wrappedBitVector<false>;

}  // namespace tovra::internal::symfpuLiteral

namespace symfpu {

// SymFPU dispatches if-then-else on the pair (condition type, data type);
// on concrete values every one of them is a plain choice.

template <>
struct ite<bool, bool>
{
  static bool iteOp(bool cond, bool l, bool r) { return cond ? l : r; }
};

template <>
struct ite<bool, tovra::internal::symfpuLiteral::ubv>
{
  static const tovra::internal::symfpuLiteral::ubv iteOp(
      bool cond,
      const tovra::internal::symfpuLiteral::ubv& l,
      const tovra::internal::symfpuLiteral::ubv& r)
  {
    return cond ? l : r;
  }
};

template <>
struct ite<bool, tovra::internal::symfpuLiteral::sbv>
{
  static const tovra::internal::symfpuLiteral::sbv iteOp(
      bool cond,
      const tovra::internal::symfpuLiteral::sbv& l,
      const tovra::internal::symfpuLiteral::sbv& r)
  {
    return cond ? l : r;
  }
};

}  // namespace symfpu

#endif
