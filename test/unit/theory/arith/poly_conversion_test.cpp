#include <gtest/gtest.h>

#include "arith_test_fixture.h"
#include "theory/arith/nl/poly_conversion.h"
#include "util/poly/poly_utils.h"

namespace tovra::internal::test {
namespace {

using namespace theory::arith::nl;

class PolyConversionTest : public ArithTermsTest
{
 protected:
  PolyConversionTest() : d_vm(d_nm.getPolyContext()) {}
  poly::Polynomial var(const Node& n)
  {
    return poly::Polynomial(d_vm.context, d_vm(n));
  }
  poly::Value val(int64_t n) { return poly::Value(poly::Integer(n)); }
  /** sqrt(2), isolated in (1, 2). */
  RealAlgebraicNumber sqrt2() { return RealAlgebraicNumber({-2, 0, 1}, 1, 2); }

  VariableMapper d_vm;
};

TEST_F(PolyConversionTest, VariableMapper)
{
  poly::Variable vy = d_vm(d_y);
  EXPECT_EQ(d_vm(d_y), vy);
  EXPECT_EQ(d_vm.context.getVariableName(vy), "y");
  Node sum = mk(kind::ADD, d_x, d_y);
  EXPECT_EQ(d_vm.context.getVariableName(d_vm(sum)),
            "v_" + std::to_string(sum.getId()));
  EXPECT_EQ(d_vm(d_vm(d_y)), d_y);
}

TEST_F(PolyConversionTest, TermsToPolynomials)
{
  Node t = mk(kind::ADD,
              mk(kind::MULT, mkReal(1, 2), d_p),
              mk(kind::MULT, mkReal(1, 3), d_q));
  poly::Rational d;
  poly::Polynomial p = as_poly_polynomial(t, d_vm, d);
  EXPECT_EQ(p, var(d_p) * poly::Integer(3) + var(d_q) * poly::Integer(2));
  EXPECT_EQ(poly_utils::toRational(d), Rational(6));
  EXPECT_EQ(as_tvr_polynomial(&d_nm, poly::Polynomial(d_vm.context), d_vm),
            mkReal(0));
}

TEST_F(PolyConversionTest, Constraints)
{
  auto c1 = as_poly_constraint(mk(kind::GT, d_x, mkInt(1)).notNode(), d_vm);
  EXPECT_EQ(c1.first, var(d_x) - poly::Polynomial(d_vm.context, poly::Integer(1)));
  EXPECT_EQ(c1.second, poly::SignCondition::LE);
  auto c2 = as_poly_constraint(mk(kind::GEQ, d_x, mkInt(1)), d_vm);
  EXPECT_EQ(c2.first, poly::Polynomial(d_vm.context, poly::Integer(1)) - var(d_x));
  EXPECT_EQ(c2.second, poly::SignCondition::LE);
  auto c3 = as_poly_constraint(mk(kind::EQUAL, d_x, d_y), d_vm);
  EXPECT_EQ(c3.first, var(d_x) - var(d_y));
  EXPECT_EQ(c3.second, poly::SignCondition::EQ);
}

TEST_F(PolyConversionTest, AlgebraicNumberEncodingRoundTrip)
{
  Node x = NodeManager::mkBoundVar("x", d_real);
  Node enc = PolyConverter::ran_to_node(sqrt2(), x);
  ASSERT_EQ(enc.getKind(), kind::WITNESS);
  EXPECT_EQ(enc[0], mk(kind::BOUND_VAR_LIST, x));
  EXPECT_EQ(enc[1][1], mk(kind::LT, mkReal(1), x));
  EXPECT_EQ(enc[1][2], mk(kind::LT, x, mkReal(2)));
  auto [p, lower, upper] = detect_ran_encoding(enc);
  EXPECT_EQ(p, enc[1][0][0]);
  EXPECT_EQ(lower, Rational(1));
  EXPECT_EQ(upper, Rational(2));
  EXPECT_EQ(PolyConverter::node_to_ran(enc, x), sqrt2());
  EXPECT_EQ(PolyConverter::ran_to_defining_polynomial(sqrt2(), x), p);
  EXPECT_EQ(PolyConverter::ran_to_lower(&d_nm, sqrt2()), mkReal(1));
  EXPECT_EQ(PolyConverter::ran_to_upper(&d_nm, sqrt2()), mkReal(2));
  RealAlgebraicNumber half(Rational(1, 2));
  EXPECT_EQ(PolyConverter::ran_to_lower(&d_nm, half), mkReal(1, 2));
  EXPECT_EQ(PolyConverter::ran_to_upper(&d_nm, half), mkReal(1, 2));
  EXPECT_TRUE(PolyConverter::ran_to_defining_polynomial(half, x).isNull());
}

TEST_F(PolyConversionTest, ExcludedIntervals)
{
  struct Case
  {
    poly::Interval interval;
    Node lemma;
  };
  for (const Case& c :
       {Case{poly::Interval(), mkTrue()},
        Case{poly::Interval(val(3)), mk(kind::DISTINCT, d_p, mkReal(3))},
        Case{poly::Interval(val(1), true, val(2), true),
             mk(kind::OR, mk(kind::LEQ, d_p, mkReal(1)), mk(kind::GEQ, d_p, mkReal(2)))},
        Case{poly::Interval(val(1), false, val(2), false),
             mk(kind::OR, mk(kind::LT, d_p, mkReal(1)), mk(kind::GT, d_p, mkReal(2)))},
        Case{poly::Interval(poly::Value::minus_infinity(), true, val(2), false),
             mk(kind::GT, d_p, mkReal(2))}})
  {
    EXPECT_EQ(excluding_interval_to_lemma(d_p, c.interval, false), c.lemma);
  }
  poly::Value huge(poly::Integer(1) * poly_utils::toInteger(Integer(1).multiplyByPow2(120)));
  EXPECT_TRUE(
      excluding_interval_to_lemma(d_p, poly::Interval(val(0), true, huge, true), false)
          .isNull());
  EXPECT_EQ(value_to_node(poly::Value::plus_infinity(), d_p), mkReal(0));
}

TEST_F(PolyConversionTest, SimpleBounds)
{
  EXPECT_EQ(get_lower_bound(mk(kind::LT, mkReal(2), d_p)), Rational(2));
  EXPECT_FALSE(get_lower_bound(mk(kind::LT, d_p, mkReal(2))).has_value());
  EXPECT_EQ(get_upper_bound(mk(kind::GT, mkReal(2), d_p)), Rational(2));
}

}  // namespace
}  // namespace tovra::internal::test
