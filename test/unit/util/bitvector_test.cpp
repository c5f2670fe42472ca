#include "util/bitvector.h"

#include <gtest/gtest.h>

#include <sstream>
#include <unordered_set>

namespace tovra::internal {
namespace {

BitVector bv8(uint32_t v) { return BitVector(8, v); }

template <class T>
std::string printed(const T& x)
{
  std::ostringstream os;
  os << x;
  return os.str();
}

TEST(BitVectorTest, ConstructionReducesModuloWidth)
{
  EXPECT_EQ(BitVector(3, 13u).getValue(), Integer(int32_t{5}));
  EXPECT_EQ(BitVector(64, ~uint64_t{0}).toString(16), "ffffffffffffffff");
  EXPECT_EQ(BitVector(4, Integer(int32_t{-1})).getValue(), Integer(int32_t{15}));
  EXPECT_EQ(BitVector::mkZero(4).toString(2), "0000");
  EXPECT_EQ(BitVector::mkZero(4).toString(16), "0");
  EXPECT_EQ(bv8(255).toString(10), "255");
  EXPECT_EQ(printed(bv8(255)), "11111111");
  EXPECT_EQ(printed(bv8(5)), "00000101");
  EXPECT_EQ(BitVector::mkOne(3), BitVector(3, 1u));
  EXPECT_EQ(BitVector::mkMinSigned(8), bv8(0x80));
  EXPECT_EQ(BitVector::mkMaxSigned(8), bv8(0x7F));
  EXPECT_EQ(BitVector::mkOnes(8), bv8(0xFF));
  EXPECT_EQ(BitVector::mkOnes(1), BitVector(1, 1u));
}

TEST(BitVectorTest, TextGivesTheWidth)
{
  struct Case
  {
    const char* text;
    uint32_t base, width, value;
  };
  const Case cases[] = {{"0011", 2, 4, 3},
                        {"0F", 16, 8, 15},
                        {"5", 10, 3, 5},
                        {"0", 10, 1, 0},
                        {"256", 10, 9, 256},
                        {"1", 2, 1, 1}};
  for (const Case& c : cases)
  {
    BitVector bv(c.text, c.base);
    EXPECT_EQ(bv.getSize(), c.width) << c.text;
    EXPECT_EQ(bv.getValue(), Integer(c.value)) << c.text;
  }
  // A sign cannot break the invariant 0 <= value < 2^width.
  EXPECT_EQ(BitVector("-1", 2), BitVector(2, 3u));
  EXPECT_THROW(BitVector("012", 2), std::invalid_argument);
  EXPECT_THROW(BitVector("", 2), std::invalid_argument);
}

TEST(BitVectorTest, ComparisonsAndSignedReading)
{
  EXPECT_TRUE(BitVector(4, 1u) < BitVector(8, 2u));
  EXPECT_NE(BitVector(4, 1u), BitVector(8, 1u));
  EXPECT_TRUE(bv8(0x80).signedLessThan(bv8(0x01)));
  EXPECT_FALSE(bv8(0x80).unsignedLessThan(bv8(0x01)));
  EXPECT_TRUE(bv8(0x80).signedLessThanEq(bv8(0x80)));
  EXPECT_TRUE(bv8(3).unsignedLessThanEq(bv8(3)));
  EXPECT_EQ(bv8(0x80).toSignedInteger(), Integer(int32_t{-128}));
  EXPECT_EQ(bv8(0x7F).toSignedInteger(), Integer(int32_t{127}));
  EXPECT_EQ(BitVector(1, 1u).toSignedInteger(), Integer(int32_t{-1}));
  EXPECT_EQ(bv8(8).isPow2(), 4u);
  EXPECT_EQ(bv8(0).isPow2(), 0u);
  EXPECT_EQ(bv8(6).isPow2(), 0u);
}

TEST(BitVectorTest, Arithmetic)
{
  EXPECT_EQ(bv8(1) - bv8(2), bv8(255));
  EXPECT_EQ(-bv8(0), bv8(0));
  EXPECT_EQ(-bv8(1), bv8(255));
  EXPECT_EQ(bv8(200) + bv8(100), bv8(44));
  EXPECT_EQ(bv8(16) * bv8(17), bv8(16));
  EXPECT_EQ(~bv8(0x0F), bv8(0xF0));
  EXPECT_EQ(bv8(0x0C) & bv8(0x0A), bv8(0x08));
  EXPECT_EQ(bv8(0x0C) | bv8(0x0A), bv8(0x0E));
  EXPECT_EQ(bv8(0x0C) ^ bv8(0x0A), bv8(0x06));
  EXPECT_EQ(bv8(100).unsignedDivTotal(bv8(7)), bv8(14));
  EXPECT_EQ(bv8(100).unsignedRemTotal(bv8(7)), bv8(2));
  for (uint32_t v : {0u, 1u, 200u})
  {
    EXPECT_EQ(bv8(v).unsignedDivTotal(bv8(0)), bv8(255));
  }
  EXPECT_EQ(bv8(7).unsignedRemTotal(bv8(0)), bv8(7));
  // The result takes the left operand's width.
  EXPECT_EQ((BitVector(4, 15u) + bv8(1)).getSize(), 4u);
}

TEST(BitVectorTest, Shifts)
{
  struct Case
  {
    uint32_t a, b, shl, lshr, ashr;
  };
  const Case cases[] = {{0x80, 9, 0x00, 0x00, 0xFF},
                        {0x80, 8, 0x00, 0x00, 0xFF},
                        {0x80, 3, 0x00, 0x10, 0xF0},
                        {0x80, 0, 0x80, 0x80, 0x80},
                        {0x40, 9, 0x00, 0x00, 0x00},
                        {0x41, 1, 0x82, 0x20, 0x20},
                        {0xC1, 1, 0x82, 0x60, 0xE0}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::to_string(c.a) + " by " + std::to_string(c.b));
    EXPECT_EQ(bv8(c.a).leftShift(bv8(c.b)), bv8(c.shl));
    EXPECT_EQ(bv8(c.a).logicalRightShift(bv8(c.b)), bv8(c.lshr));
    EXPECT_EQ(bv8(c.a).arithRightShift(bv8(c.b)), bv8(c.ashr));
  }
  // A huge amount is not converted to a machine number.
  BitVector huge(128, Integer(int32_t{1}).multiplyByPow2(100));
  EXPECT_EQ(BitVector(128, 1u).leftShift(huge), BitVector::mkZero(128));
  EXPECT_EQ(BitVector::mkOnes(128).arithRightShift(huge), BitVector::mkOnes(128));
}

TEST(BitVectorTest, WidthChanges)
{
  BitVector c = BitVector(4, 0xAu).concat(BitVector(3, 0x5u));
  EXPECT_EQ(c.getSize(), 7u);
  EXPECT_EQ(c.toString(2), "1010101");
  EXPECT_EQ(bv8(0xB4).extract(5, 2), BitVector(4, 0xDu));
  EXPECT_EQ(bv8(0xB4).extract(7, 7), BitVector(1, 1u));
  EXPECT_EQ(bv8(0x80).zeroExtend(4), BitVector(12, 0x080u));
  EXPECT_EQ(bv8(0x80).signExtend(4), BitVector(12, 0xF80u));
  EXPECT_EQ(bv8(0x7F).signExtend(4), BitVector(12, 0x07Fu));
  EXPECT_EQ(bv8(0x80).signExtend(0), bv8(0x80));
}

TEST(BitVectorTest, SetBitAndHash)
{
  BitVector b = bv8(0);
  b.setBit(7, true).setBit(0, true).setBit(7, false);
  EXPECT_EQ(b, bv8(1));
  EXPECT_TRUE(bv8(4).isBitSet(2));

  uint64_t h = (uint64_t{5} ^ 0xcbf29ce484222325ULL) * 0x100000001b3ULL;
  h = (h ^ 8) * 0x100000001b3ULL;
  EXPECT_EQ(bv8(5).hash(), h);
  EXPECT_EQ(BitVectorHashFunction()(bv8(5)), h);
  EXPECT_NE(bv8(1).hash(), BitVector(4, 1u).hash());
}

TEST(BitVectorTest, FatalOnBrokenPreconditions)
{
  EXPECT_DEATH(BitVector::mkOnes(0), "width 0");
  EXPECT_DEATH(bv8(1).extract(8, 0), "extract \\[8:0\\]");
  EXPECT_DEATH(bv8(1).extract(1, 2), "extract \\[1:2\\]");
  EXPECT_DEATH(bv8(1).setBit(8, true), "bit 8 of a bit-vector of width 8");
}

TEST(BitVectorIndexTest, PrintEqualAndHash)
{
  EXPECT_EQ(printed(BitVectorExtract(7, 0)), "[7:0]");
  EXPECT_EQ(printed(BitVectorRepeat(3)), "3");
  EXPECT_EQ(printed(IntToBitVector(8)), "[8]");
  EXPECT_EQ(printed(BitVectorBit(2)), "[2]");
  EXPECT_EQ(printed(BitVectorSize(32)), "32");
  EXPECT_EQ(printed(BitVectorZeroExtend(4)), "4");
  EXPECT_EQ(printed(BitVectorSignExtend(5)), "5");
  EXPECT_EQ(printed(BitVectorRotateLeft(6)), "6");
  EXPECT_EQ(printed(BitVectorRotateRight(7)), "7");

  EXPECT_EQ(BitVectorExtract(7, 0), BitVectorExtract(7, 0));
  EXPECT_FALSE(BitVectorExtract(7, 0) == BitVectorExtract(7, 1));
  EXPECT_FALSE(BitVectorSize(3) == BitVectorSize(4));
  EXPECT_EQ(uint32_t{IntToBitVector(9)}, 9u);

  BitVectorExtractHashFunction eh;
  EXPECT_EQ(eh(BitVectorExtract(7, 0)), 7u + 0x9e3779b9u);
  uint64_t low = 3, s = static_cast<uint32_t>(0xFFFFFFFFu + 0x9e3779b9u);
  EXPECT_EQ(eh(BitVectorExtract(0xFFFFFFFFu, 3)), low ^ ((low << 6) + (low >> 2) + s));
  EXPECT_EQ(BitVectorSizeHashFunction()(BitVectorSize(32)), 32u);
  EXPECT_EQ(BitVectorBitHashFunction()(BitVectorBit(4)), 4u);
  EXPECT_EQ(IntToBitVectorHashFunction()(IntToBitVector(8)), 8u);
  EXPECT_EQ(BitVectorRotateRightHashFunction()(BitVectorRotateRight(2)), 2u);
}

}  // namespace
}  // namespace tovra::internal
