#include "util/integer.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <stdexcept>

namespace tovra::internal {
namespace {

Integer pow2(uint32_t k) { return Integer(int32_t{1}).multiplyByPow2(k); }

void expectInvalidArgument(const std::string& text, const char* message)
{
  try
  {
    Integer i(text);
    FAIL() << "no exception for " << text;
  }
  catch (const std::invalid_argument& e)
  {
    EXPECT_STREQ(e.what(), message);
  }
}

TEST(IntegerTest, TextRoundTripsAndRejectsGarbage)
{
  EXPECT_EQ(Integer("-123456789012345678901234567890").toString(),
            "-123456789012345678901234567890");
  EXPECT_EQ(Integer("ff", 16), Integer(int32_t{255}));
  EXPECT_EQ(Integer(int32_t{-255}).toString(16), "-ff");
  EXPECT_EQ(Integer(int32_t{5}).toString(2), "101");
  std::ostringstream os;
  os << Integer(int32_t{-42});
  EXPECT_EQ(os.str(), "-42");
  expectInvalidArgument("12a", "mpz_set_str");
  expectInvalidArgument("", "mpz_set_str");
  expectInvalidArgument("-", "mpz_set_str");
}

TEST(IntegerTest, MachineNumberConversions)
{
  Integer minLong(std::numeric_limits<int64_t>::min());
  EXPECT_EQ(minLong.toString(), "-9223372036854775808");
  EXPECT_EQ(minLong.getSigned64(), std::numeric_limits<int64_t>::min());
  Integer maxULong(std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(maxULong.toString(), "18446744073709551615");
  EXPECT_EQ(maxULong.getUnsigned64(), std::numeric_limits<uint64_t>::max());

  EXPECT_EQ(pow2(63).getSigned64(), 0);
  EXPECT_EQ(pow2(64).getUnsigned64(), 0u);
  EXPECT_EQ((-pow2(64)).getUnsigned64(), 0u);
  EXPECT_EQ(Integer(int32_t{-5}).getUnsigned64(), uint64_t{0} - 5);
  EXPECT_EQ(Integer(int32_t{-7}).getUnsignedInt(), 7u);
  EXPECT_EQ((pow2(32) + Integer(int32_t{3})).getUnsignedInt(), 3u);

  EXPECT_TRUE(Integer(std::numeric_limits<int32_t>::min()).fitsSignedInt());
  EXPECT_FALSE(pow2(31).fitsSignedInt());
  EXPECT_TRUE(pow2(31).fitsUnsignedInt());
  EXPECT_FALSE(pow2(32).fitsUnsignedInt());
  EXPECT_FALSE(Integer(int32_t{-1}).fitsUnsignedInt());
  EXPECT_EQ(Integer(int32_t{-17}).getSignedInt(), -17);
}

struct DivisionCase
{
  int32_t x, y, floorQ, floorR, ceilQ, ceilR, euclidQ, euclidR;
};

TEST(IntegerTest, DivisionVariants)
{
  const DivisionCase cases[] = {
      {7, 2, 3, 1, 4, -1, 3, 1},
      {7, -2, -4, -1, -3, 1, -3, 1},
      {-7, 2, -4, 1, -3, -1, -4, 1},
      {-7, -2, 3, -1, 4, 1, 4, 1},
      {6, -3, -2, 0, -2, 0, -2, 0},
  };
  for (const DivisionCase& c : cases)
  {
    Integer x(c.x), y(c.y);
    SCOPED_TRACE(x.toString() + " / " + y.toString());
    EXPECT_EQ(x.floorDivideQuotient(y), Integer(c.floorQ));
    EXPECT_EQ(x.floorDivideRemainder(y), Integer(c.floorR));
    EXPECT_EQ(x.ceilingDivideQuotient(y), Integer(c.ceilQ));
    EXPECT_EQ(x.ceilingDivideRemainder(y), Integer(c.ceilR));
    EXPECT_EQ(x.euclidianDivideQuotient(y), Integer(c.euclidQ));
    EXPECT_EQ(x.euclidianDivideRemainder(y), Integer(c.euclidR));
    Integer q, r;
    Integer::floorQR(q, r, x, y);
    EXPECT_EQ(q, Integer(c.floorQ));
    EXPECT_EQ(r, Integer(c.floorR));
  }
  // Outputs may alias inputs.
  Integer a(int32_t{-7}), b(int32_t{2});
  Integer::euclidianQR(a, b, a, b);
  EXPECT_EQ(a, Integer(int32_t{-4}));
  EXPECT_EQ(b, Integer(int32_t{1}));
  EXPECT_EQ(Integer(int32_t{-12}).exactQuotient(Integer(int32_t{4})),
            Integer(int32_t{-3}));
}

TEST(IntegerTest, ZeroDivisorThrowsInsteadOfTrapping)
{
  Integer x(int32_t{5}), zero;
  EXPECT_THROW(x.floorDivideQuotient(zero), std::domain_error);
  EXPECT_THROW(x.floorDivideRemainder(zero), std::domain_error);
  EXPECT_THROW(x.ceilingDivideQuotient(zero), std::domain_error);
  EXPECT_THROW(x.euclidianDivideRemainder(zero), std::domain_error);
  EXPECT_THROW(x.exactQuotient(zero), std::domain_error);
  EXPECT_THROW(x.modAdd(x, zero), std::domain_error);
  EXPECT_THROW(x.modMultiply(x, zero), std::domain_error);
  EXPECT_THROW(x.modInverse(zero), std::domain_error);
  EXPECT_FALSE(zero.divides(x));
  EXPECT_TRUE(zero.divides(zero));
}

TEST(IntegerTest, PowersOfTwoAndModularArithmetic)
{
  EXPECT_EQ(Integer(int32_t{-5}).modByPow2(3), Integer(int32_t{3}));
  EXPECT_EQ(Integer(int32_t{-5}).divByPow2(1), Integer(int32_t{-3}));
  EXPECT_EQ(Integer(int32_t{3}).pow(0), Integer(int32_t{1}));
  EXPECT_EQ(Integer(int32_t{-3}).pow(3), Integer(int32_t{-27}));
  EXPECT_EQ(Integer(int32_t{-12}).gcd(Integer(int32_t{18})), Integer(int32_t{6}));
  EXPECT_EQ(Integer(int32_t{-4}).lcm(Integer(int32_t{6})), Integer(int32_t{12}));
  Integer g, s, t, a(int32_t{240}), b(int32_t{46});
  Integer::extendedGcd(g, s, t, a, b);
  EXPECT_EQ(g, Integer(int32_t{2}));
  EXPECT_EQ(a * s + b * t, g);
  EXPECT_EQ(Integer(int32_t{5}).modAdd(Integer(int32_t{4}), Integer(int32_t{-7})),
            Integer(int32_t{2}));
  EXPECT_EQ(Integer(int32_t{-5}).modMultiply(Integer(int32_t{3}), Integer(int32_t{7})),
            Integer(int32_t{6}));
  EXPECT_EQ(Integer(int32_t{3}).modInverse(Integer(int32_t{7})), Integer(int32_t{5}));
  EXPECT_EQ(Integer(int32_t{2}).modInverse(Integer(int32_t{4})), Integer(int32_t{-1}));
  EXPECT_TRUE(Integer(int32_t{3}).divides(Integer(int32_t{-9})));
  EXPECT_FALSE(Integer(int32_t{3}).divides(Integer(int32_t{10})));
}

TEST(IntegerTest, Bits)
{
  const std::pair<int32_t, uint64_t> pow2Cases[] = {
      {8, 4}, {1, 1}, {0, 0}, {-4, 0}, {6, 0}};
  for (auto [x, expected] : pow2Cases)
  {
    EXPECT_EQ(Integer(x).isPow2(), expected) << x;
  }
  EXPECT_EQ(pow2(100).isPow2(), 101u);
  EXPECT_EQ(Integer(int32_t{0}).length(), 1u);
  EXPECT_EQ(Integer(int32_t{255}).length(), 8u);
  EXPECT_EQ(Integer(int32_t{-256}).length(), 9u);

  EXPECT_EQ(Integer(int32_t{-1}).extractBitRange(8, 0), Integer(int32_t{255}));
  EXPECT_EQ(Integer(int32_t{0xB4}).extractBitRange(4, 2), Integer(int32_t{0xD}));
  EXPECT_EQ(Integer(int32_t{5}).oneExtend(3, 2), Integer(int32_t{29}));
  EXPECT_EQ(Integer(int32_t{5}).oneExtend(std::numeric_limits<uint32_t>::max(), 2),
            Integer(int32_t{5}));

  EXPECT_EQ(Integer(int32_t{12}).bitwiseOr(Integer(int32_t{3})), Integer(int32_t{15}));
  EXPECT_EQ(Integer(int32_t{-4}).bitwiseAnd(Integer(int32_t{7})), Integer(int32_t{4}));
  EXPECT_EQ(Integer(int32_t{6}).bitwiseXor(Integer(int32_t{3})), Integer(int32_t{5}));
  EXPECT_EQ(Integer(int32_t{5}).bitwiseNot(), Integer(int32_t{-6}));
  EXPECT_TRUE(Integer(int32_t{-1}).isBitSet(1000));
  EXPECT_FALSE(Integer(int32_t{4}).testBit(1));
  Integer x;
  x.setBit(70, true).setBit(0, true).setBit(70, false);
  EXPECT_EQ(x, Integer(int32_t{1}));
}

TEST(IntegerTest, QueriesMinMaxAndPrimes)
{
  Integer a(int32_t{3}), b(int32_t{3}), c(int32_t{-2});
  EXPECT_EQ(&Integer::min(a, b), &a);
  EXPECT_EQ(&Integer::max(a, b), &a);
  EXPECT_EQ(&Integer::min(a, c), &c);
  EXPECT_EQ(&Integer::max(c, a), &a);
  EXPECT_EQ(c.sgn(), -1);
  EXPECT_EQ(c.abs(), Integer(int32_t{2}));
  EXPECT_TRUE(Integer(int32_t{-1}).isNegativeOne());
  EXPECT_TRUE(Integer(int32_t{1}).isOne());
  EXPECT_TRUE(c.strictlyNegative());
  EXPECT_TRUE(Integer("170141183460469231731687303715884105727").isProbablePrime());
  EXPECT_FALSE(Integer(int32_t{91}).isProbablePrime());
}

TEST(IntegerTest, HashIgnoresSignAndShiftsLimbs)
{
  EXPECT_EQ(Integer().hash(), 0u);
  EXPECT_EQ(Integer(int32_t{1}).hash(), 1u);
  EXPECT_EQ(Integer(int32_t{-1}).hash(), 1u);
  EXPECT_EQ(pow2(64).hash(), 1u);
  EXPECT_EQ((pow2(64) + Integer(int32_t{5})).hash(), (5u << 1) ^ 1u);
  EXPECT_EQ(IntegerHashFunction()(Integer(int32_t{7})), 7u);
}

TEST(IntegerTest, ValueSemantics)
{
  Integer a("123456789123456789123456789");
  Integer b(a);
  b += Integer(int32_t{1});
  EXPECT_NE(a, b);
  Integer& self = a;
  a = self;
  EXPECT_EQ(a.toString(), "123456789123456789123456789");
  Integer c(std::move(b));
  b = c;
  EXPECT_EQ(b, c);
  a = std::move(c);
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace tovra::internal
