#include "util/finite_field_value.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tovra::internal {
namespace {

class FiniteFieldValueTest : public ::testing::Test
{
 protected:
  FiniteFieldValue f7(int32_t v) { return FiniteFieldValue(Integer(v), d_seven); }
  FfSize d_seven{Integer(int32_t{7})};
};

TEST_F(FiniteFieldValueTest, ArithmeticModuloSeven)
{
  EXPECT_EQ(f7(5) + f7(4), f7(2));
  EXPECT_EQ(f7(2) - f7(5), f7(4));
  EXPECT_EQ(-f7(3), f7(4));
  EXPECT_EQ(-f7(0), f7(0));
  EXPECT_EQ(f7(3) * f7(5), f7(1));
  EXPECT_EQ(f7(3).recip(), f7(5));
  EXPECT_EQ(f7(6) / f7(3), f7(2));
  // No inverse: the reduction turns -1 into order - 1.
  EXPECT_EQ(f7(0).recip(), f7(6));
  EXPECT_EQ(f7(2) / f7(0), f7(5));

  FiniteFieldValue x = f7(5);
  x += f7(4);
  EXPECT_EQ(x, f7(2));
  x -= f7(5);
  EXPECT_EQ(x, f7(4));
  x *= f7(2);
  EXPECT_EQ(x, f7(1));
  x /= f7(3);
  EXPECT_EQ(x, f7(5));
}

TEST_F(FiniteFieldValueTest, NormalisationAndPrinting)
{
  EXPECT_EQ(f7(-1).getValue(), Integer(int32_t{6}));
  EXPECT_EQ(f7(9).getValue(), Integer(int32_t{2}));
  EXPECT_EQ(f7(6).toString(), "-1");
  EXPECT_EQ(f7(3).toString(), "3");
  std::ostringstream os;
  os << f7(4) << ' ' << d_seven;
  EXPECT_EQ(os.str(), "-3 7");
  const std::pair<int32_t, const char*> order5[] = {
      {0, "0"}, {1, "1"}, {2, "2"}, {3, "-2"}, {4, "-1"}};
  for (auto [v, text] : order5)
  {
    EXPECT_EQ(FiniteFieldValue(Integer(v), Integer(int32_t{5})).toString(), text);
  }
  EXPECT_EQ(FiniteFieldValue(Integer(int32_t{1}), Integer(int32_t{2})).toString(), "1");
  EXPECT_EQ(FiniteFieldValue(Integer(int32_t{3}), Integer(int32_t{4})).toSignedInteger(),
            Integer(int32_t{-1}));

  FiniteFieldValue one = FiniteFieldValue::mkOne(Integer(int32_t{1}));
  EXPECT_TRUE(one.isZero());
  EXPECT_FALSE(one.isOne());
  EXPECT_TRUE(FiniteFieldValue::mkOne(Integer(int32_t{7})).isOne());
  EXPECT_TRUE(FiniteFieldValue::mkZero(Integer(int32_t{7})).isZero());
  EXPECT_EQ(f7(3).getFieldSize(), d_seven);
  EXPECT_EQ(f7(3).toInteger(), Integer(int32_t{3}));
}

TEST_F(FiniteFieldValueTest, ComparisonAndHash)
{
  FiniteFieldValue a(Integer(int32_t{3}), Integer(int32_t{5}));
  FiniteFieldValue b = f7(3);
  EXPECT_NE(a, b);
  EXPECT_FALSE(a < b);
  EXPECT_FALSE(b < a);
  EXPECT_TRUE(a <= b && a >= b);
  EXPECT_TRUE(f7(2) < f7(3));
  EXPECT_EQ(f7(3).hash(), f7(10).hash());
  FiniteFieldValue zero2 = FiniteFieldValue::mkZero(Integer(int32_t{2}));
  uint64_t expected = ((0xcbf29ce484222325ULL ^ 0) * 0x100000001b3ULL ^ 2)
                      * 0x100000001b3ULL;
  EXPECT_EQ(FiniteFieldValueHashFunction()(zero2), expected);
  EXPECT_EQ(FfSizeHashFunction()(d_seven), 7u);
}

TEST_F(FiniteFieldValueTest, ZeroOrderThrowsInsteadOfTrapping)
{
  EXPECT_THROW(FiniteFieldValue(Integer(int32_t{1}), Integer()), std::domain_error);
}

}  // namespace
}  // namespace tovra::internal
