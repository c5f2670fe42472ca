#include "util/poly/upolynomial.h"

#include <gtest/gtest.h>

#include <sstream>

#include "util/exception.h"
#include "util/poly/rational_interval.h"

namespace tovra::internal::poly {
namespace {

UPolynomial upoly(std::vector<Integer> coefficients)
{
  return UPolynomial(coefficients);
}

std::string str(const UPolynomial& p)
{
  std::stringstream ss;
  ss << p;
  return ss.str();
}

TEST(UPolynomialTest, CoefficientsArithmeticAndPrinting)
{
  UPolynomial p = upoly({-2, 0, 1});
  EXPECT_EQ(degree(p), 2u);
  EXPECT_EQ(coefficients(p), (std::vector<Integer>{-2, 0, 1}));
  EXPECT_EQ(str(p), "x^2 - 2");
  EXPECT_EQ(str(upoly({-1, 3})), "3*x - 1");
  EXPECT_EQ(str(upoly({0, 2, 0, -1})), "-x^3 + 2*x");
  EXPECT_EQ(str(UPolynomial()), "0");
  EXPECT_EQ(coefficients(UPolynomial()), std::vector<Integer>{0});
  EXPECT_EQ(degree(UPolynomial()), 0u);

  // (x - 1)(x + 1) = x^2 - 1, and trailing zeros vanish on subtraction.
  EXPECT_EQ(upoly({-1, 1}) * upoly({1, 1}), upoly({-1, 0, 1}));
  EXPECT_EQ(p - UPolynomial(2, Integer(1)), UPolynomial(Integer(-2)));
  EXPECT_EQ(p + (-p), UPolynomial());
  EXPECT_TRUE(is_zero(p * Integer(0)));
  EXPECT_EQ(p * Integer(3), upoly({-6, 0, 3}));
}

TEST(UPolynomialTest, BigCoefficientsSurviveCopies)
{
  // 2^70 needs FLINT's big representation.
  Integer big(1);
  for (int i = 0; i < 70; ++i)
  {
    big *= Integer(2);
  }
  UPolynomial p = upoly({big, -big});
  UPolynomial q(p);
  UPolynomial r(std::move(p));
  EXPECT_EQ(q, r);
  EXPECT_EQ(coefficients(q)[0].toString(), "1180591620717411303424");
  EXPECT_EQ(bit_size(coefficients(q)[1]), 71u);
}

TEST(UPolynomialTest, CountRealRootsInOpenIntervals)
{
  // (x - 1)^2 (x - 2) (x^2 - 2): distinct roots 1, 2 and +-sqrt(2).
  UPolynomial p = upoly({-1, 1}) * upoly({-1, 1}) * upoly({-2, 1})
                  * upoly({-2, 0, 1});
  struct Case
  {
    Rational lower;
    Rational upper;
    size_t count;
  };
  std::vector<Case> cases = {
      {Rational(-10), Rational(10), 4},
      {Rational(0), Rational(3), 3},
      {Rational(1), Rational(2), 1},  // roots at both ends are excluded
      {Rational(1), Rational(3, 2), 1},
      {Rational(7, 5), Rational(3, 2), 1},
      {Rational(3, 2), Rational(2), 0},
      {Rational(-2), Rational(0), 1},
      {Rational(2), Rational(1), 0},  // empty interval
      {Rational(2), Rational(2), 0},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(count_real_roots(p, RationalInterval(c.lower, c.upper)), c.count)
        << "(" << c.lower << ", " << c.upper << ")";
  }
  EXPECT_EQ(count_real_roots(UPolynomial(Integer(5)),
                             RationalInterval(Rational(-1), Rational(1))),
            0u);
  // A root of a negative leading coefficient polynomial.
  EXPECT_EQ(count_real_roots(upoly({2, 0, -1}),
                             RationalInterval(Rational(0), Rational(2))),
            1u);
}

TEST(UPolynomialTest, ZeroPolynomialHasNoRootCount)
{
  try
  {
    count_real_roots(UPolynomial(), RationalInterval(Rational(0), Rational(1)));
    FAIL() << "no exception";
  }
  catch (const IllegalArgumentException& e)
  {
    EXPECT_NE(std::string(e.what()).find(
                  "the zero polynomial has no root count"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace tovra::internal::poly
