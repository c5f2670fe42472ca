#include "util/rational.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace tovra::internal {
namespace {

template <class F>
void expectInvalidArgument(F f, const char* message)
{
  try
  {
    f();
    FAIL() << "no exception, expected " << message;
  }
  catch (const std::invalid_argument& e)
  {
    EXPECT_STREQ(e.what(), message);
  }
}

TEST(RationalTest, ConstructionIsCanonical)
{
  EXPECT_EQ(Rational(int32_t{4}, int32_t{-6}).toString(), "-2/3");
  EXPECT_EQ(Rational(uint32_t{10}, uint32_t{5}).toString(), "2");
  EXPECT_EQ(Rational(int32_t{0}, int32_t{-9}).toString(), "0");
  EXPECT_EQ(Rational(std::numeric_limits<int64_t>::min(),
                     std::numeric_limits<int64_t>::min())
                .toString(),
            "1");
  EXPECT_EQ(Rational(int64_t{1}, std::numeric_limits<int64_t>::min()).toString(),
            "-1/9223372036854775808");
  EXPECT_EQ(Rational(Integer(int32_t{6}), Integer(int32_t{-4})).toString(), "-3/2");
  EXPECT_EQ(Rational(std::numeric_limits<uint64_t>::max()).toString(),
            "18446744073709551615");
  EXPECT_EQ(Rational(Integer("-100000000000000000000")).getNumerator(),
            Integer("-100000000000000000000"));
  EXPECT_EQ(Rational(int32_t{3}, int32_t{-4}).getDenominator(), Integer(int32_t{4}));
}

TEST(RationalTest, Text)
{
  EXPECT_EQ(Rational("4/6").toString(), "2/3");
  EXPECT_EQ(Rational("1/-2").toString(), "-1/2");
  EXPECT_EQ(Rational("-a/c", 16).toString(), "-5/6");
  EXPECT_EQ(Rational(std::string("7")), Rational(int32_t{7}));
  std::ostringstream os;
  os << Rational(int32_t{-3}, int32_t{4}) << ' ' << Rational(int32_t{5}) << ' '
     << Rational();
  EXPECT_EQ(os.str(), "-3/4 5 0");
  expectInvalidArgument([] { Rational("1/x"); }, "mpq_set_str");
  expectInvalidArgument([] { Rational(""); }, "mpq_set_str");
  // A zero denominator is rejected rather than trapping inside GMP.
  expectInvalidArgument([] { Rational("1/0"); }, "mpq_set_str: zero denominator");
  expectInvalidArgument([] { Rational("0/00"); }, "mpq_set_str: zero denominator");
  expectInvalidArgument([] { Rational::fromDecimal("3/0"); },
                        "mpq_set_str: zero denominator");
}

TEST(RationalTest, FromDecimal)
{
  const std::pair<const char*, const char*> cases[] = {
      {"1.50", "3/2"}, {"-1.25", "-5/4"}, {".5", "1/2"}, {"5.", "5"},
      {"-0.5", "-1/2"}, {"3/4", "3/4"},   {"007", "7"},  {"0.000", "0"}};
  for (auto [text, expected] : cases)
  {
    EXPECT_EQ(Rational::fromDecimal(text).toString(), expected) << text;
  }
  expectInvalidArgument([] { Rational::fromDecimal("1.2.3"); }, "mpz_set_str");
  expectInvalidArgument([] { Rational::fromDecimal("."); }, "mpz_set_str");
  expectInvalidArgument([] { Rational::fromDecimal("abc"); }, "mpq_set_str");
}

TEST(RationalTest, FromDouble)
{
  EXPECT_FALSE(Rational::fromDouble(std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(Rational::fromDouble(-std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(Rational::fromDouble(std::nan("")));
  EXPECT_EQ(*Rational::fromDouble(-0.0), Rational());
  EXPECT_EQ(*Rational::fromDouble(-2.75), Rational(int32_t{-11}, int32_t{4}));
  std::optional<Rational> tenth = Rational::fromDouble(0.1);
  ASSERT_TRUE(tenth);
  EXPECT_EQ(tenth->getDenominator(), Integer(int32_t{1}).multiplyByPow2(55));
  Integer two(int32_t{2});
  EXPECT_EQ(*Rational::fromDouble(std::numeric_limits<double>::max()),
            Rational(two.pow(1024) - two.pow(971)));
}

TEST(RationalTest, Arithmetic)
{
  Rational half(int32_t{1}, int32_t{2}), third(int32_t{1}, int32_t{3});
  EXPECT_EQ(half + third, Rational(int32_t{5}, int32_t{6}));
  EXPECT_EQ(half - third, Rational(int32_t{1}, int32_t{6}));
  EXPECT_EQ(half * third, Rational(int32_t{1}, int32_t{6}));
  EXPECT_EQ(half / third, Rational(int32_t{3}, int32_t{2}));
  EXPECT_EQ(-half, Rational(int32_t{-1}, int32_t{2}));
  EXPECT_EQ(Rational(int32_t{-2}, int32_t{3}).inverse().toString(), "-3/2");
  EXPECT_EQ(Rational(int32_t{-2}, int32_t{3}).abs(), Rational(int32_t{2}, int32_t{3}));
  Rational x = half;
  x += third;
  x -= half;
  x *= Rational(int32_t{6});
  x /= Rational(int32_t{4});
  EXPECT_EQ(x, Rational(int32_t{1}, int32_t{2}));
  // Integral results drop back to denominator 1.
  EXPECT_TRUE((half + half).isIntegral());
  EXPECT_TRUE((half + half).isOne());
}

TEST(RationalTest, ZeroDivisorThrowsInsteadOfTrapping)
{
  Rational zero, one(int32_t{1});
  EXPECT_THROW(one / zero, std::domain_error);
  EXPECT_THROW(one /= zero, std::domain_error);
  EXPECT_THROW(zero.inverse(), std::domain_error);
  EXPECT_THROW(Rational(int32_t{1}, int32_t{0}), std::domain_error);
  EXPECT_THROW(Rational(uint32_t{1}, uint32_t{0}), std::domain_error);
  EXPECT_THROW(Rational(Integer(int32_t{1}), Integer()), std::domain_error);
}

TEST(RationalTest, RoundingAndQueries)
{
  const std::tuple<int32_t, int32_t, int32_t, int32_t> cases[] = {
      {7, 2, 3, 4}, {-7, 2, -4, -3}, {6, 3, 2, 2}, {-1, 3, -1, 0}};
  for (auto [n, d, fl, ce] : cases)
  {
    Rational q(n, d);
    EXPECT_EQ(q.floor(), Integer(fl)) << q;
    EXPECT_EQ(q.ceiling(), Integer(ce)) << q;
  }
  EXPECT_EQ(Rational().complexity(), 2u);
  EXPECT_EQ(Rational(int32_t{3}, int32_t{4}).complexity(), 5u);
  EXPECT_GT(Rational(int32_t{-3}).absCmp(Rational(int32_t{2})), 0);
  EXPECT_LT(Rational().absCmp(Rational(int32_t{-2})), 0);
  EXPECT_EQ(Rational().absCmp(Rational()), 0);
  EXPECT_GT(Rational(int32_t{-1}, int32_t{9}).absCmp(Rational()), 0);
  EXPECT_EQ(Rational(int32_t{-1}, int32_t{2}).absCmp(Rational(int32_t{1}, int32_t{2})), 0);
  EXPECT_EQ(Rational(int32_t{-5}).sgn(), -1);
  EXPECT_EQ(Rational(int32_t{1}, int32_t{3}).cmp(Rational(int32_t{1}, int32_t{2})), -1);
  EXPECT_EQ(Rational(int32_t{7}).cmp(Rational(int32_t{-7})), 1);
  EXPECT_TRUE(Rational(int32_t{1}, int32_t{3}) < Rational(int32_t{1}, int32_t{2}));
  EXPECT_TRUE(Rational(int32_t{2}, int32_t{4}) == Rational(int32_t{1}, int32_t{2}));
  EXPECT_TRUE(Rational().isZero());
  EXPECT_FALSE(Rational(int32_t{1}, int32_t{2}).isIntegral());
}

TEST(RationalTest, Hash)
{
  RationalHashFunction h;
  EXPECT_EQ(h(Rational(int32_t{1}, int32_t{2})), 3u);
  EXPECT_EQ(h(Rational(int32_t{6})), 6u ^ 1u);
  EXPECT_EQ(h(Rational()), 1u);
  EXPECT_EQ(Rational(int32_t{-1}, int32_t{2}).hash(), 3u);
}

}  // namespace
}  // namespace tovra::internal
