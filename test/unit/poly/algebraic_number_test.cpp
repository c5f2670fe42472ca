#include "util/poly/algebraic_number.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "util/exception.h"

namespace tovra::internal::poly {
namespace {

UPolynomial upoly(std::vector<Integer> coefficients)
{
  return UPolynomial(coefficients);
}

DyadicInterval open(const DyadicRational& lower, const DyadicRational& upper)
{
  return DyadicInterval(lower, upper);
}

/** 1/2^k. */
DyadicRational half(uint64_t k) { return DyadicRational(Integer(1), k); }

std::string str(const AlgebraicNumber& a)
{
  std::stringstream ss;
  ss << a;
  return ss.str();
}

class AlgebraicNumberTest : public ::testing::Test
{
 protected:
  AlgebraicNumber d_sqrt2{upoly({-2, 0, 1}), open(1, 2)};
  AlgebraicNumber d_cbrt2{upoly({-2, 0, 0, 1}), open(1, 2)};
};

TEST_F(AlgebraicNumberTest, RootIsolation)
{
  EXPECT_EQ(str(d_sqrt2), "<x^2 - 2, (1, 2)>");
  EXPECT_EQ(get_defining_polynomial(d_sqrt2), upoly({-2, 0, 1}));
  EXPECT_FALSE(is_rational(d_sqrt2));
  EXPECT_EQ(sgn(d_sqrt2), 1);
  EXPECT_LT(compare(d_sqrt2, Rational(1415, 1000)), 0);
  EXPECT_GT(compare(d_sqrt2, Rational(1414, 1000)), 0);

  // The negative root, from a polynomial with a repeated factor and another
  // root outside the interval.
  AlgebraicNumber minusSqrt2(
      upoly({-2, 0, 1}) * upoly({-2, 0, 1}) * upoly({-7, 1}), open(-2, 0));
  EXPECT_EQ(minusSqrt2, -d_sqrt2);
  EXPECT_EQ(sgn(minusSqrt2), -1);
  // The interval is kept as given; the defining polynomial is minimal.
  EXPECT_EQ(str(minusSqrt2), "<x^2 - 2, (-2, 0)>");

  // A rational root: dyadic roots become points, others keep the interval.
  AlgebraicNumber threeQuarters(upoly({-3, 4}) * upoly({-2, 0, 1}), open(0, 1));
  EXPECT_TRUE(is_rational(threeQuarters));
  EXPECT_TRUE(threeQuarters.getIsolatingInterval().isPoint());
  EXPECT_EQ(str(threeQuarters), "3/4");
  AlgebraicNumber third(upoly({-1, 3}), open(0, 1));
  EXPECT_EQ(get_rational(third), Rational(1, 3));
  EXPECT_EQ(str(third), "<3*x - 1, (0, 1)>");
  EXPECT_EQ(AlgebraicNumber(upoly({-3, 4}), DyadicInterval(DyadicRational(
                                                Integer(3), 2))),
            threeQuarters);
}

TEST_F(AlgebraicNumberTest, IntervalsThatIsolateNoSingleRootAreRejected)
{
  struct Case
  {
    UPolynomial p;
    DyadicInterval interval;
  };
  std::vector<Case> cases = {
      {upoly({-2, 0, 1}), open(-2, 2)},        // two roots
      {upoly({-2, 0, 1}), open(2, 3)},         // none
      {upoly({-2, 0, 1}), open(2, 1)},         // empty
      {upoly({-2, 0, 1}), open(1, 1)},         // empty
      {UPolynomial(), open(0, 1)},             // every number is a root
      {UPolynomial(Integer(3)), open(0, 1)},   // no number is a root
      {upoly({-2, 0, 1}), DyadicInterval(1)},  // a point that is no root
  };
  for (const Case& c : cases)
  {
    EXPECT_THROW(AlgebraicNumber(c.p, c.interval), IllegalArgumentException)
        << c.p << " in " << c.interval;
  }
  try
  {
    AlgebraicNumber(upoly({-2, 0, 1}), open(2, 3));
    FAIL() << "no exception";
  }
  catch (const IllegalArgumentException& e)
  {
    EXPECT_NE(std::string(e.what()).find(
                  "the interval (2, 3) does not isolate one real root of "
                  "x^2 - 2"),
              std::string::npos)
        << e.what();
  }
}

TEST_F(AlgebraicNumberTest, Arithmetic)
{
  EXPECT_EQ(d_sqrt2 * d_sqrt2, AlgebraicNumber(2));
  EXPECT_TRUE(is_integer(d_sqrt2 * d_sqrt2));
  EXPECT_TRUE(is_zero(d_sqrt2 - d_sqrt2));
  EXPECT_TRUE(is_one(d_sqrt2 / d_sqrt2));
  EXPECT_EQ(d_cbrt2 * d_cbrt2 * d_cbrt2, AlgebraicNumber(2));
  EXPECT_EQ(inverse(d_sqrt2) * AlgebraicNumber(2), d_sqrt2);

  // Results get a coarse isolating interval of their minimal polynomial.
  AlgebraicNumber sqrt8 = d_sqrt2 + d_sqrt2;
  EXPECT_EQ(str(sqrt8), "<x^2 - 8, (2, 3)>");
  // 1 + sqrt(2) + cbrt(2) = 3.6741..., a root of a degree 6 polynomial.
  AlgebraicNumber sum = AlgebraicNumber(1) + d_sqrt2 + d_cbrt2;
  EXPECT_EQ(degree(get_defining_polynomial(sum)), 6u);
  EXPECT_GT(compare(sum, Rational(3674, 1000)), 0);
  EXPECT_LT(compare(sum, Rational(3675, 1000)), 0);
  EXPECT_EQ(sum - d_cbrt2 - d_sqrt2, AlgebraicNumber(1));
  // A number close to a dyadic rational gets an interval that excludes it.
  AlgebraicNumber close = d_sqrt2 + AlgebraicNumber(half(20));
  EXPECT_LT(d_sqrt2, close);
  const DyadicInterval& i = close.getIsolatingInterval();
  EXPECT_LT(i.lower(), i.upper());
  EXPECT_LT(compare(close, Rational(i.upper())), 0);
  EXPECT_GT(compare(close, Rational(i.lower())), 0);

  EXPECT_THROW(d_sqrt2 / AlgebraicNumber(), std::domain_error);
  EXPECT_THROW(inverse(d_sqrt2 - d_sqrt2), std::domain_error);
}

TEST_F(AlgebraicNumberTest, ComparisonAndApproximation)
{
  EXPECT_LT(d_cbrt2, d_sqrt2);  // 1.2599 < 1.4142
  EXPECT_GT(-d_cbrt2, -d_sqrt2);
  EXPECT_NE(d_sqrt2, -d_sqrt2);
  EXPECT_LE(d_sqrt2, d_sqrt2);
  EXPECT_EQ(to_rational_approximation(d_sqrt2), Rational(3, 2));
  EXPECT_EQ(to_rational_approximation(AlgebraicNumber(upoly({-1, 3}),
                                                      open(0, 1))),
            Rational(1, 3));
  EXPECT_EQ(get_lower_bound(d_sqrt2), DyadicRational(1));
  EXPECT_EQ(get_upper_bound(d_sqrt2), DyadicRational(2));
  EXPECT_THROW(get_rational(d_sqrt2), IllegalArgumentException);
}

TEST_F(AlgebraicNumberTest, EqualNumbersHashAlike)
{
  // sqrt(2) from x^4 - 4 = (x^2 - 2)(x^2 + 2), with a different interval,
  // and as a result of arithmetic.
  AlgebraicNumber fromQuartic(upoly({-4, 0, 0, 0, 1}),
                              open(DyadicRational(Integer(5), 2), 2));
  AlgebraicNumber fromArithmetic = (d_sqrt2 + d_sqrt2) / AlgebraicNumber(2);
  EXPECT_EQ(fromQuartic, d_sqrt2);
  EXPECT_EQ(fromArithmetic, d_sqrt2);
  EXPECT_NE(fromQuartic.getIsolatingInterval(), d_sqrt2.getIsolatingInterval());
  EXPECT_EQ(hash(fromQuartic), hash(d_sqrt2));
  EXPECT_EQ(hash(fromArithmetic), hash(d_sqrt2));
  // Conjugates share the minimal polynomial but not the hash.
  EXPECT_NE(hash(-d_sqrt2), hash(d_sqrt2));
  // Rationals, however made.
  EXPECT_EQ(hash(d_sqrt2 * d_sqrt2), hash(AlgebraicNumber(2)));
  EXPECT_EQ(hash(AlgebraicNumber(upoly({-1, 3}), open(0, 1))),
            hash(AlgebraicNumber(upoly({-1, 3}), open(-1, 1))));
}

TEST_F(AlgebraicNumberTest, CopiesAndMovesKeepValues)
{
  AlgebraicNumber copy(d_sqrt2);
  AlgebraicNumber moved(std::move(copy));
  EXPECT_EQ(moved, d_sqrt2);
  EXPECT_TRUE(is_zero(copy));  // moved-from numbers are zero
  EXPECT_EQ(str(copy), "0");
  copy = moved;
  EXPECT_EQ(copy, d_sqrt2);
  copy = copy;
  EXPECT_EQ(copy, d_sqrt2);
  AlgebraicNumber zero;
  EXPECT_EQ(zero + d_cbrt2, d_cbrt2);
  EXPECT_EQ(str(zero), "0");
}

}  // namespace
}  // namespace tovra::internal::poly
