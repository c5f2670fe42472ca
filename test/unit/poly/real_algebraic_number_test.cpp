#include "util/real_algebraic_number.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <unordered_set>

#include "util/exception.h"
#include "util/poly/poly_utils.h"

namespace tovra::internal {
namespace {

class RealAlgebraicNumberTest : public ::testing::Test
{
 protected:
  RealAlgebraicNumber d_half{Rational(1, 2)};
  RealAlgebraicNumber d_sqrt2{std::vector<int32_t>{-2, 0, 1}, 1, 2};
  RealAlgebraicNumber d_cbrt2{
      std::vector<Integer>{Integer(-2), Integer(0), Integer(0), Integer(1)},
      Rational(1),
      Rational(3, 2)};
};

TEST_F(RealAlgebraicNumberTest, RationalFastPathAndMixedArithmetic)
{
  EXPECT_TRUE(d_half.isHeldAsRational());
  EXPECT_TRUE((d_half + d_half).isHeldAsRational());
  EXPECT_EQ((d_half * d_half).toRational(), Rational(1, 4));
  EXPECT_EQ((d_half / RealAlgebraicNumber(Integer(3))).toRational(),
            Rational(1, 6));

  RealAlgebraicNumber sum = d_half + d_sqrt2;
  EXPECT_FALSE(sum.isHeldAsRational());
  EXPECT_FALSE(sum.isRational());
  EXPECT_EQ(sum - d_sqrt2, d_half);

  // A mixed result can still be rational, though not held as one.
  RealAlgebraicNumber two = d_sqrt2 * d_sqrt2;
  EXPECT_FALSE(two.isHeldAsRational());
  EXPECT_TRUE(two.isRational());
  EXPECT_EQ(two.toRational(), Rational(2));
  EXPECT_EQ(two, RealAlgebraicNumber(Integer(2)));
  EXPECT_EQ(d_cbrt2 * d_cbrt2 * d_cbrt2, RealAlgebraicNumber(Integer(2)));

  RealAlgebraicNumber acc(Integer(1));
  acc += d_sqrt2;
  acc -= RealAlgebraicNumber(Integer(1));
  EXPECT_EQ(acc, d_sqrt2);
  acc *= d_sqrt2;
  EXPECT_TRUE(acc.isOne() == false && acc.isRational());
  EXPECT_EQ(acc.sgn(), 1);
  EXPECT_EQ((-d_sqrt2).sgn(), -1);
  EXPECT_TRUE((d_sqrt2 - d_sqrt2).isZero());
  EXPECT_TRUE((d_sqrt2 / d_sqrt2).isOne());
  EXPECT_EQ(d_sqrt2.inverse() * RealAlgebraicNumber(Integer(2)), d_sqrt2);
  EXPECT_EQ(d_half.inverse(), RealAlgebraicNumber(Integer(2)));
}

TEST_F(RealAlgebraicNumberTest, Comparison)
{
  std::vector<RealAlgebraicNumber> ordered = {
      -d_sqrt2, d_half, d_cbrt2, RealAlgebraicNumber(Rational(7, 5)),
      d_sqrt2,  RealAlgebraicNumber(Rational(3, 2))};
  for (size_t i = 0; i < ordered.size(); ++i)
  {
    for (size_t j = 0; j < ordered.size(); ++j)
    {
      EXPECT_EQ(ordered[i] < ordered[j], i < j) << i << " " << j;
      EXPECT_EQ(ordered[i] <= ordered[j], i <= j) << i << " " << j;
      EXPECT_EQ(ordered[i] > ordered[j], i > j) << i << " " << j;
      EXPECT_EQ(ordered[i] >= ordered[j], i >= j) << i << " " << j;
      EXPECT_EQ(ordered[i] == ordered[j], i == j) << i << " " << j;
      EXPECT_EQ(ordered[i] != ordered[j], i != j) << i << " " << j;
    }
  }
}

TEST_F(RealAlgebraicNumberTest, ConversionToThePolynomialLayer)
{
  poly::AlgebraicNumber third =
      RealAlgebraicNumber::convertToPoly(RealAlgebraicNumber(Rational(1, 3)));
  EXPECT_EQ(poly::get_defining_polynomial(third),
            poly::UPolynomial(std::vector<poly::Integer>{-1, 3}));
  EXPECT_EQ(third.getIsolatingInterval(),
            poly::DyadicInterval(poly::DyadicRational(0),
                                 poly::DyadicRational(1)));
  poly::AlgebraicNumber threeQuarters =
      RealAlgebraicNumber::convertToPoly(RealAlgebraicNumber(Rational(3, 4)));
  EXPECT_EQ(threeQuarters.getIsolatingInterval(),
            poly::DyadicInterval(poly::DyadicRational(poly::Integer(3), 2)));
  poly::AlgebraicNumber five =
      RealAlgebraicNumber::convertToPoly(RealAlgebraicNumber(Integer(5)));
  EXPECT_EQ(five.getIsolatingInterval(),
            poly::DyadicInterval(poly::DyadicRational(5)));
  EXPECT_EQ(RealAlgebraicNumber::convertToPoly(d_sqrt2), d_sqrt2.getValue());
}

TEST_F(RealAlgebraicNumberTest, EqualValuesHashAlike)
{
  // The same value held as a rational and as an algebraic number.
  RealAlgebraicNumber two = d_sqrt2 * d_sqrt2;
  RealAlgebraicNumber heldTwo(Integer(2));
  EXPECT_EQ(two.hash(), heldTwo.hash());
  RealAlgebraicNumber third(std::vector<int32_t>{-1, 3}, 0, 1);
  EXPECT_EQ(third.hash(), RealAlgebraicNumber(Rational(1, 3)).hash());

  // sqrt(2) from different polynomials and intervals.
  // x^4 / 4 - 1 = (x^2 - 2)(x^2 + 2) / 4.
  std::vector<Rational> quartic = {
      Rational(-1), Rational(0), Rational(0), Rational(0), Rational(1, 4)};
  RealAlgebraicNumber fromQuartic(quartic,
                                  Rational(4, 3),
                                  Rational(3, 2));
  EXPECT_EQ(fromQuartic, d_sqrt2);
  EXPECT_EQ(fromQuartic.hash(), d_sqrt2.hash());
  EXPECT_EQ(RealAlgebraicNumberHashFunction()(fromQuartic),
            std::hash<RealAlgebraicNumber>()(d_sqrt2));

  std::unordered_set<RealAlgebraicNumber> set = {
      two, heldTwo, d_sqrt2, fromQuartic, -d_sqrt2, third,
      RealAlgebraicNumber(Rational(1, 3))};
  EXPECT_EQ(set.size(), 4u);
}

TEST_F(RealAlgebraicNumberTest, ApproximationAndPrinting)
{
  EXPECT_EQ(d_sqrt2.toRational(), Rational(3, 2));
  EXPECT_EQ(d_half.toString(), "1/2");
  EXPECT_EQ(d_sqrt2.toString(), "<x^2 - 2, (1, 2)>");
  EXPECT_EQ(d_cbrt2.toString(), "<x^3 - 2, (1, 3/2)>");
  EXPECT_EQ((d_sqrt2 * d_sqrt2).toString(), "2");
  std::stringstream ss;
  ss << RealAlgebraicNumber();
  EXPECT_EQ(ss.str(), "0");
}

TEST_F(RealAlgebraicNumberTest, ErrorsAreExceptions)
{
  RealAlgebraicNumber zero;
  EXPECT_THROW(d_sqrt2 / zero, std::domain_error);
  EXPECT_THROW(d_half / zero, std::domain_error);
  EXPECT_THROW(zero.inverse(), std::domain_error);
  EXPECT_THROW((d_sqrt2 - d_sqrt2).inverse(), std::domain_error);
  // Bounds that hold both roots of x^2 - 2.
  EXPECT_THROW(RealAlgebraicNumber(std::vector<int32_t>{-2, 0, 1}, -2, 2),
               IllegalArgumentException);
  EXPECT_THROW(RealAlgebraicNumber(std::vector<Integer>{Integer(-2), Integer(0),
                                                        Integer(1)},
                                   Rational(-5, 3),
                                   Rational(5, 3)),
               IllegalArgumentException);
}

}  // namespace
}  // namespace tovra::internal
