#include <gtest/gtest.h>

#include <sstream>

#include "theory/arith/linear/delta_rational.h"

namespace tovra::internal::test {
namespace {

DeltaRational dr(int64_t c, int64_t k) { return DeltaRational(Rational(c), Rational(k)); }
DeltaRational dr(int64_t cn, int64_t cd, int64_t k)
{
  return DeltaRational(Rational(cn, cd), Rational(k));
}

std::string opMessage(const DeltaRational& a, const DeltaRational& b, int which)
{
  try
  {
    switch (which)
    {
      case 0: (void)(a * b); break;
      case 1: (void)(a / b); break;
      case 2: (void)a.euclidianDivideQuotient(b); break;
      default: (void)a.euclidianDivideRemainder(b); break;
    }
  }
  catch (const DeltaRationalException& e)
  {
    return e.getMessage();
  }
  return "";
}

TEST(DeltaRationalTest, OrderIsLexicographic)
{
  EXPECT_LT(dr(3, -1), dr(3, 0));
  EXPECT_LT(dr(3, 0), dr(3, 1));
  EXPECT_LT(dr(3, 1), dr(7, 2, -5));
  EXPECT_EQ(dr(0, -1).sgn(), -1);
  EXPECT_EQ(dr(0, 0).sgn(), 0);
  EXPECT_EQ(dr(-2, 5).sgn(), -1);
}

TEST(DeltaRationalTest, FloorAndCeiling)
{
  EXPECT_EQ(dr(5, 2, 9).floor(), Integer(2));
  EXPECT_EQ(dr(3, -1).floor(), Integer(2));
  EXPECT_EQ(dr(3, 0).floor(), Integer(3));
  EXPECT_EQ(dr(3, 1).floor(), Integer(3));
  EXPECT_EQ(dr(5, 2, -9).ceiling(), Integer(3));
  EXPECT_EQ(dr(3, 1).ceiling(), Integer(4));
  EXPECT_EQ(dr(3, 0).ceiling(), Integer(3));
  EXPECT_EQ(dr(3, -1).ceiling(), Integer(3));
  EXPECT_EQ(dr(-5, 2, 0).floor(), Integer(-3));
}

TEST(DeltaRationalTest, Products)
{
  EXPECT_EQ(dr(2, 3) * dr(5, 0), dr(10, 15));
  EXPECT_EQ(dr(5, 0) * dr(2, 3), dr(10, 15));
  EXPECT_EQ(opMessage(dr(1, 1), dr(2, -1), 0),
            "Operation [operator*] between DeltaRational values (1,1) and "
            "(2,-1) is not a DeltaRational.");
  EXPECT_EQ(dr(4, 2) / dr(2, 0), dr(2, 1));
  EXPECT_EQ(opMessage(dr(4, 0), dr(2, 1), 1),
            "Operation [operator/] between DeltaRational values (4,0) and "
            "(2,1) is not a DeltaRational.");
}

TEST(DeltaRationalTest, EuclideanDivision)
{
  EXPECT_EQ(dr(-7, 0).euclidianDivideQuotient(dr(2, 0)), Integer(-4));
  EXPECT_EQ(dr(-7, 0).euclidianDivideRemainder(dr(2, 0)), Integer(1));
  EXPECT_EQ(dr(7, 0).euclidianDivideQuotient(dr(-2, 0)), Integer(-3));
  EXPECT_EQ(dr(7, 0).euclidianDivideRemainder(dr(-2, 0)), Integer(1));
  EXPECT_NE(opMessage(dr(7, 2, 0), dr(2, 0), 2).find("euclidianDivideQuotient"),
            std::string::npos);
  EXPECT_NE(opMessage(dr(7, 1), dr(2, 0), 3).find("euclidianDivideRemainder"),
            std::string::npos);
}

TEST(DeltaRationalTest, SeparatingDelta)
{
  struct Case
  {
    DeltaRational a, b;
    Rational expected;
  };
  for (const Case& c : {Case{dr(0, 1), dr(1, -1), Rational(1, 2)},
                        Case{dr(0, 1), dr(0, 2), Rational(1)},
                        Case{dr(0, 1), dr(5, 1), Rational(1)},
                        Case{dr(3, 4), dr(3, 4), Rational(1)},
                        Case{dr(1, -1), dr(0, 1), Rational(1, 2)}})
  {
    Rational res(1);
    DeltaRational::seperatingDelta(res, c.a, c.b);
    EXPECT_EQ(res, c.expected) << c.a << " " << c.b;
  }
}

TEST(DeltaRationalTest, Printing)
{
  EXPECT_EQ(dr(-1, 2, 0).toString(), "(-1/2,0)");
  std::stringstream ss;
  ss << dr(3, -1);
  EXPECT_EQ(ss.str(), "(3,-1)");
}

}  // namespace
}  // namespace tovra::internal::test
