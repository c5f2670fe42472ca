#include "util/cardinality.h"

#include <gtest/gtest.h>

#include <sstream>

#include "util/cardinality_class.h"

namespace tovra::internal {
namespace {

Cardinality large() { return Cardinality(Integer(int32_t{1}).multiplyByPow2(64)); }

Cardinality sum(Cardinality a, const Cardinality& b) { return a += b; }
Cardinality product(Cardinality a, const Cardinality& b) { return a *= b; }
Cardinality power(Cardinality a, const Cardinality& b) { return a ^= b; }

std::string show(const Cardinality& c) { return c.toString(); }

TEST(CardinalityTest, EncodingAndPrinting)
{
  EXPECT_TRUE(Cardinality::UNKNOWN_CARD.isUnknown());
  EXPECT_EQ(show(Cardinality::UNKNOWN_CARD), "Cardinality::UNKNOWN");
  EXPECT_EQ(show(Cardinality(0)), "0");
  EXPECT_TRUE(Cardinality(0).isFinite());
  EXPECT_EQ(show(Cardinality::REALS), "beth[1]");
  EXPECT_EQ(show(Cardinality::INTEGERS), "beth[0]");
  EXPECT_EQ(Cardinality::REALS.getBethNumber(), Integer(int32_t{1}));
  EXPECT_TRUE(Cardinality::INTEGERS.isInfinite());
  EXPECT_EQ(Cardinality(7).getFiniteCardinality(), Integer(int32_t{7}));
  EXPECT_TRUE(large().isLargeFinite());
  EXPECT_FALSE(Cardinality(Integer(int32_t{1}).multiplyByPow2(64) - Integer(int32_t{1}))
                   .isLargeFinite());
  EXPECT_FALSE(Cardinality::INTEGERS.isLargeFinite());
  std::ostringstream os;
  os << CardinalityBeth(Integer(int32_t{3}));
  EXPECT_EQ(os.str(), "beth[3]");
}

TEST(CardinalityTest, Sum)
{
  EXPECT_EQ(show(sum(5, 7)), "12");
  EXPECT_TRUE(sum(5, Cardinality::UNKNOWN_CARD).isUnknown());
  EXPECT_TRUE(sum(Cardinality::UNKNOWN_CARD, 5).isUnknown());
  EXPECT_EQ(show(sum(Cardinality::INTEGERS, 5)), "beth[0]");
  EXPECT_EQ(show(sum(5, Cardinality::REALS)), "beth[1]");
  EXPECT_EQ(show(sum(Cardinality::REALS, Cardinality::INTEGERS)), "beth[1]");
  EXPECT_EQ(show(sum(large(), 5)), "18446744073709551616");
  EXPECT_EQ(show(sum(5, large())), "18446744073709551616");
  // Below 2^64 the sum stays exact, even when it reaches 2^64.
  Cardinality almost(Integer(int32_t{1}).multiplyByPow2(64) - Integer(int32_t{1}));
  EXPECT_EQ(show(sum(almost, almost)), "36893488147419103230");
}

TEST(CardinalityTest, Product)
{
  EXPECT_EQ(show(product(0, Cardinality::REALS)), "0");
  EXPECT_EQ(show(product(Cardinality::REALS, 0)), "0");
  EXPECT_TRUE(product(large(), 0).isLargeFinite());
  EXPECT_TRUE(product(0, large()).isLargeFinite());
  EXPECT_EQ(show(product(3, 4)), "12");
  EXPECT_EQ(show(product(3, Cardinality::INTEGERS)), "beth[0]");
  EXPECT_EQ(show(product(large(), Cardinality::INTEGERS)), "beth[0]");
  EXPECT_TRUE(product(Cardinality::UNKNOWN_CARD, 0).isUnknown());
}

TEST(CardinalityTest, Power)
{
  const std::tuple<Cardinality, Cardinality, const char*> cases[] = {
      {2, 10, "1024"},
      {2, 64, "18446744073709551616"},
      {2, 63, "9223372036854775808"},
      {3, 63, "1144561273430837494885949696427"},
      {7, 0, "1"},
      {0, 0, "1"},
      {0, 5, "0"},
      {1, Cardinality::REALS, "1"},
      {5, 1, "5"},
      {2, Cardinality::INTEGERS, "beth[1]"},
      {Cardinality::INTEGERS, Cardinality::INTEGERS, "beth[1]"},
      {Cardinality::REALS, Cardinality::INTEGERS, "beth[1]"},
      {Cardinality::INTEGERS, 5, "beth[0]"},
      {large(), Cardinality::REALS, "beth[2]"},
      {Cardinality::INTEGERS, large(), "beth[0]"},
  };
  for (const auto& [a, b, expected] : cases)
  {
    EXPECT_EQ(show(power(a, b)), expected) << show(a) << " ^ " << show(b);
  }
  EXPECT_TRUE(power(2, 64).isLargeFinite());
  EXPECT_TRUE(power(3, 64).isLargeFinite());
  EXPECT_TRUE(power(3, large()).isLargeFinite());
  EXPECT_TRUE(power(Cardinality::UNKNOWN_CARD, 0).isUnknown());
  EXPECT_TRUE(power(0, Cardinality::UNKNOWN_CARD).isUnknown());
}

TEST(CardinalityTest, Compare)
{
  const std::tuple<Cardinality, Cardinality, Cardinality::CardinalityComparison>
      cases[] = {
          {large(), large(), Cardinality::UNKNOWN},
          {large(), 3, Cardinality::GREATER},
          {large(), Cardinality::INTEGERS, Cardinality::LESS},
          {3, large(), Cardinality::LESS},
          {Cardinality::INTEGERS, large(), Cardinality::GREATER},
          {Cardinality::REALS, Cardinality::INTEGERS, Cardinality::GREATER},
          {Cardinality::INTEGERS, Cardinality::REALS, Cardinality::LESS},
          {Cardinality::REALS, Cardinality::REALS, Cardinality::EQUAL},
          {Cardinality::INTEGERS, 3, Cardinality::GREATER},
          {3, Cardinality::INTEGERS, Cardinality::LESS},
          {3, 4, Cardinality::LESS},
          {4, 4, Cardinality::EQUAL},
          {5, 4, Cardinality::GREATER},
          {Cardinality::UNKNOWN_CARD, 4, Cardinality::UNKNOWN},
          {4, Cardinality::UNKNOWN_CARD, Cardinality::UNKNOWN},
      };
  for (const auto& [a, b, expected] : cases)
  {
    EXPECT_EQ(a.compare(b), expected) << show(a) << " vs " << show(b);
  }
  EXPECT_TRUE(Cardinality(3).knownLessThanOrEqual(3));
  EXPECT_TRUE(Cardinality(3).knownLessThanOrEqual(Cardinality::INTEGERS));
  EXPECT_FALSE(large().knownLessThanOrEqual(large()));
  EXPECT_FALSE(Cardinality(3).knownLessThanOrEqual(Cardinality::UNKNOWN_CARD));
}

TEST(CardinalityClassTest, NamesMaxAndFiniteness)
{
  std::ostringstream os;
  os << CardinalityClass::INTERPRETED_FINITE << ' '
     << static_cast<CardinalityClass>(6);
  EXPECT_EQ(os.str(), "INTERPRETED_FINITE ?CardinalityClass?");
  EXPECT_STREQ(toString(CardinalityClass::ONE), "ONE");
  EXPECT_STREQ(toString(CardinalityClass::UNKNOWN), "UNKNOWN");

  using CC = CardinalityClass;
  EXPECT_EQ(maxCardinalityClass(CC::INTERPRETED_ONE, CC::FINITE), CC::INTERPRETED_FINITE);
  EXPECT_EQ(maxCardinalityClass(CC::FINITE, CC::INTERPRETED_ONE), CC::INTERPRETED_FINITE);
  EXPECT_EQ(maxCardinalityClass(CC::ONE, CC::INTERPRETED_ONE), CC::INTERPRETED_ONE);
  EXPECT_EQ(maxCardinalityClass(CC::FINITE, CC::INFINITE), CC::INFINITE);
  EXPECT_EQ(maxCardinalityClass(CC::UNKNOWN, CC::ONE), CC::UNKNOWN);

  EXPECT_FALSE(isCardinalityClassFinite(CC::INTERPRETED_FINITE, false));
  EXPECT_TRUE(isCardinalityClassFinite(CC::INTERPRETED_FINITE, true));
  EXPECT_TRUE(isCardinalityClassFinite(CC::ONE, false));
  EXPECT_TRUE(isCardinalityClassFinite(CC::FINITE, false));
  EXPECT_FALSE(isCardinalityClassFinite(CC::INFINITE, true));
  EXPECT_FALSE(isCardinalityClassFinite(CC::UNKNOWN, true));
}

}  // namespace
}  // namespace tovra::internal
