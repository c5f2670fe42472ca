// Bit-vector values and the index records of the indexed bit-vector
// operators. All arithmetic is modular: a result is reduced modulo 2^w, w
// being the width of its left operand; operand widths are not checked.
#ifndef TOVRA__UTIL__BITVECTOR_H
#define TOVRA__UTIL__BITVECTOR_H

#include <cstdint>
#include <iosfwd>
#include <string>

#include "util/integer.h"

namespace tovra::internal {

class BitVector
{
 public:
  /** A width-0 placeholder, for containers; not a usable value. */
  BitVector() : d_width(0) {}
  BitVector(uint32_t width, uint32_t value);
  BitVector(uint32_t width, uint64_t value);
  /** The value modulo 2^width. */
  BitVector(uint32_t width, const Integer& value);
  /**
   * The text as an Integer in that base; the width is the bit length of
   * the value in base 10, four bits per character in base 16, and one bit
   * per character otherwise, so leading zeros count in bases 2 and 16.
   */
  explicit BitVector(const std::string& text, uint32_t base = 2);

  static BitVector mkZero(uint32_t width);
  static BitVector mkOne(uint32_t width);
  // These three need width >= 1.
  static BitVector mkOnes(uint32_t width);
  static BitVector mkMinSigned(uint32_t width);
  static BitVector mkMaxSigned(uint32_t width);

  uint32_t getSize() const { return d_width; }
  const Integer& getValue() const { return d_value; }
  Integer toInteger() const { return d_value; }
  /** The two's-complement reading; needs width >= 1. */
  Integer toSignedInteger() const;
  bool isBitSet(uint32_t i) const { return d_value.isBitSet(i); }
  /** 0 unless the value is a power of two, else log2(value) + 1. */
  uint32_t isPow2() const;
  /** Sets or clears bit i (below the width) in place. */
  BitVector& setBit(uint32_t i, bool value);
  /** The value in that base; base 2 is padded with zeros to the width. */
  std::string toString(uint32_t base = 2) const;
  uint64_t hash() const;

  /** Equal widths and equal values. */
  bool operator==(const BitVector& y) const;
  bool operator!=(const BitVector& y) const { return !(*this == y); }
  // Unsigned comparisons of the values; the widths are not compared.
  bool operator<(const BitVector& y) const { return d_value < y.d_value; }
  bool operator<=(const BitVector& y) const { return d_value <= y.d_value; }
  bool operator>(const BitVector& y) const { return d_value > y.d_value; }
  bool operator>=(const BitVector& y) const { return d_value >= y.d_value; }
  bool unsignedLessThan(const BitVector& y) const { return *this < y; }
  bool unsignedLessThanEq(const BitVector& y) const { return *this <= y; }
  bool signedLessThan(const BitVector& y) const;
  bool signedLessThanEq(const BitVector& y) const;

  BitVector operator&(const BitVector& y) const;
  BitVector operator|(const BitVector& y) const;
  BitVector operator^(const BitVector& y) const;
  BitVector operator~() const;
  BitVector operator+(const BitVector& y) const;
  BitVector operator-(const BitVector& y) const;
  BitVector operator-() const;
  BitVector operator*(const BitVector& y) const;
  /** floor(a / b); all ones when b is 0. */
  BitVector unsignedDivTotal(const BitVector& y) const;
  /** a mod b; a when b is 0. */
  BitVector unsignedRemTotal(const BitVector& y) const;

  /** This value as the high part, y as the low part. */
  BitVector concat(const BitVector& y) const;
  /** Bits low .. high; needs low <= high < width. */
  BitVector extract(uint32_t high, uint32_t low) const;
  BitVector zeroExtend(uint32_t n) const;
  /** Needs width >= 1. */
  BitVector signExtend(uint32_t n) const;
  BitVector leftShift(const BitVector& y) const;
  BitVector logicalRightShift(const BitVector& y) const;
  /** Needs width >= 1. */
  BitVector arithRightShift(const BitVector& y) const;

 private:
  uint32_t d_width;
  Integer d_value;
};

/** The binary digits padded to the width, no prefix. */
std::ostream& operator<<(std::ostream& os, const BitVector& bv);

struct BitVectorHashFunction
{
  uint64_t operator()(const BitVector& bv) const { return bv.hash(); }
};

/** The payload of a bit-vector type: its width. */
struct BitVectorSize
{
  explicit BitVectorSize(uint32_t size) : d_size(size) {}
  operator uint32_t() const { return d_size; }
  bool operator==(const BitVectorSize& y) const { return d_size == y.d_size; }
  uint32_t d_size;
};

struct BitVectorExtract
{
  BitVectorExtract(uint32_t high, uint32_t low) : d_high(high), d_low(low) {}
  bool operator==(const BitVectorExtract& y) const
  {
    return d_high == y.d_high && d_low == y.d_low;
  }
  uint32_t d_high;
  uint32_t d_low;
};

struct BitVectorBit
{
  explicit BitVectorBit(uint32_t index) : d_bitIndex(index) {}
  bool operator==(const BitVectorBit& y) const { return d_bitIndex == y.d_bitIndex; }
  uint32_t d_bitIndex;
};

struct BitVectorRepeat
{
  explicit BitVectorRepeat(uint32_t amount) : d_repeatAmount(amount) {}
  operator uint32_t() const { return d_repeatAmount; }
  bool operator==(const BitVectorRepeat& y) const
  {
    return d_repeatAmount == y.d_repeatAmount;
  }
  uint32_t d_repeatAmount;
};

struct BitVectorZeroExtend
{
  explicit BitVectorZeroExtend(uint32_t amount) : d_zeroExtendAmount(amount) {}
  operator uint32_t() const { return d_zeroExtendAmount; }
  bool operator==(const BitVectorZeroExtend& y) const
  {
    return d_zeroExtendAmount == y.d_zeroExtendAmount;
  }
  uint32_t d_zeroExtendAmount;
};

struct BitVectorSignExtend
{
  explicit BitVectorSignExtend(uint32_t amount) : d_signExtendAmount(amount) {}
  operator uint32_t() const { return d_signExtendAmount; }
  bool operator==(const BitVectorSignExtend& y) const
  {
    return d_signExtendAmount == y.d_signExtendAmount;
  }
  uint32_t d_signExtendAmount;
};

struct BitVectorRotateLeft
{
  explicit BitVectorRotateLeft(uint32_t amount) : d_rotateLeftAmount(amount) {}
  operator uint32_t() const { return d_rotateLeftAmount; }
  bool operator==(const BitVectorRotateLeft& y) const
  {
    return d_rotateLeftAmount == y.d_rotateLeftAmount;
  }
  uint32_t d_rotateLeftAmount;
};

struct BitVectorRotateRight
{
  explicit BitVectorRotateRight(uint32_t amount) : d_rotateRightAmount(amount) {}
  operator uint32_t() const { return d_rotateRightAmount; }
  bool operator==(const BitVectorRotateRight& y) const
  {
    return d_rotateRightAmount == y.d_rotateRightAmount;
  }
  uint32_t d_rotateRightAmount;
};

/** The payload of the integer-to-bit-vector operator: the result width. */
struct IntToBitVector
{
  explicit IntToBitVector(uint32_t size) : d_size(size) {}
  operator uint32_t() const { return d_size; }
  bool operator==(const IntToBitVector& y) const { return d_size == y.d_size; }
  uint32_t d_size;
};

struct BitVectorSizeHashFunction
{
  uint64_t operator()(const BitVectorSize& s) const { return s.d_size; }
};

struct BitVectorExtractHashFunction
{
  uint64_t operator()(const BitVectorExtract& e) const;
};

struct BitVectorBitHashFunction
{
  uint64_t operator()(const BitVectorBit& b) const { return b.d_bitIndex; }
};

struct BitVectorRepeatHashFunction
{
  uint64_t operator()(const BitVectorRepeat& r) const { return r.d_repeatAmount; }
};

struct BitVectorZeroExtendHashFunction
{
  uint64_t operator()(const BitVectorZeroExtend& z) const
  {
    return z.d_zeroExtendAmount;
  }
};

struct BitVectorSignExtendHashFunction
{
  uint64_t operator()(const BitVectorSignExtend& s) const
  {
    return s.d_signExtendAmount;
  }
};

struct BitVectorRotateLeftHashFunction
{
  uint64_t operator()(const BitVectorRotateLeft& r) const
  {
    return r.d_rotateLeftAmount;
  }
};

struct BitVectorRotateRightHashFunction
{
  uint64_t operator()(const BitVectorRotateRight& r) const
  {
    return r.d_rotateRightAmount;
  }
};

struct IntToBitVectorHashFunction
{
  uint64_t operator()(const IntToBitVector& i) const { return i.d_size; }
};

std::ostream& operator<<(std::ostream& os, const BitVectorSize& s);
/** "[high:low]". */
std::ostream& operator<<(std::ostream& os, const BitVectorExtract& e);
/** "[index]". */
std::ostream& operator<<(std::ostream& os, const BitVectorBit& b);
std::ostream& operator<<(std::ostream& os, const BitVectorRepeat& r);
std::ostream& operator<<(std::ostream& os, const BitVectorZeroExtend& z);
std::ostream& operator<<(std::ostream& os, const BitVectorSignExtend& s);
std::ostream& operator<<(std::ostream& os, const BitVectorRotateLeft& r);
std::ostream& operator<<(std::ostream& os, const BitVectorRotateRight& r);
/** "[width]". */
std::ostream& operator<<(std::ostream& os, const IntToBitVector& i);

}  // namespace tovra::internal

#endif
