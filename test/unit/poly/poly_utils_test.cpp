#include "util/poly/poly_utils.h"

#include <gtest/gtest.h>

#include <sstream>

#include "util/exception.h"
#include "util/real_algebraic_number.h"

namespace tovra::internal::poly_utils {
namespace {

poly::UPolynomial upoly(std::vector<poly::Integer> coefficients)
{
  return poly::UPolynomial(coefficients);
}

poly::DyadicInterval interval(const poly::AlgebraicNumber& a)
{
  return a.getIsolatingInterval();
}

poly::DyadicInterval open(const Rational& lower, const Rational& upper)
{
  return poly::DyadicInterval(*toDyadicRational(lower),
                              *toDyadicRational(upper));
}

TEST(PolyUtilsTest, NumberConversionsRoundTrip)
{
  for (const char* text : {"0", "-1", "123456789012345678901234567890",
                           "-4611686018427387904", "4611686018427387903"})
  {
    Integer i(text);
    EXPECT_EQ(toInteger(toInteger(i)), i) << text;
    EXPECT_EQ(toInteger(i).toString(), text);
  }
  for (const char* text : {"0", "-3/4", "5", "1/123456789012345678901234567"})
  {
    Rational r(text);
    EXPECT_EQ(toRational(toRational(r)), r) << text;
  }
  EXPECT_EQ(toRational(poly::DyadicRational(poly::Integer(6), 4)),
            Rational(3, 8));
  EXPECT_EQ(toRational(poly::Integer(-9)), Rational(-9));
  std::vector<poly::Integer> converted = toInteger(std::vector<Integer>{
      Integer(int64_t(1)), Integer(int64_t(-2))});
  EXPECT_EQ(converted, (std::vector<poly::Integer>{1, -2}));
}

TEST(PolyUtilsTest, DyadicTestsAndHalvingSteps)
{
  struct Case
  {
    Rational r;
    std::optional<Rational> dyadic;
  };
  std::vector<Case> cases = {{Rational(3, 8), Rational(3, 8)},
                             {Rational(1, 6), std::nullopt},
                             {Rational(7), Rational(7)},
                             {Rational(-5, 2), Rational(-5, 2)},
                             {Rational(0), Rational(0)}};
  for (const Case& c : cases)
  {
    std::optional<poly::DyadicRational> d = toDyadicRational(c.r);
    std::optional<poly::DyadicRational> pd = toDyadicRational(toRational(c.r));
    ASSERT_EQ(d.has_value(), c.dyadic.has_value()) << c.r;
    ASSERT_EQ(pd.has_value(), c.dyadic.has_value()) << c.r;
    if (d)
    {
      EXPECT_EQ(toRational(*d), *c.dyadic);
      EXPECT_EQ(toRational(*pd), *c.dyadic);
    }
  }

  poly::Rational target = toRational(Rational(1, 3));
  poly::Rational r(0);
  std::vector<Rational> expected = {
      Rational(1, 2), Rational(1, 4), Rational(3, 8), Rational(5, 16)};
  for (const Rational& e : expected)
  {
    r = approximateToDyadic(r, target);
    EXPECT_EQ(toRational(r), e);
  }
  EXPECT_EQ(approximateToDyadic(target, target), target);
}

TEST(PolyUtilsTest, RefinementIsolatesTheRoot)
{
  // Dyadic bounds are used directly.
  poly::AlgebraicNumber a = toPolyRanWithRefinement(
      upoly({-2, 0, 1}), Rational(1), Rational(3, 2));
  EXPECT_EQ(interval(a), open(Rational(1), Rational(3, 2)));
  // (1, 2) already isolates sqrt(2).
  poly::AlgebraicNumber b = toPolyRanWithRefinement(
      upoly({-2, 0, 1}), Rational(4, 3), Rational(3, 2));
  EXPECT_EQ(interval(b), open(Rational(1), Rational(2)));
  EXPECT_EQ(a, b);
  // Roots 1/3 and 2/3: (0, 1) holds both, (1/2, 1/2) none, (1/4, 1/2) one.
  poly::AlgebraicNumber c = toPolyRanWithRefinement(
      upoly({2, -9, 9}), Rational(1, 5), Rational(1, 2));
  EXPECT_EQ(interval(c), open(Rational(1, 4), Rational(1, 2)));
  EXPECT_EQ(poly::get_rational(c), poly::Rational(1, 3));

  RealAlgebraicNumber r =
      toRanWithRefinement(upoly({-2, 0, 1}), Rational(4, 3), Rational(3, 2));
  EXPECT_FALSE(r.isHeldAsRational());
  EXPECT_EQ(r.getValue(), b);
}

TEST(PolyUtilsTest, RefinementRejectsBoundsThatIsolateNoRoot)
{
  struct Case
  {
    poly::UPolynomial p;
    Rational lower;
    Rational upper;
  };
  std::vector<Case> cases = {
      {upoly({-2, 0, 1}), Rational(-5, 3), Rational(5, 3)},  // two roots
      {upoly({-2, 0, 1}), Rational(5, 3), Rational(7, 3)},   // none
      {upoly({-2, 0, 1}), Rational(5, 3), Rational(4, 3)},   // empty
      {upoly({-2, 0, 1}), Rational(4, 3), Rational(4, 3)},   // empty
      {upoly({-2, 0, 1}), Rational(2), Rational(3)},         // dyadic, none
      {poly::UPolynomial(), Rational(1, 3), Rational(1, 2)},
  };
  for (Case& c : cases)
  {
    std::stringstream ss;
    ss << c.p << " in (" << c.lower << ", " << c.upper << ")";
    EXPECT_THROW(toPolyRanWithRefinement(std::move(c.p), c.lower, c.upper),
                 IllegalArgumentException)
        << ss.str();
  }
  try
  {
    toPolyRanWithRefinement(upoly({-2, 0, 1}), Rational(5, 3), Rational(7, 3));
    FAIL() << "no exception";
  }
  catch (const IllegalArgumentException& e)
  {
    EXPECT_NE(std::string(e.what()).find("the bounds 5/3 and 7/3 do not "
                                         "isolate one real root of x^2 - 2"),
              std::string::npos)
        << e.what();
  }
}

TEST(PolyUtilsTest, RefinementStopsWhenRootsSitOnTheBounds)
{
  // (3x + 1)(3x - 5)(x^2 - 2): only sqrt(2) lies strictly between the roots
  // -1/3 and 5/3, but the halving steps pass above -1/3 only at even steps
  // and below 5/3 only at odd ones, so they never exclude both: the step
  // bound ends the refinement.
  poly::UPolynomial p = upoly({1, 3}) * upoly({-5, 3}) * upoly({-2, 0, 1});
  EXPECT_THROW(toPolyRanWithRefinement(
                   std::move(p), Rational(-1, 3), Rational(5, 3)),
               IllegalArgumentException);
}

TEST(PolyUtilsTest, DegreeStatistics)
{
  poly::Context ctx;
  poly::Variable vx = ctx.newVariable("x");
  poly::Variable vy = ctx.newVariable("y");
  poly::Polynomial x(ctx, vx);
  poly::Polynomial y(ctx, vy);
  poly::Polynomial one(ctx, poly::Integer(1));
  poly::Polynomial p = x * x * y + y * y * y + one;  // x^2 y + y^3 + 1
  poly::Polynomial q = x * y + x;                    // x y + x
  EXPECT_EQ(totalDegree(p), 3u);
  EXPECT_EQ(totalDegree(poly::Polynomial(ctx)), 0u);
  EXPECT_EQ(totalDegree(one), 0u);

  VariableInformation ix;
  ix.context = &ctx;
  ix.variable = vx;
  getVariableInformation(ix, p);
  getVariableInformation(ix, q);
  getVariableInformation(ix, y);  // no x: counts no term and no polynomial
  std::stringstream sx;
  sx << ix;
  EXPECT_EQ(sx.str(),
            "Info for x: max deg 2, max lc deg: 1, max term tdeg: 3, "
            "sum term deg 4, sum poly deg 3, num polys 2, num terms 3");

  VariableInformation totals;
  getVariableInformation(totals, p);
  getVariableInformation(totals, q);
  std::stringstream st;
  st << totals;
  EXPECT_EQ(st.str(),
            "Totals: max deg 3, sum term deg 9, sum poly deg 5, num polys 2, "
            "num terms 5");
}

TEST(PolyUtilsTest, RationalEndsOfValues)
{
  poly::AlgebraicNumber sqrt2 = toPolyRanWithRefinement(
      upoly({-2, 0, 1}), Rational(1), Rational(2));
  EXPECT_EQ(toRationalAbove(poly::Value(sqrt2)), Rational(2));
  EXPECT_EQ(toRationalBelow(poly::Value(sqrt2)), Rational(1));
  EXPECT_EQ(toRationalAbove(poly::Value(poly::Rational(1, 3))), Rational(1, 3));
  EXPECT_EQ(toRationalBelow(poly::Value(poly::Integer(4))), Rational(4));
  EXPECT_EQ(toRationalAbove(poly::Value::plus_infinity()), Rational(0));
  EXPECT_EQ(toRationalBelow(poly::Value()), Rational(0));
}

}  // namespace
}  // namespace tovra::internal::poly_utils
