#include "util/bitvector.h"

#include <ostream>

#include "util/fatal_stream.h"

namespace tovra::internal {

namespace {
const uint64_t s_fnvOffsetBasis = 0xcbf29ce484222325ULL;
const uint64_t s_fnvPrime = 0x100000001b3ULL;
}  // namespace

BitVector::BitVector(uint32_t width, uint32_t value)
    : BitVector(width, Integer(value))
{
}

BitVector::BitVector(uint32_t width, uint64_t value)
    : BitVector(width, Integer(value))
{
}

BitVector::BitVector(uint32_t width, const Integer& value)
    : d_width(width), d_value(value.modByPow2(width))
{
}

BitVector::BitVector(const std::string& text, uint32_t base)
    : d_width(0), d_value(text, base)
{
  if (base == 10)
  {
    d_width = static_cast<uint32_t>(d_value.length());
  }
  else
  {
    uint32_t bitsPerChar = base == 16 ? 4 : 1;
    d_width = static_cast<uint32_t>(text.size()) * bitsPerChar;
  }
  // Only a text with a sign or digits beyond the base's bits per character
  // can give a value that does not fit.
  d_value = d_value.modByPow2(d_width);
}

BitVector BitVector::mkZero(uint32_t width) { return BitVector(width, Integer()); }

BitVector BitVector::mkOne(uint32_t width)
{
  return BitVector(width, Integer(uint32_t{1}));
}

BitVector BitVector::mkOnes(uint32_t width)
{
  AlwaysAssert(width >= 1) << "all-ones bit-vector of width 0";
  return BitVector(width, Integer(int32_t{-1}));
}

BitVector BitVector::mkMinSigned(uint32_t width)
{
  AlwaysAssert(width >= 1) << "minimal signed bit-vector of width 0";
  return BitVector(width, Integer(uint32_t{1}).multiplyByPow2(width - 1));
}

BitVector BitVector::mkMaxSigned(uint32_t width)
{
  AlwaysAssert(width >= 1) << "maximal signed bit-vector of width 0";
  return ~mkMinSigned(width);
}

Integer BitVector::toSignedInteger() const
{
  AlwaysAssert(d_width >= 1) << "signed reading of a bit-vector of width 0";
  Integer low = d_value.modByPow2(d_width - 1);
  if (d_value.isBitSet(d_width - 1))
  {
    low -= Integer(uint32_t{1}).multiplyByPow2(d_width - 1);
  }
  return low;
}

uint32_t BitVector::isPow2() const
{
  return static_cast<uint32_t>(d_value.isPow2());
}

BitVector& BitVector::setBit(uint32_t i, bool value)
{
  AlwaysAssert(i < d_width) << "bit " << i << " of a bit-vector of width "
                            << d_width;
  d_value.setBit(i, value);
  return *this;
}

std::string BitVector::toString(uint32_t base) const
{
  std::string s = d_value.toString(base);
  if (base == 2 && s.size() < d_width)
  {
    s.insert(0, d_width - s.size(), '0');
  }
  return s;
}

uint64_t BitVector::hash() const
{
  uint64_t h = d_value.hash();
  h = (h ^ s_fnvOffsetBasis) * s_fnvPrime;
  h = (h ^ d_width) * s_fnvPrime;
  return h;
}

bool BitVector::operator==(const BitVector& y) const
{
  return d_width == y.d_width && d_value == y.d_value;
}

bool BitVector::signedLessThan(const BitVector& y) const
{
  return toSignedInteger() < y.toSignedInteger();
}

bool BitVector::signedLessThanEq(const BitVector& y) const
{
  return toSignedInteger() <= y.toSignedInteger();
}

BitVector BitVector::operator&(const BitVector& y) const
{
  return BitVector(d_width, d_value.bitwiseAnd(y.d_value));
}

BitVector BitVector::operator|(const BitVector& y) const
{
  return BitVector(d_width, d_value.bitwiseOr(y.d_value));
}

BitVector BitVector::operator^(const BitVector& y) const
{
  return BitVector(d_width, d_value.bitwiseXor(y.d_value));
}

BitVector BitVector::operator~() const
{
  // The complement of a value in 0 .. 2^w - 1 reduces to 2^w - 1 - value.
  return BitVector(d_width, d_value.bitwiseNot());
}

BitVector BitVector::operator+(const BitVector& y) const
{
  return BitVector(d_width, d_value + y.d_value);
}

BitVector BitVector::operator-(const BitVector& y) const
{
  return *this + -y;
}

BitVector BitVector::operator-() const
{
  return BitVector(d_width, -d_value);
}

BitVector BitVector::operator*(const BitVector& y) const
{
  return BitVector(d_width, d_value * y.d_value);
}

BitVector BitVector::unsignedDivTotal(const BitVector& y) const
{
  if (y.d_value.isZero())
  {
    return BitVector(d_width, Integer(int32_t{-1}));
  }
  return BitVector(d_width, d_value.floorDivideQuotient(y.d_value));
}

BitVector BitVector::unsignedRemTotal(const BitVector& y) const
{
  if (y.d_value.isZero())
  {
    return *this;
  }
  return BitVector(d_width, d_value.floorDivideRemainder(y.d_value));
}

BitVector BitVector::concat(const BitVector& y) const
{
  return BitVector(d_width + y.d_width,
                 d_value.multiplyByPow2(y.d_width) + y.d_value);
}

BitVector BitVector::extract(uint32_t high, uint32_t low) const
{
  AlwaysAssert(low <= high && high < d_width)
      << "extract [" << high << ":" << low << "] of a bit-vector of width "
      << d_width;
  return BitVector(high - low + 1, d_value.extractBitRange(high - low + 1, low));
}

BitVector BitVector::zeroExtend(uint32_t n) const
{
  return BitVector(d_width + n, d_value);
}

BitVector BitVector::signExtend(uint32_t n) const
{
  AlwaysAssert(d_width >= 1) << "sign extension of a bit-vector of width 0";
  if (!d_value.isBitSet(d_width - 1))
  {
    return zeroExtend(n);
  }
  return BitVector(d_width + n, d_value.oneExtend(d_width, n));
}

BitVector BitVector::leftShift(const BitVector& y) const
{
  if (y.d_value > Integer(d_width))
  {
    return mkZero(d_width);
  }
  // The amount is at most the width here, so it fits.
  return BitVector(d_width, d_value.multiplyByPow2(y.d_value.getUnsignedInt()));
}

BitVector BitVector::logicalRightShift(const BitVector& y) const
{
  if (y.d_value > Integer(d_width))
  {
    return mkZero(d_width);
  }
  return BitVector(d_width, d_value.divByPow2(y.d_value.getUnsignedInt()));
}

BitVector BitVector::arithRightShift(const BitVector& y) const
{
  AlwaysAssert(d_width >= 1) << "arithmetic shift of a bit-vector of width 0";
  bool negative = d_value.isBitSet(d_width - 1);
  if (y.d_value > Integer(d_width))
  {
    return negative ? mkOnes(d_width) : mkZero(d_width);
  }
  uint32_t amount = y.d_value.getUnsignedInt();
  Integer q = d_value.divByPow2(amount);
  if (negative && amount > 0)
  {
    q = q.oneExtend(d_width - amount, amount);
  }
  return BitVector(d_width, q);
}

std::ostream& operator<<(std::ostream& os, const BitVector& bv)
{
  return os << bv.toString(2);
}

uint64_t BitVectorExtractHashFunction::operator()(
    const BitVectorExtract& e) const
{
  uint64_t low = e.d_low;
  uint64_t s = static_cast<uint32_t>(e.d_high + 0x9e3779b9u);
  return low ^ ((low << 6) + (low >> 2) + s);
}

std::ostream& operator<<(std::ostream& os, const BitVectorSize& s)
{
  return os << s.d_size;
}

std::ostream& operator<<(std::ostream& os, const BitVectorExtract& e)
{
  return os << "[" << e.d_high << ":" << e.d_low << "]";
}

std::ostream& operator<<(std::ostream& os, const BitVectorBit& b)
{
  return os << "[" << b.d_bitIndex << "]";
}

std::ostream& operator<<(std::ostream& os, const BitVectorRepeat& r)
{
  return os << r.d_repeatAmount;
}

std::ostream& operator<<(std::ostream& os, const BitVectorZeroExtend& z)
{
  return os << z.d_zeroExtendAmount;
}

std::ostream& operator<<(std::ostream& os, const BitVectorSignExtend& s)
{
  return os << s.d_signExtendAmount;
}

std::ostream& operator<<(std::ostream& os, const BitVectorRotateLeft& r)
{
  return os << r.d_rotateLeftAmount;
}

std::ostream& operator<<(std::ostream& os, const BitVectorRotateRight& r)
{
  return os << r.d_rotateRightAmount;
}

std::ostream& operator<<(std::ostream& os, const IntToBitVector& i)
{
  return os << "[" << i.d_size << "]";
}

}  // namespace tovra::internal
