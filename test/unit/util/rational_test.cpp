#include "util/rational.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>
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


// Values near the edge of a machine word, where results move between the
// word form and the GMP form, compared with GMP itself.
TEST(RationalTest, WordEdgesAgreeWithGmp)
{
  const int64_t kMax = std::numeric_limits<int64_t>::max();
  const int64_t kMin = std::numeric_limits<int64_t>::min();
  std::vector<std::pair<int64_t, int64_t>> edges = {
      {kMax, 1},     {kMin, 1},     {kMin + 1, 1}, {kMax, kMax - 1},
      {1, kMax},     {-1, kMax},    {kMin, 3},     {3, kMin},
      {kMax, 2},     {0, 1},        {1, 1},        {-3037000500, 1},
      {3037000500, 7}};
  std::mt19937_64 rng(42);
  for (int i = 0; i < 400; ++i)
  {
    int64_t n = static_cast<int64_t>(rng()) >> (rng() % 64);
    int64_t d = static_cast<int64_t>(rng() >> (1 + rng() % 63));
    edges.emplace_back(n, d == 0 ? 1 : d);
  }
  auto mpqOf = [](int64_t n, int64_t d, mpq_t q) {
    mpz_set_si(mpq_numref(q), n);
    mpz_set_si(mpq_denref(q), d);
    mpq_canonicalize(q);
  };
  auto text = [](mpq_t q) {
    char* c = mpq_get_str(nullptr, 10, q);
    std::string t(c);
    void (*freeFunc)(void*, size_t);
    mp_get_memory_functions(nullptr, nullptr, &freeFunc);
    freeFunc(c, t.size() + 1);
    return t;
  };
  mpq_t a, b, r;
  mpq_inits(a, b, r, nullptr);
  for (size_t i = 0; i < edges.size(); ++i)
  {
    const auto& [n1, d1] = edges[i];
    const auto& [n2, d2] = edges[(i * 7 + 3) % edges.size()];
    Rational x(n1, d1);
    Rational y(n2, d2);
    mpqOf(n1, d1, a);
    mpqOf(n2, d2, b);
    ASSERT_EQ(x.toString(), text(a));
    mpq_add(r, a, b);
    EXPECT_EQ((x + y).toString(), text(r)) << x << " + " << y;
    mpq_sub(r, a, b);
    EXPECT_EQ((x - y).toString(), text(r)) << x << " - " << y;
    mpq_mul(r, a, b);
    EXPECT_EQ((x * y).toString(), text(r)) << x << " * " << y;
    if (!y.isZero())
    {
      mpq_div(r, a, b);
      EXPECT_EQ((x / y).toString(), text(r)) << x << " / " << y;
    }
    int c = mpq_cmp(a, b);
    EXPECT_EQ(x.cmp(y), c < 0 ? -1 : (c > 0 ? 1 : 0)) << x << " ? " << y;
    // A result back in range equals the value built directly.
    Rational back = (x + y) - y;
    EXPECT_EQ(back, x);
    EXPECT_EQ(back.hash(), x.hash());
    EXPECT_EQ(x.floor(), x.getNumerator().floorDivideQuotient(x.getDenominator()));
    EXPECT_EQ(x.ceiling(), x.getNumerator().ceilingDivideQuotient(x.getDenominator()));
    EXPECT_EQ(-(-x), x);
  }
  mpq_clears(a, b, r, nullptr);
}

TEST(RationalTest, ResultsLeaveAndReenterTheWord)
{
  const int64_t kMax = std::numeric_limits<int64_t>::max();
  Rational big = Rational(kMax) + Rational(1);
  EXPECT_EQ(big.toString(), "9223372036854775808");
  EXPECT_EQ(big, Rational(Integer("9223372036854775808")));
  EXPECT_EQ(big - Rational(1), Rational(kMax));
  EXPECT_EQ(-big, Rational(std::numeric_limits<int64_t>::min()));
  EXPECT_EQ((-big).complexity(), 65u);
  EXPECT_EQ(Rational(kMax).complexity(), 64u);
  Rational square = Rational(int64_t{3037000500}) * Rational(int64_t{3037000500});
  EXPECT_EQ(square.toString(), "9223372037000250000");
  EXPECT_EQ(square / Rational(int64_t{3037000500}), Rational(int64_t{3037000500}));
  Rational tiny = Rational(int64_t{1}, kMax) * Rational(int64_t{1}, kMax);
  EXPECT_EQ(tiny.inverse(), Rational(kMax) * Rational(kMax));
  EXPECT_EQ(tiny.sgn(), 1);
  EXPECT_FALSE(tiny.isIntegral());
  EXPECT_EQ(tiny.floor(), Integer(0));
  EXPECT_EQ(tiny.ceiling(), Integer(1));
}

}  // namespace
}  // namespace tovra::internal
