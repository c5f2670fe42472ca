// The IEEE operations checked against this machine's float and double
// arithmetic under each hardware rounding mode, and against exact rational
// arithmetic rounded once (which also covers ties-to-away, a mode the
// hardware lacks).
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "util/floating_point.h"

namespace tovra::internal {
namespace {

const FloatingPointSize kSingle(8, 24);
const FloatingPointSize kDouble(11, 53);

constexpr RoundingMode RNE = RoundingMode::ROUND_NEAREST_TIES_TO_EVEN;
constexpr RoundingMode RNA = RoundingMode::ROUND_NEAREST_TIES_TO_AWAY;

/** A rounding mode of both worlds. */
struct Mode
{
  RoundingMode rm;
  int hardware;
};
const Mode kHardwareModes[] = {
    {RNE, FE_TONEAREST},
    {RoundingMode::ROUND_TOWARD_POSITIVE, FE_UPWARD},
    {RoundingMode::ROUND_TOWARD_NEGATIVE, FE_DOWNWARD},
    {RoundingMode::ROUND_TOWARD_ZERO, FE_TOWARDZERO},
};
const RoundingMode kAllModes[] = {RNE,
                                  RNA,
                                  RoundingMode::ROUND_TOWARD_POSITIVE,
                                  RoundingMode::ROUND_TOWARD_NEGATIVE,
                                  RoundingMode::ROUND_TOWARD_ZERO};

/**
 * Sets the hardware rounding mode for its lifetime. The operands and results
 * of the hardware operations inside are volatile, so that the compiler
 * neither folds them nor moves them out of the scope.
 */
class HardwareRounding
{
 public:
  explicit HardwareRounding(int mode) : d_saved(std::fegetround())
  {
    std::fesetround(mode);
  }
  ~HardwareRounding() { std::fesetround(d_saved); }

 private:
  int d_saved;
};

uint32_t bitsOf(float f)
{
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

uint64_t bitsOf(double d)
{
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  return bits;
}

FloatingPoint toFp(float f)
{
  return FloatingPoint(kSingle, BitVector(32, bitsOf(f)));
}

FloatingPoint toFp(double d)
{
  return FloatingPoint(kDouble, BitVector(64, bitsOf(d)));
}

/** Equal IEEE results; every NaN is the one NaN. */
template <class F>
::testing::AssertionResult sameResult(const FloatingPoint& actual, F expected)
{
  if (std::isnan(expected) ? actual.isNaN() : actual == toFp(expected))
  {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "got " << actual << ", expected " << toFp(expected) << " ("
         << expected << ")";
}

const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kMax = std::numeric_limits<float>::max();
const float kMinNormal = std::numeric_limits<float>::min();
const float kDenormMin = std::numeric_limits<float>::denorm_min();

const std::vector<float> kValues = {
    0.0f,        -0.0f,
    1.0f,        -1.0f,
    1.5f,        0.1f,
    -3.25f,      2.5f,
    -0.5f,       7.0f,
    16777217.0f, 1e30f,
    -1e-30f,     123.456f,
    kMax,        -kMax,
    kMinNormal,  kMinNormal - kDenormMin,
    kDenormMin,  -3 * kDenormMin,
    kInf,        -kInf,
    kNaN,
};

/** The finite values with their exact rational values. */
std::vector<std::pair<FloatingPoint, Rational>> finiteValues()
{
  std::vector<std::pair<FloatingPoint, Rational>> result;
  for (float f : kValues)
  {
    if (std::isfinite(f))
    {
      result.emplace_back(toFp(f), *Rational::fromDouble(f));
    }
  }
  return result;
}

TEST(FloatingPointIeeeTest, BinaryOperationsMatchHardware)
{
  for (const Mode& mode : kHardwareModes)
  {
    for (float a : kValues)
    {
      for (float b : kValues)
      {
        SCOPED_TRACE(::testing::Message() << a << " " << b << " " << mode.rm);
        volatile float va = a;
        volatile float vb = b;
        volatile float sum, difference, product, quotient;
        {
          HardwareRounding hw(mode.hardware);
          sum = va + vb;
          difference = va - vb;
          product = va * vb;
          quotient = va / vb;
        }
        FloatingPoint x = toFp(a);
        FloatingPoint y = toFp(b);
        EXPECT_TRUE(sameResult(x.add(mode.rm, y), sum));
        EXPECT_TRUE(sameResult(x.sub(mode.rm, y), difference));
        EXPECT_TRUE(sameResult(x.mult(mode.rm, y), product));
        EXPECT_TRUE(sameResult(x.div(mode.rm, y), quotient));
      }
    }
  }
}

TEST(FloatingPointIeeeTest, TiesToAwayRoundsExactResultsOnce)
{
  auto values = finiteValues();
  for (const auto& [x, rx] : values)
  {
    for (const auto& [y, ry] : values)
    {
      SCOPED_TRACE(::testing::Message() << x << " " << y);
      // Exact zeros take their sign from the operands and the mode, which a
      // rational does not carry; the hardware test covers them.
      if (!(rx + ry).isZero())
      {
        EXPECT_EQ(x.add(RNA, y), FloatingPoint(kSingle, RNA, rx + ry));
      }
      if (!(rx - ry).isZero())
      {
        EXPECT_EQ(x.sub(RNA, y), FloatingPoint(kSingle, RNA, rx - ry));
      }
      if (!(rx * ry).isZero())
      {
        EXPECT_EQ(x.mult(RNA, y), FloatingPoint(kSingle, RNA, rx * ry));
      }
      if (!ry.isZero() && !rx.isZero())
      {
        EXPECT_EQ(x.div(RNA, y), FloatingPoint(kSingle, RNA, rx / ry));
      }
    }
  }
}

TEST(FloatingPointIeeeTest, FusedMultiplyAdd)
{
  const std::vector<float> values = {
      0.0f, -0.0f, 1.0f, -1.5f, 0.1f, kDenormMin, kMax, -kInf};
  for (float a : values)
  {
    for (float b : values)
    {
      for (float c : values)
      {
        for (const Mode& mode : kHardwareModes)
        {
          SCOPED_TRACE(::testing::Message()
                       << a << " " << b << " " << c << " " << mode.rm);
          volatile float va = a, vb = b, vc = c;
          volatile float expected;
          {
            HardwareRounding hw(mode.hardware);
            expected = std::fma(va, vb, vc);
          }
          EXPECT_TRUE(
              sameResult(toFp(a).fma(mode.rm, toFp(b), toFp(c)), expected));
        }
        if (std::isfinite(a) && std::isfinite(b) && std::isfinite(c))
        {
          Rational exact = *Rational::fromDouble(a) * *Rational::fromDouble(b)
                           + *Rational::fromDouble(c);
          if (!exact.isZero())
          {
            EXPECT_EQ(toFp(a).fma(RNA, toFp(b), toFp(c)),
                      FloatingPoint(kSingle, RNA, exact))
                << a << " " << b << " " << c;
          }
        }
      }
    }
  }
  const FloatingPoint nan = toFp(kNaN);
  const FloatingPoint one = toFp(1.0f);
  EXPECT_TRUE(nan.fma(RNE, one, one).isNaN());
  EXPECT_TRUE(one.fma(RNE, nan, one).isNaN());
  EXPECT_TRUE(one.fma(RNE, one, nan).isNaN());
  EXPECT_TRUE(toFp(kInf).fma(RNE, toFp(0.0f), one).isNaN());
}

TEST(FloatingPointIeeeTest, UnaryOperations)
{
  for (float a : kValues)
  {
    volatile float va = a;
    SCOPED_TRACE(::testing::Message() << a);
    EXPECT_TRUE(sameResult(toFp(a).absolute(), std::fabs(va)));
    EXPECT_TRUE(sameResult(toFp(a).negate(), -va));
    for (const Mode& mode : kHardwareModes)
    {
      SCOPED_TRACE(::testing::Message() << mode.rm);
      volatile float root, integral;
      {
        HardwareRounding hw(mode.hardware);
        root = std::sqrt(va);
        integral = std::nearbyint(va);
      }
      EXPECT_TRUE(sameResult(toFp(a).sqrt(mode.rm), root));
      EXPECT_TRUE(sameResult(toFp(a).rti(mode.rm), integral));
    }
    // A square root is never halfway between two floats, so ties-to-away
    // agrees with ties-to-even; std::round rounds ties away from zero.
    EXPECT_TRUE(sameResult(toFp(a).sqrt(RNA), std::sqrt(va)));
    EXPECT_TRUE(sameResult(toFp(a).rti(RNA), std::round(va)));
  }
  EXPECT_TRUE(sameResult(toFp(-0.5f).rti(RNA), -1.0f));
  EXPECT_TRUE(sameResult(toFp(-0.3f).rti(RNA), -0.0f));
}

TEST(FloatingPointIeeeTest, Remainder)
{
  for (float a : kValues)
  {
    for (float b : kValues)
    {
      volatile float va = a, vb = b;
      EXPECT_TRUE(sameResult(toFp(a).rem(toFp(b)), std::remainder(va, vb)))
          << a << " " << b;
    }
  }
}

TEST(FloatingPointIeeeTest, Comparisons)
{
  for (float a : kValues)
  {
    for (float b : kValues)
    {
      volatile float va = a, vb = b;
      EXPECT_EQ(toFp(a) < toFp(b), va < vb) << a << " " << b;
      EXPECT_EQ(toFp(a) <= toFp(b), va <= vb) << a << " " << b;
      // SMT-LIB equality is equality of the IEEE values, with one NaN.
      bool same = std::isnan(a) ? std::isnan(b) : bitsOf(a) == bitsOf(b);
      EXPECT_EQ(toFp(a) == toFp(b), same) << a << " " << b;
    }
  }
}

TEST(FloatingPointIeeeTest, ConversionsBetweenFormats)
{
  const std::vector<double> doubles = {0.1,
                                       -1.0 / 3,
                                       1e39,
                                       -1e39,
                                       1e-46,
                                       -1e-46,
                                       3.4028235677973366e38,
                                       1e-40,
                                       16777217.0,
                                       -0.0,
                                       1e300,
                                       5e-324,
                                       2.5,
                                       std::nan("")};
  for (double d : doubles)
  {
    for (const Mode& mode : kHardwareModes)
    {
      volatile double vd = d;
      volatile float expected;
      {
        HardwareRounding hw(mode.hardware);
        expected = static_cast<float>(vd);
      }
      EXPECT_TRUE(sameResult(toFp(d).convert(kSingle, mode.rm), expected))
          << d << " " << mode.rm;
    }
  }
  for (float f : kValues)
  {
    EXPECT_TRUE(
        sameResult(toFp(f).convert(kDouble, RNE), static_cast<double>(f)))
        << f;
  }
}

TEST(FloatingPointIeeeTest, FromRationalMatchesHardwareConversion)
{
  // Exact values of doubles, rounded to single precision: spread over the
  // normal and subnormal ranges and beyond the largest float.
  std::vector<double> doubles;
  uint64_t state = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < 300; ++i)
  {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    int exponent = static_cast<int>(state >> 58) * 9 - 300;  // -300 .. 267
    double mantissa =
        1.0 + static_cast<double>(state & 0xFFFFFFFFFFull) / 0x1p40;
    double d = std::ldexp(mantissa, exponent / 2);
    doubles.push_back((state >> 40) & 1 ? -d : d);
  }
  for (double d : doubles)
  {
    Rational exact = *Rational::fromDouble(d);
    for (const Mode& mode : kHardwareModes)
    {
      volatile double vd = d;
      volatile float expected;
      {
        HardwareRounding hw(mode.hardware);
        expected = static_cast<float>(vd);
      }
      EXPECT_TRUE(sameResult(FloatingPoint(kSingle, mode.rm, exact), expected))
          << d << " " << mode.rm;
    }
  }
}

TEST(FloatingPointIeeeTest, IntegersToFloatingPoint)
{
  const std::vector<int32_t> ints = {
      0, 1, -1, 7, 16777217, -16777219, 123456789, -2147483647 - 1, 2147483647};
  for (int32_t i : ints)
  {
    for (const Mode& mode : kHardwareModes)
    {
      volatile int32_t vi = i;
      volatile uint32_t vu = static_cast<uint32_t>(i);
      volatile float fromSigned, fromUnsigned;
      {
        HardwareRounding hw(mode.hardware);
        fromSigned = static_cast<float>(vi);
        fromUnsigned = static_cast<float>(vu);
      }
      BitVector bv(32, static_cast<uint32_t>(i));
      EXPECT_TRUE(
          sameResult(FloatingPoint(kSingle, mode.rm, bv, true), fromSigned))
          << i << " " << mode.rm;
      EXPECT_TRUE(
          sameResult(FloatingPoint(kSingle, mode.rm, bv, false), fromUnsigned))
          << i << " " << mode.rm;
    }
    EXPECT_EQ(FloatingPoint(
                  kSingle, RNA, BitVector(32, static_cast<uint32_t>(i)), true),
              FloatingPoint(kSingle, RNA, Rational(i)))
        << i;
  }
}

TEST(FloatingPointIeeeTest, FloatingPointToIntegers)
{
  const std::vector<float> values = {0.0f,
                                     -0.0f,
                                     0.5f,
                                     1.5f,
                                     -2.5f,
                                     -0.7f,
                                     2147483520.0f,
                                     2147483648.0f,
                                     -2147483648.0f,
                                     4294967040.0f,
                                     4294967296.0f,
                                     -1e-30f,
                                     1e30f,
                                     kInf,
                                     kNaN};
  for (float f : values)
  {
    for (RoundingMode rm : kAllModes)
    {
      SCOPED_TRACE(::testing::Message() << f << " " << rm);
      // The integer the value rounds to, when there is one.
      std::pair<Rational, bool> integral = toFp(f).rti(rm).convertToRational();
      bool fitsSigned = integral.second
                        && integral.first >= Rational(INT64_C(-2147483648))
                        && integral.first <= Rational(INT64_C(2147483647));
      bool fitsUnsigned = integral.second && integral.first >= Rational(0)
                          && integral.first <= Rational(UINT64_C(4294967295));
      auto asSigned = toFp(f).convertToBV(32, rm, true);
      auto asUnsigned = toFp(f).convertToBV(32, rm, false);
      EXPECT_EQ(asSigned.second, fitsSigned);
      EXPECT_EQ(asUnsigned.second, fitsUnsigned);
      if (fitsSigned)
      {
        EXPECT_EQ(asSigned.first.toSignedInteger(),
                  integral.first.getNumerator());
      }
      if (fitsUnsigned)
      {
        EXPECT_EQ(asUnsigned.first.getValue(), integral.first.getNumerator());
      }
    }
  }
}

TEST(FloatingPointIeeeTest, DoublePrecisionArithmetic)
{
  const std::vector<double> values = {
      0.1, -2.0 / 3, 1e308, 4.9e-324, -2.2250738585072014e-308, 3.0, -0.0};
  for (const Mode& mode : kHardwareModes)
  {
    for (double a : values)
    {
      for (double b : values)
      {
        volatile double va = a, vb = b;
        volatile double sum, product, quotient;
        {
          HardwareRounding hw(mode.hardware);
          sum = va + vb;
          product = va * vb;
          quotient = va / vb;
        }
        SCOPED_TRACE(::testing::Message() << a << " " << b << " " << mode.rm);
        EXPECT_TRUE(sameResult(toFp(a).add(mode.rm, toFp(b)), sum));
        EXPECT_TRUE(sameResult(toFp(a).mult(mode.rm, toFp(b)), product));
        EXPECT_TRUE(sameResult(toFp(a).div(mode.rm, toFp(b)), quotient));
      }
    }
  }
}

}  // namespace
}  // namespace tovra::internal
