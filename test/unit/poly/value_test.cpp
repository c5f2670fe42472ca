#include "util/poly/value.h"

#include <gtest/gtest.h>

#include <sstream>

#include "util/poly/context.h"
#include "util/poly/interval.h"
#include "util/poly/interval_assignment.h"
#include "util/poly/sign_condition.h"

namespace tovra::internal::poly {
namespace {

template <class T>
std::string str(const T& x)
{
  std::stringstream ss;
  ss << x;
  return ss.str();
}

AlgebraicNumber sqrt2()
{
  return AlgebraicNumber(UPolynomial(std::vector<Integer>{-2, 0, 1}),
                         DyadicInterval(DyadicRational(1), DyadicRational(2)));
}

TEST(ValueTest, KindsAndRationalViews)
{
  EXPECT_TRUE(is_none(Value()));
  EXPECT_TRUE(is_integer(Value(Integer(3))));
  EXPECT_TRUE(is_dyadic_rational(Value(DyadicRational(Integer(3), 3))));
  EXPECT_TRUE(is_rational(Value(Rational(1, 3))));
  EXPECT_TRUE(is_algebraic_number(Value(sqrt2())));
  EXPECT_TRUE(is_minus_infinity(Value::minus_infinity()));
  EXPECT_TRUE(is_plus_infinity(Value::plus_infinity()));

  EXPECT_EQ(get_rational(Value(DyadicRational(Integer(3), 3))), Rational(3, 8));
  EXPECT_TRUE(represents_rational(Value(sqrt2() * sqrt2())));
  EXPECT_TRUE(represents_integer(Value(sqrt2() * sqrt2())));
  EXPECT_FALSE(represents_rational(Value(sqrt2())));
  EXPECT_FALSE(represents_integer(Value(Rational(1, 2))));
  EXPECT_FALSE(represents_rational(Value::plus_infinity()));

  EXPECT_EQ(str(Value()), "none");
  EXPECT_EQ(str(Value::minus_infinity()), "-inf");
  EXPECT_EQ(str(Value(Rational(-3, 4))), "-3/4");
  EXPECT_EQ(str(Value(DyadicRational(Integer(6), 4))), "3/8");
}

TEST(ValueTest, ComparisonAcrossKinds)
{
  // In increasing order; equal neighbours are marked.
  std::vector<std::pair<Value, bool>> ordered = {
      {Value::minus_infinity(), false},
      {Value(-sqrt2()), false},
      {Value(Integer(1)), false},
      {Value(DyadicRational(1)), true},
      {Value(Rational(7, 5)), false},
      {Value(sqrt2()), false},
      {Value(DyadicRational(Integer(3), 1)), false},
      {Value(sqrt2() + sqrt2() - sqrt2() + AlgebraicNumber(DyadicRational(
                                                     Integer(1), 2))),
       false},
      {Value(Rational(2)), false},
      {Value::plus_infinity(), false},
  };
  for (size_t i = 0; i + 1 < ordered.size(); ++i)
  {
    const Value& a = ordered[i].first;
    const Value& b = ordered[i + 1].first;
    if (ordered[i + 1].second)
    {
      EXPECT_EQ(a, b) << a << " " << b;
    }
    else
    {
      EXPECT_LT(a, b) << a << " " << b;
      EXPECT_GT(b, a) << a << " " << b;
    }
  }
}

TEST(ValueTest, Intervals)
{
  Interval full;
  EXPECT_TRUE(is_full(full));
  EXPECT_FALSE(is_point(full));
  EXPECT_EQ(str(full), "(-inf, +inf)");

  Interval point{Value(Integer(3))};
  EXPECT_TRUE(is_point(point));
  EXPECT_EQ(str(point), "[3]");

  // Infinite ends are open whatever is asked.
  Interval ray(Value::minus_infinity(), false, Value(Rational(1, 2)), false);
  EXPECT_TRUE(get_lower_open(ray));
  EXPECT_FALSE(get_upper_open(ray));
  EXPECT_EQ(str(ray), "(-inf, 1/2]");
  // Equal ends of different kinds still make a point.
  EXPECT_TRUE(is_point(
      Interval(Value(Integer(2)), false, Value(sqrt2() * sqrt2()), false)));
  EXPECT_FALSE(is_point(
      Interval(Value(Integer(2)), true, Value(Integer(2)), false)));
  EXPECT_EQ(get_upper(ray), Value(Rational(1, 2)));
}

TEST(ValueTest, IntervalAssignment)
{
  Context ctx;
  Variable x = ctx.newVariable("x");
  Variable y = ctx.newVariable("y");
  IntervalAssignment a(ctx);
  Interval unit(Value(Integer(0)), true, Value(Integer(1)), true);
  a.set(x, unit);
  EXPECT_TRUE(a.has(x));
  EXPECT_FALSE(a.has(y));
  EXPECT_EQ(a.get(x), unit);
  EXPECT_TRUE(is_full(a.get(y)));
  a.set(x, Interval());
  EXPECT_TRUE(is_full(a.get(x)));
  a.clear();
  EXPECT_FALSE(a.has(x));
}

TEST(ValueTest, SignConditions)
{
  struct Case
  {
    SignCondition sc;
    const char* printed;
    bool negative, zero, positive;
  };
  std::vector<Case> cases = {
      {SignCondition::LT, "<", true, false, false},
      {SignCondition::LE, "<=", true, true, false},
      {SignCondition::EQ, "=", false, true, false},
      {SignCondition::NE, "!=", true, false, true},
      {SignCondition::GT, ">", false, false, true},
      {SignCondition::GE, ">=", false, true, true},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(str(c.sc), c.printed);
    EXPECT_EQ(evaluate_sign_condition(c.sc, -1), c.negative) << c.printed;
    EXPECT_EQ(evaluate_sign_condition(c.sc, 0), c.zero) << c.printed;
    EXPECT_EQ(evaluate_sign_condition(c.sc, 1), c.positive) << c.printed;
  }
  EXPECT_EQ(static_cast<int>(SignCondition::GE), 5);
}

}  // namespace
}  // namespace tovra::internal::poly
