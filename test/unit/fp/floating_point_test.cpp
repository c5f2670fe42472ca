#include "util/floating_point.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <sstream>
#include <vector>

#include "util/floating_point_literal.h"

namespace tovra::internal {
namespace {

const FloatingPointSize kSingle(8, 24);
const FloatingPointSize kDouble(11, 53);
const FloatingPointSize kHalf(5, 11);

constexpr RoundingMode RNE = RoundingMode::ROUND_NEAREST_TIES_TO_EVEN;
constexpr RoundingMode RNA = RoundingMode::ROUND_NEAREST_TIES_TO_AWAY;
constexpr RoundingMode RTP = RoundingMode::ROUND_TOWARD_POSITIVE;
constexpr RoundingMode RTN = RoundingMode::ROUND_TOWARD_NEGATIVE;
constexpr RoundingMode RTZ = RoundingMode::ROUND_TOWARD_ZERO;
const RoundingMode kAllModes[] = {RNE, RNA, RTP, RTN, RTZ};

uint32_t bitsOf(float f)
{
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

FloatingPoint single(float f)
{
  return FloatingPoint(kSingle, BitVector(32, bitsOf(f)));
}

FloatingPoint singleBits(uint32_t bits)
{
  return FloatingPoint(kSingle, BitVector(32, bits));
}

uint32_t packedBits(const FloatingPoint& fp)
{
  return fp.pack().getValue().getUnsignedInt();
}

Rational q(int64_t n, int64_t d)
{
  return Rational(n, d);
}

TEST(FloatingPointTest, UnpackedWidths)
{
  struct Case
  {
    uint32_t e, s, exponentWidth;
  };
  const Case cases[] = {{5, 11, 6},
                        {2, 3, 2},
                        {3, 7, 5},
                        {8, 24, 9},
                        {11, 53, 12},
                        {15, 113, 16}};
  for (const Case& c : cases)
  {
    FloatingPointSize size(c.e, c.s);
    EXPECT_EQ(FloatingPoint::getUnpackedExponentWidth(size), c.exponentWidth)
        << c.e << " " << c.s;
    EXPECT_EQ(FloatingPoint::getUnpackedSignificandWidth(size), c.s);
    EXPECT_EQ(FloatingPointLiteral::getUnpackedExponentWidth(size),
              c.exponentWidth);
    FloatingPoint one(size, RNE, Rational(1));
    EXPECT_EQ(one.getExponent().getSize(), c.exponentWidth);
    EXPECT_EQ(one.getSignificand().getSize(), c.s);
  }
}

TEST(FloatingPointTest, UnpackedComponents)
{
  // 1.5 is 1.1b * 2^0; the leading significand bit is explicit.
  FloatingPoint x = single(-1.5f);
  EXPECT_TRUE(x.getSign());
  EXPECT_EQ(x.getExponent(), BitVector(9, 0u));
  EXPECT_EQ(x.getSignificand(), BitVector(24, 0xC00000u));
  // The smallest subnormal 2^-149 is kept normalised below the normal range.
  FloatingPoint tiny = FloatingPoint::makeMinSubnormal(kSingle, false);
  EXPECT_EQ(tiny.getExponent().toSignedInteger(), Integer(-149));
  EXPECT_EQ(tiny.getSignificand(), BitVector(24, 0x800000u));
}

TEST(FloatingPointTest, PrintedForms)
{
  FloatingPoint one = single(1.0f);
  EXPECT_EQ(one.toString(), "(fp #b0 #b01111111 #b00000000000000000000000)");
  EXPECT_EQ(one.toString(true), "(fp (_ bv0 1) (_ bv127 8) (_ bv0 23))");
  std::stringstream ss;
  ss << single(-2.5f);
  EXPECT_EQ(ss.str(), "(fp #b1 #b10000000 #b01000000000000000000000)");
  EXPECT_EQ(FloatingPoint::makeInf(kHalf, true).toString(true),
            "(fp (_ bv1 1) (_ bv31 5) (_ bv0 10))");
}

TEST(FloatingPointTest, NaNIsCanonical)
{
  const char* expected = "(fp #b0 #b11111111 #b10000000000000000000000)";
  for (uint32_t bits : {0x7FC00000u, 0xFFC00000u, 0x7F800001u, 0xFFFFFFFFu})
  {
    FloatingPoint nan = singleBits(bits);
    EXPECT_TRUE(nan.isNaN());
    EXPECT_FALSE(nan.getSign());
    EXPECT_EQ(nan.toString(), expected);
    EXPECT_EQ(packedBits(nan), 0x7FC00000u);
  }
  EXPECT_EQ(FloatingPoint::makeNaN(kSingle).toString(), expected);
  EXPECT_EQ(single(0.0f).div(RNE, single(0.0f)).toString(), expected);
  // Negating or taking the absolute value keeps the one NaN.
  EXPECT_EQ(FloatingPoint::makeNaN(kSingle).negate().toString(), expected);
  EXPECT_EQ(FloatingPoint::makeNaN(kSingle).absolute().toString(), expected);
}

TEST(FloatingPointTest, SpecialValuesMatchTheirEncodings)
{
  struct Case
  {
    FloatingPoint fp;
    float expected;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const float denormMin = std::numeric_limits<float>::denorm_min();
  const float minNormal = std::numeric_limits<float>::min();
  const float maxNormal = std::numeric_limits<float>::max();
  const Case cases[] = {
      {FloatingPoint::makeInf(kSingle, false), inf},
      {FloatingPoint::makeInf(kSingle, true), -inf},
      {FloatingPoint::makeZero(kSingle, false), 0.0f},
      {FloatingPoint::makeZero(kSingle, true), -0.0f},
      {FloatingPoint::makeMinSubnormal(kSingle, false), denormMin},
      {FloatingPoint::makeMinSubnormal(kSingle, true), -denormMin},
      {FloatingPoint::makeMaxSubnormal(kSingle, false), minNormal - denormMin},
      {FloatingPoint::makeMaxSubnormal(kSingle, true), denormMin - minNormal},
      {FloatingPoint::makeMinNormal(kSingle, false), minNormal},
      {FloatingPoint::makeMinNormal(kSingle, true), -minNormal},
      {FloatingPoint::makeMaxNormal(kSingle, false), maxNormal},
      {FloatingPoint::makeMaxNormal(kSingle, true), -maxNormal},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(packedBits(c.fp), bitsOf(c.expected)) << c.expected;
    EXPECT_EQ(c.fp, single(c.expected)) << c.expected;
    EXPECT_EQ(c.fp.getSize(), kSingle);
  }
}

TEST(FloatingPointTest, Classification)
{
  struct Case
  {
    FloatingPoint fp;
    bool normal, subnormal, zero, infinite, nan, negative, positive;
  };
  const Case cases[] = {
      {single(1.0f), true, false, false, false, false, false, true},
      {single(-3.0f), true, false, false, false, false, true, false},
      {FloatingPoint::makeMaxSubnormal(kSingle, false),
       false,
       true,
       false,
       false,
       false,
       false,
       true},
      {FloatingPoint::makeMinSubnormal(kSingle, true),
       false,
       true,
       false,
       false,
       false,
       true,
       false},
      {FloatingPoint::makeMinNormal(kSingle, false),
       true,
       false,
       false,
       false,
       false,
       false,
       true},
      {FloatingPoint::makeZero(kSingle, false),
       false,
       false,
       true,
       false,
       false,
       false,
       true},
      {FloatingPoint::makeZero(kSingle, true),
       false,
       false,
       true,
       false,
       false,
       true,
       false},
      {FloatingPoint::makeInf(kSingle, false),
       false,
       false,
       false,
       true,
       false,
       false,
       true},
      {FloatingPoint::makeInf(kSingle, true),
       false,
       false,
       false,
       true,
       false,
       true,
       false},
      {FloatingPoint::makeNaN(kSingle),
       false,
       false,
       false,
       false,
       true,
       false,
       false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.fp.toString());
    EXPECT_EQ(c.fp.isNormal(), c.normal);
    EXPECT_EQ(c.fp.isSubnormal(), c.subnormal);
    EXPECT_EQ(c.fp.isZero(), c.zero);
    EXPECT_EQ(c.fp.isInfinite(), c.infinite);
    EXPECT_EQ(c.fp.isNaN(), c.nan);
    EXPECT_EQ(c.fp.isNegative(), c.negative);
    EXPECT_EQ(c.fp.isPositive(), c.positive);
  }
}

TEST(FloatingPointTest, EqualityAndOrdering)
{
  FloatingPoint nan = FloatingPoint::makeNaN(kSingle);
  FloatingPoint pz = FloatingPoint::makeZero(kSingle, false);
  FloatingPoint nz = FloatingPoint::makeZero(kSingle, true);
  FloatingPoint one = single(1.0f);

  EXPECT_TRUE(nan == nan);
  EXPECT_FALSE(pz == nz);
  EXPECT_TRUE(pz <= nz);
  EXPECT_TRUE(nz <= pz);
  EXPECT_FALSE(pz < nz);
  EXPECT_FALSE(nz < pz);
  for (const FloatingPoint& x : {nan, pz, one})
  {
    EXPECT_FALSE(nan < x);
    EXPECT_FALSE(x < nan);
    EXPECT_FALSE(nan <= x);
  }
  EXPECT_TRUE(single(-1.0f) < one);
  EXPECT_TRUE(one <= one);
  EXPECT_FALSE(one < one);
  EXPECT_TRUE(FloatingPoint::makeInf(kSingle, true) < single(-1e30f));
  // The same number in two formats is two different values.
  EXPECT_FALSE(one == FloatingPoint(kDouble, RNE, Rational(1)));
  EXPECT_TRUE(one != single(2.0f));
}

TEST(FloatingPointTest, Hash)
{
  FloatingPoint x = single(1.5f);
  uint64_t expected = BitVector(32, bitsOf(1.5f)).hash()
                      ^ FloatingPointSizeHashFunction()(kSingle);
  EXPECT_EQ(FloatingPointHashFunction()(x), expected);
  EXPECT_EQ(FloatingPointHashFunction()(FloatingPoint(kSingle, RNE, q(3, 2))),
            expected);
  EXPECT_NE(
      FloatingPointHashFunction()(FloatingPoint::makeZero(kSingle, false)),
      FloatingPointHashFunction()(FloatingPoint::makeZero(kSingle, true)));
}

TEST(FloatingPointTest, CopiesAreIndependent)
{
  FloatingPoint a = single(2.0f);
  FloatingPoint b(a);
  EXPECT_EQ(a, b);
  EXPECT_NE(a.getLiteral(), b.getLiteral());
  b = single(3.0f);
  EXPECT_EQ(a, single(2.0f));
  EXPECT_EQ(b, single(3.0f));
  b = b;
  EXPECT_EQ(b, single(3.0f));
  FloatingPoint c(new FloatingPointLiteral(
      kSingle, FloatingPointLiteral::SPECIAL_INF, true));
  EXPECT_EQ(c, FloatingPoint::makeInf(kSingle, true));
}

TEST(FloatingPointTest, IEEEFields)
{
  BitVector sign, exp, sig;
  single(-0.75f).getIEEEBitvectors(sign, exp, sig);
  EXPECT_EQ(sign, BitVector(1, 1u));
  EXPECT_EQ(exp, BitVector(8, 126u));
  EXPECT_EQ(sig, BitVector(23, 0x400000u));
  EXPECT_EQ(single(-0.75f).pack(), BitVector(32, bitsOf(-0.75f)));
  FloatingPoint fromParts(8, 24, BitVector(32, bitsOf(-0.75f)));
  EXPECT_EQ(fromParts, single(-0.75f));
}

TEST(FloatingPointTest, FromRationalZeroAndSimpleValues)
{
  for (RoundingMode rm : kAllModes)
  {
    FloatingPoint zero(kSingle, rm, Rational(0));
    EXPECT_TRUE(zero.isZero());
    EXPECT_FALSE(zero.getSign());
  }
  FloatingPoint half(kSingle, RTN, q(-1, 2));
  BitVector sign, exp, sig;
  half.getIEEEBitvectors(sign, exp, sig);
  EXPECT_EQ(sign, BitVector(1, 1u));
  EXPECT_EQ(exp, BitVector(8, 0x7Eu));
  EXPECT_EQ(sig, BitVector(23, 0u));
  EXPECT_EQ(FloatingPoint(kSingle, RNE, Rational(1)), single(1.0f));
  EXPECT_EQ(FloatingPoint(kSingle, RTZ, Rational(3)), single(3.0f));
  EXPECT_EQ(FloatingPoint(kSingle, RNE, q(-7, 4)), single(-1.75f));
  EXPECT_EQ(FloatingPoint(kDouble, RNE, q(1, 1024)).convertToRational().first,
            q(1, 1024));
}

TEST(FloatingPointTest, FromRationalRounding)
{
  // 1/10 = 1.100110011...b * 2^-4; the 24-bit significand rounds up to
  // nearest, the truncation is one unit in the last place below it.
  struct Case
  {
    Rational r;
    RoundingMode rm;
    uint32_t bits;
  };
  const Case cases[] = {
      {q(1, 10), RNE, 0x3DCCCCCDu},
      {q(1, 10), RNA, 0x3DCCCCCDu},
      {q(1, 10), RTP, 0x3DCCCCCDu},
      {q(1, 10), RTZ, 0x3DCCCCCCu},
      {q(1, 10), RTN, 0x3DCCCCCCu},
      {q(-1, 10), RTN, 0xBDCCCCCDu},
      {q(-1, 10), RTZ, 0xBDCCCCCCu},
      // 2^24 + 1 lies halfway between 2^24 and 2^24 + 2.
      {Rational(16777217), RNE, bitsOf(16777216.0f)},
      {Rational(16777217), RNA, bitsOf(16777218.0f)},
      {Rational(-16777217), RNA, bitsOf(-16777218.0f)},
      {Rational(16777219), RNE, bitsOf(16777220.0f)},
      {Rational(16777217), RTP, bitsOf(16777218.0f)},
      {Rational(16777217), RTZ, bitsOf(16777216.0f)},
      {Rational(int64_t(1) << 40) + q(1, 3), RNE, bitsOf(1099511627776.0f)},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(packedBits(FloatingPoint(kSingle, c.rm, c.r)), c.bits)
        << c.r << " " << c.rm;
  }
}

TEST(FloatingPointTest, FromRationalOutOfRange)
{
  Rational huge = Rational(Integer(1).multiplyByPow2(200));
  FloatingPoint inf = FloatingPoint::makeInf(kSingle, false);
  FloatingPoint ninf = FloatingPoint::makeInf(kSingle, true);
  FloatingPoint max = FloatingPoint::makeMaxNormal(kSingle, false);
  FloatingPoint nmax = FloatingPoint::makeMaxNormal(kSingle, true);
  EXPECT_EQ(FloatingPoint(kSingle, RNE, huge), inf);
  EXPECT_EQ(FloatingPoint(kSingle, RNA, huge), inf);
  EXPECT_EQ(FloatingPoint(kSingle, RTP, huge), inf);
  EXPECT_EQ(FloatingPoint(kSingle, RTZ, huge), max);
  EXPECT_EQ(FloatingPoint(kSingle, RTN, huge), max);
  EXPECT_EQ(FloatingPoint(kSingle, RNE, -huge), ninf);
  EXPECT_EQ(FloatingPoint(kSingle, RTP, -huge), nmax);
  EXPECT_EQ(FloatingPoint(kSingle, RTN, -huge), ninf);

  // A quarter of the smallest subnormal.
  Rational tiny(Integer(1), Integer(1).multiplyByPow2(151));
  FloatingPoint pz = FloatingPoint::makeZero(kSingle, false);
  FloatingPoint nz = FloatingPoint::makeZero(kSingle, true);
  FloatingPoint sub = FloatingPoint::makeMinSubnormal(kSingle, false);
  FloatingPoint nsub = FloatingPoint::makeMinSubnormal(kSingle, true);
  EXPECT_EQ(FloatingPoint(kSingle, RNE, tiny), pz);
  EXPECT_EQ(FloatingPoint(kSingle, RNA, tiny), pz);
  EXPECT_EQ(FloatingPoint(kSingle, RTZ, tiny), pz);
  EXPECT_EQ(FloatingPoint(kSingle, RTN, tiny), pz);
  EXPECT_EQ(FloatingPoint(kSingle, RTP, tiny), sub);
  EXPECT_EQ(FloatingPoint(kSingle, RNE, -tiny), nz);
  EXPECT_EQ(FloatingPoint(kSingle, RTN, -tiny), nsub);
  EXPECT_EQ(FloatingPoint(kSingle, RTP, -tiny), nz);
  // Exactly half the smallest subnormal is a tie.
  Rational halfSub(Integer(1), Integer(1).multiplyByPow2(150));
  EXPECT_EQ(FloatingPoint(kSingle, RNE, halfSub), pz);
  EXPECT_EQ(FloatingPoint(kSingle, RNA, halfSub), sub);
  // Far beyond any exponent the format or an int64 shift could hold.
  Rational enormous = Rational(Integer(3).multiplyByPow2(100000));
  EXPECT_EQ(FloatingPoint(kDouble, RNE, enormous),
            FloatingPoint::makeInf(kDouble, false));
  EXPECT_EQ(FloatingPoint(kDouble, RNE, Rational(1) / enormous),
            FloatingPoint::makeZero(kDouble, false));
}

TEST(FloatingPointTest, FromBitVectorInteger)
{
  EXPECT_EQ(FloatingPoint(kSingle, RNE, BitVector(8, 0xFFu), true),
            single(-1.0f));
  EXPECT_EQ(FloatingPoint(kSingle, RNE, BitVector(8, 0xFFu), false),
            single(255.0f));
  EXPECT_EQ(FloatingPoint(kSingle, RNE, BitVector(8, 0x80u), true),
            single(-128.0f));
  EXPECT_EQ(FloatingPoint(kSingle, RNE, BitVector(8, 0u), true),
            FloatingPoint::makeZero(kSingle, false));
  EXPECT_EQ(FloatingPoint(kSingle, RNE, BitVector(1, 1u), false), single(1.0f));
  // 2^32 - 1 needs 32 significand bits.
  EXPECT_EQ(FloatingPoint(kSingle, RTZ, BitVector(32, 0xFFFFFFFFu), false),
            single(4294967040.0f));
  EXPECT_EQ(FloatingPoint(kSingle, RNE, BitVector(32, 0xFFFFFFFFu), false),
            single(4294967296.0f));
  // Too large for half precision.
  EXPECT_EQ(FloatingPoint(kHalf, RNE, BitVector(32, 100000u), false),
            FloatingPoint::makeInf(kHalf, false));
  EXPECT_EQ(FloatingPoint(kHalf, RTZ, BitVector(32, 100000u), false),
            FloatingPoint::makeMaxNormal(kHalf, false));
}

TEST(FloatingPointTest, ToRational)
{
  auto r = FloatingPoint::makeZero(kSingle, true).convertToRational();
  EXPECT_EQ(r.first, Rational(0));
  EXPECT_TRUE(r.second);
  r = FloatingPoint::makeNaN(kSingle).convertToRational();
  EXPECT_EQ(r.first, Rational(0));
  EXPECT_FALSE(r.second);
  r = FloatingPoint::makeInf(kSingle, true).convertToRational();
  EXPECT_EQ(r.first, Rational(0));
  EXPECT_FALSE(r.second);
  r = single(0.75f).convertToRational();
  EXPECT_EQ(r.first, q(3, 4));
  EXPECT_TRUE(r.second);
  EXPECT_EQ(single(-6.0f).convertToRational().first, Rational(-6));
  EXPECT_EQ(single(1e30f).convertToRational().first,
            *Rational::fromDouble(1e30f));
  EXPECT_EQ(
      FloatingPoint::makeMinSubnormal(kSingle, true).convertToRational().first,
      Rational(Integer(-1), Integer(1).multiplyByPow2(149)));
  EXPECT_EQ(
      FloatingPoint::makeMaxNormal(kSingle, false).convertToRational().first,
      *Rational::fromDouble(std::numeric_limits<float>::max()));

  EXPECT_EQ(single(2.5f).convertToRationalTotal(Rational(7)), q(5, 2));
  EXPECT_EQ(FloatingPoint::makeNaN(kSingle).convertToRationalTotal(Rational(7)),
            Rational(7));
  EXPECT_EQ(FloatingPoint::makeInf(kSingle, false)
                .convertToRationalTotal(Rational(7)),
            Rational(7));
}

TEST(FloatingPointTest, RationalRoundTrip)
{
  for (float f : {1.0f, -0.1f, 3.14159f, 1e-40f, -1e-45f, 6.5e37f, 123456.789f})
  {
    FloatingPoint fp = single(f);
    Rational r = fp.convertToRational().first;
    EXPECT_EQ(r, *Rational::fromDouble(f)) << f;
    for (RoundingMode rm : kAllModes)
    {
      EXPECT_EQ(FloatingPoint(kSingle, rm, r), fp) << f << " " << rm;
    }
  }
}

TEST(FloatingPointTest, MaxAndMin)
{
  FloatingPoint pz = FloatingPoint::makeZero(kSingle, false);
  FloatingPoint nz = FloatingPoint::makeZero(kSingle, true);
  FloatingPoint nan = FloatingPoint::makeNaN(kSingle);
  FloatingPoint one = single(1.0f);
  FloatingPoint two = single(2.0f);

  EXPECT_FALSE(pz.max(nz).second);
  EXPECT_FALSE(nz.max(pz).second);
  EXPECT_FALSE(pz.min(nz).second);
  EXPECT_EQ(pz.maxTotal(nz, true), nz);
  EXPECT_EQ(pz.maxTotal(nz, false), pz);
  EXPECT_EQ(pz.minTotal(nz, true), pz);
  EXPECT_EQ(pz.minTotal(nz, false), nz);
  // Zeros of the same sign are interchangeable.
  EXPECT_TRUE(pz.max(pz).second);
  EXPECT_TRUE(nz.min(nz).second);

  auto m = one.max(two);
  EXPECT_EQ(m.first, two);
  EXPECT_TRUE(m.second);
  m = two.max(one);
  EXPECT_EQ(m.first, two);
  EXPECT_TRUE(m.second);
  m = one.min(two);
  EXPECT_EQ(m.first, one);
  EXPECT_TRUE(m.second);
  m = nan.max(one);
  EXPECT_EQ(m.first, one);
  EXPECT_TRUE(m.second);
  m = one.max(nan);
  EXPECT_EQ(m.first, one);
  EXPECT_TRUE(m.second);
  m = nan.min(one);
  EXPECT_EQ(m.first, one);
  m = one.min(nan);
  EXPECT_EQ(m.first, one);
  m = nan.max(nan);
  EXPECT_TRUE(m.first.isNaN());
  EXPECT_TRUE(m.second);
  EXPECT_EQ(single(-5.0f).max(FloatingPoint::makeInf(kSingle, true)).first,
            single(-5.0f));
}

TEST(FloatingPointTest, ToBitVector)
{
  const FloatingPoint nan = FloatingPoint::makeNaN(kSingle);
  const FloatingPoint inf = FloatingPoint::makeInf(kSingle, false);
  for (bool isSigned : {false, true})
  {
    EXPECT_FALSE(nan.convertToBV(8, RNE, isSigned).second);
    EXPECT_FALSE(inf.convertToBV(8, RNE, isSigned).second);
    EXPECT_FALSE(inf.negate().convertToBV(8, RNE, isSigned).second);
    EXPECT_FALSE(single(1000.0f).convertToBV(8, RNE, isSigned).second);
    EXPECT_EQ(nan.convertToBVTotal(8, RNE, isSigned, BitVector(8, 42u)),
              BitVector(8, 42u));
  }

  struct Case
  {
    float f;
    RoundingMode rm;
    bool isSigned;
    bool defined;
    uint32_t bits;
  };
  const Case cases[] = {
      {2.5f, RNE, false, true, 2},     {2.5f, RNA, false, true, 3},
      {2.5f, RTP, false, true, 3},     {2.5f, RTZ, false, true, 2},
      {-2.5f, RNE, true, true, 0xFE},  {-2.5f, RTN, true, true, 0xFD},
      {255.4f, RNE, false, true, 255}, {255.6f, RNE, false, false, 0},
      {255.6f, RTZ, false, true, 255}, {127.4f, RNE, true, true, 127},
      {127.6f, RNE, true, false, 0},   {-128.4f, RNE, true, true, 0x80},
      {-128.6f, RNE, true, false, 0},  {-0.3f, RNE, false, true, 0},
      {-0.7f, RNE, false, false, 0},   {-0.7f, RTZ, false, true, 0},
      {-1.0f, RTZ, false, false, 0},   {-0.0f, RNE, false, true, 0},
      {-0.0f, RNE, true, true, 0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.f << " " << c.rm << " " << c.isSigned);
    auto bv = single(c.f).convertToBV(8, c.rm, c.isSigned);
    EXPECT_EQ(bv.second, c.defined);
    if (c.defined)
    {
      EXPECT_EQ(bv.first, BitVector(8, c.bits));
      EXPECT_EQ(
          single(c.f).convertToBVTotal(8, c.rm, c.isSigned, BitVector(8, 77u)),
          BitVector(8, c.bits));
    }
    else
    {
      EXPECT_EQ(
          single(c.f).convertToBVTotal(8, c.rm, c.isSigned, BitVector(8, 77u)),
          BitVector(8, 77u));
    }
  }
}

TEST(FloatingPointTest, ConvertBetweenFormats)
{
  FloatingPoint third(kDouble, RNE, q(1, 3));
  EXPECT_EQ(third.convert(kSingle, RNE), FloatingPoint(kSingle, RNE, q(1, 3)));
  EXPECT_EQ(third.convert(kSingle, RTP), FloatingPoint(kSingle, RTP, q(1, 3)));
  EXPECT_EQ(third.convert(kSingle, RTN), FloatingPoint(kSingle, RTN, q(1, 3)));
  EXPECT_EQ(third.convert(kSingle, RNE).getSize(), kSingle);
  // Widening is exact.
  EXPECT_EQ(single(0.1f).convert(kDouble, RTZ).convertToRational().first,
            single(0.1f).convertToRational().first);
  // Narrowing can overflow or underflow.
  EXPECT_EQ(single(70000.0f).convert(kHalf, RNE),
            FloatingPoint::makeInf(kHalf, false));
  EXPECT_EQ(single(70000.0f).convert(kHalf, RTZ),
            FloatingPoint::makeMaxNormal(kHalf, false));
  EXPECT_EQ(single(-1e-10f).convert(kHalf, RNE),
            FloatingPoint::makeZero(kHalf, true));
  EXPECT_EQ(single(-1e-10f).convert(kHalf, RTN),
            FloatingPoint::makeMinSubnormal(kHalf, true));
  EXPECT_TRUE(FloatingPoint::makeNaN(kSingle).convert(kHalf, RNE).isNaN());
  EXPECT_EQ(FloatingPoint::makeZero(kSingle, true).convert(kHalf, RNE),
            FloatingPoint::makeZero(kHalf, true));
}

/**
 * Correct rounding in a small format, by search over all its finite values:
 * an oracle for the formats SymFPU handles least well.
 */
class SmallFormatReference
{
 public:
  explicit SmallFormatReference(const FloatingPointSize& size) : d_size(size)
  {
    // The positive encodings count upwards in value, from +0 to +inf.
    uint32_t infBits = ((1u << size.exponentWidth()) - 1)
                       << size.packedSignificandWidth();
    for (uint32_t bits = 0; bits < infBits; ++bits)
    {
      d_values.push_back(
          FloatingPoint(size, BitVector(size.packedWidth(), bits))
              .convertToRational()
              .first);
    }
    // +inf stands for the next value after the largest finite one.
    Rational last = d_values.back();
    d_values.push_back(last + (last - d_values[d_values.size() - 2]));
  }

  FloatingPoint round(RoundingMode rm, const Rational& r) const
  {
    bool negative = r.sgn() < 0;
    Rational a = r.abs();
    size_t below = 0;
    while (below + 1 < d_values.size() && d_values[below + 1] <= a)
    {
      ++below;
    }
    size_t chosen = below;
    if (a != d_values[below] && below + 1 < d_values.size())
    {
      Rational midpoint = (d_values[below] + d_values[below + 1]) / Rational(2);
      bool up = false;
      switch (rm)
      {
        case RNE: up = a > midpoint || (a == midpoint && below % 2 == 1); break;
        case RNA: up = a >= midpoint; break;
        case RTP: up = !negative; break;
        case RTN: up = negative; break;
        case RTZ: up = false; break;
      }
      chosen = up ? below + 1 : below;
    }
    else if (below + 1 == d_values.size()
             && (rm == RTZ || rm == (negative ? RTP : RTN)))
    {
      // Beyond the largest value, directed rounding stops at it.
      chosen = below - 1;
    }
    FloatingPoint result(
        d_size, BitVector(d_size.packedWidth(), static_cast<uint32_t>(chosen)));
    return negative ? result.negate() : result;
  }

 private:
  FloatingPointSize d_size;
  std::vector<Rational> d_values;
};

TEST(FloatingPointTest, SmallFormatsRoundCorrectly)
{
  // Significand width 3 and conversions between formats of equal unpacked
  // exponent width are where SymFPU's rounder needs care.
  const FloatingPointSize from(3, 4);
  const FloatingPointSize to(4, 3);
  SmallFormatReference reference(to);
  for (uint32_t bits = 0; bits < (1u << from.packedWidth()); ++bits)
  {
    FloatingPoint x(from, BitVector(from.packedWidth(), bits));
    std::pair<Rational, bool> exact = x.convertToRational();
    if (!exact.second || x.isZero())
    {
      continue;
    }
    // Values between and beside the neighbours of x, ties included.
    Rational step = exact.first.abs() / Rational(16);
    for (RoundingMode rm : kAllModes)
    {
      SCOPED_TRACE(testing::Message() << x << " " << rm);
      EXPECT_EQ(x.convert(to, rm), reference.round(rm, exact.first));
      for (int64_t k : {-3, -1, 1, 5})
      {
        Rational r = exact.first + step * Rational(k);
        EXPECT_EQ(FloatingPoint(to, rm, r), reference.round(rm, r)) << r;
      }
    }
  }
  for (uint32_t v = 0; v < 64; ++v)
  {
    for (RoundingMode rm : kAllModes)
    {
      BitVector bv(6, v);
      EXPECT_EQ(FloatingPoint(to, rm, bv, false),
                reference.round(rm, Rational(v)))
          << v << " " << rm;
      EXPECT_EQ(FloatingPoint(to, rm, bv, true),
                reference.round(rm, Rational(bv.toSignedInteger())))
          << v << " " << rm;
    }
  }
}

TEST(FloatingPointTest, RoundingToOneBitLessPrecision)
{
  // SymFPU rounds only from two or more extra significand bits.
  const FloatingPointSize narrow(8, 23);
  FloatingPoint tie = single(1.0f + 0x1p-23f);
  EXPECT_EQ(tie.convert(narrow, RNE), FloatingPoint(narrow, RNE, Rational(1)));
  EXPECT_EQ(tie.convert(narrow, RNA),
            FloatingPoint(narrow, RNE, Rational(1) + q(1, 1 << 22)));
  EXPECT_EQ(
      FloatingPoint(FloatingPointSize(5, 9), RNE, BitVector(9, 255u), true),
      FloatingPoint(FloatingPointSize(5, 9), RNE, Rational(255)));
  EXPECT_EQ(
      FloatingPoint(FloatingPointSize(5, 8), RNE, BitVector(9, 511u), false),
      FloatingPoint(FloatingPointSize(5, 8), RNE, Rational(512)));
  EXPECT_EQ(
      FloatingPoint(FloatingPointSize(5, 8), RTZ, BitVector(9, 511u), false),
      FloatingPoint(FloatingPointSize(5, 8), RNE, Rational(510)));
}

TEST(FloatingPointTest, ToOneBitSignedBitVector)
{
  // The one-bit two's-complement values are -1 and 0.
  struct Case
  {
    float f;
    bool defined;
    uint32_t bits;
  };
  const Case cases[] = {{-1.0f, true, 1},
                        {-0.6f, true, 1},
                        {0.4f, true, 0},
                        {-0.0f, true, 0},
                        {1.0f, false, 0},
                        {-1.6f, false, 0},
                        {-2.0f, false, 0}};
  for (const Case& c : cases)
  {
    auto bv = single(c.f).convertToBV(1, RNE, true);
    EXPECT_EQ(bv.second, c.defined) << c.f;
    if (c.defined)
    {
      EXPECT_EQ(bv.first, BitVector(1, c.bits)) << c.f;
    }
  }
  EXPECT_FALSE(
      FloatingPoint::makeNaN(kSingle).convertToBV(1, RNE, true).second);
  EXPECT_EQ(single(5.0f).convertToBVTotal(1, RNE, true, BitVector(1, 1u)),
            BitVector(1, 1u));
}

}  // namespace
}  // namespace tovra::internal
