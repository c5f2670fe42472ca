#include "normal_form_fixture.h"
#include "theory/arith/linear/comparison.h"

namespace tovra::internal::test {
namespace {

using theory::arith::linear::Comparison;

class ComparisonTest : public NormalFormTest
{
 protected:
  ComparisonTest()
  {
    // The examples name x before y and a before b in the variable order.
    EXPECT_LT(Variable::VariableNodeCmp::cmp(d_x, d_y), 0);
    EXPECT_LT(Variable::VariableNodeCmp::cmp(d_a, d_b), 0);
  }
  Node mk(Kind k, const Polynomial& l, const Polynomial& r)
  {
    Comparison cmp = Comparison::mkComparison(&d_nm, k, l, r);
    EXPECT_TRUE(cmp.isNormalForm()) << cmp.getNode();
    return cmp.getNode();
  }
  Node geq(const Node& l, const Node& r) { return d_nm.mkNode(kind::GEQ, l, r); }
  Node gt(const Node& l, const Node& r) { return d_nm.mkNode(kind::GT, l, r); }
  Node eq(const Node& l, const Node& r) { return d_nm.mkNode(kind::EQUAL, l, r); }
  Node tt() { return d_nm.mkConst(true); }
  Node ff() { return d_nm.mkConst(false); }
};

TEST_F(ComparisonTest, VariableListShortcut)
{
  EXPECT_EQ(mk(kind::EQUAL, poly(d_x), poly(d_x)), tt());
  EXPECT_EQ(mk(kind::DISTINCT, poly(d_x), poly(d_x)), ff());
  EXPECT_EQ(mk(kind::EQUAL, poly(d_y), poly(d_x)), eq(d_x, d_y));
  EXPECT_EQ(mk(kind::DISTINCT, poly(d_y), poly(d_x)), eq(d_x, d_y).notNode());
}

TEST_F(ComparisonTest, IntegerTightening)
{
  Polynomial a = poly(d_a);
  EXPECT_EQ(mk(kind::GT, sum({{Rational(2), d_a}}), poly(c(3))), geq(d_a, c(2)));
  EXPECT_EQ(mk(kind::LT, a, poly(c(3))), geq(d_a, c(3)).notNode());
  EXPECT_EQ(mk(kind::LEQ, a, poly(c(3))), geq(d_a, c(4)).notNode());
  EXPECT_EQ(mk(kind::GEQ, sum({{Rational(-1), d_a}}), poly(c(-3))),
            geq(d_a, c(4)).notNode());
  // 2a + 4b = 3 has no integer solution.
  Polynomial even = sum({{Rational(2), d_a}, {Rational(4), d_b}});
  EXPECT_EQ(mk(kind::EQUAL, even, poly(c(3))), ff());
  EXPECT_EQ(mk(kind::DISTINCT, even, poly(c(3))), tt());
  Comparison scaled = Comparison::mkComparison(
      &d_nm, kind::EQUAL, sum({{Rational(2), d_a}, {Rational(-3), d_b}}), poly(c(1)));
  EXPECT_EQ(scaled.getNode(), eq(mult(2, d_a), add({c(1), mult(3, d_b)})));
  EXPECT_TRUE(scaled.isNormalEqualityOrDisequality());
}

TEST_F(ComparisonTest, RealScaling)
{
  EXPECT_EQ(mk(kind::GT, sum({{Rational(2), d_x}}), poly(c(3))), gt(d_x, c(3, 2)));
  EXPECT_EQ(mk(kind::GEQ, sum({{Rational(-2), d_x}}), poly(c(3))),
            geq(mult(-1, d_x), c(3, 2)));
  EXPECT_EQ(mk(kind::EQUAL, sum({{Rational(1), d_x}, {Rational(2), d_y}}), poly(c(1))),
            eq(d_x, add({c(1), mult(-2, d_y)})));
  EXPECT_EQ(mk(kind::GEQ, poly(d_x), sum({{Rational(1), d_x}, {Rational(1), Node::null()}})),
            ff());
}

TEST_F(ComparisonTest, NormalFormRecognition)
{
  EXPECT_FALSE(Comparison(gt(d_a, c(3))).isNormalForm());
  EXPECT_FALSE(Comparison(d_nm.mkNode(kind::LT, d_x, c(3))).isNormalForm());
  EXPECT_FALSE(Comparison(d_nm.mkNode(kind::LEQ, d_x, c(3))).isNormalForm());
  EXPECT_FALSE(Comparison(d_nm.mkNode(kind::DISTINCT, d_x, d_y)).isNormalForm());
  Node p = d_nm.mkVar("p", d_nm.booleanType());
  Node q = d_nm.mkVar("q", d_nm.booleanType());
  EXPECT_FALSE(Comparison(eq(p, q)).isNormalForm());
  EXPECT_TRUE(Comparison(tt()).isNormalForm());
  EXPECT_TRUE(Comparison(ff()).isNormalForm());
}

TEST_F(ComparisonTest, Reading)
{
  Comparison negx(geq(mult(-1, d_x), c(3, 2)));
  auto [p, k, cst] = negx.decompose(true);
  EXPECT_EQ(p.getNode(), d_x);
  EXPECT_EQ(k, kind::LEQ);
  EXPECT_EQ(cst.getNode(), c(-3, 2));
  auto [p2, k2, c2] = negx.decompose(false);
  EXPECT_EQ(p2.getNode(), add({c(-3, 2), mult(-1, d_x)}));
  EXPECT_EQ(k2, kind::GEQ);
  EXPECT_EQ(c2.getNode(), c(0));
  EXPECT_EQ(Comparison(gt(d_x, c(3, 2))).normalizedDeltaRational(),
            DeltaRational(Rational(3, 2), Rational(1)));
  EXPECT_EQ(Comparison(geq(d_x, c(3)).notNode()).normalizedDeltaRational(),
            DeltaRational(Rational(3), Rational(-1)));
  EXPECT_EQ(negx.normalizedDeltaRational(), DeltaRational(Rational(-3, 2)));
  EXPECT_EQ(negx.normalizedVariablePart().getNode(), d_x);
  EXPECT_EQ(negx.toSumPair().getPolynomial().getNode(), d_x);
  EXPECT_EQ(negx.toSumPair().getConstant().getNode(), c(3, 2));
  EXPECT_EQ(Comparison(geq(d_x, c(3))).toSumPair().getConstant().getNode(), c(-3));
  Node toReal = d_nm.mkNode(kind::TO_REAL, d_a);
  EXPECT_EQ(Comparison(eq(toReal, d_y)).getLeft().getNode(), d_a);
  EXPECT_EQ(Comparison(geq(toReal, c(1))).getLeft().getNode(), toReal);
  EXPECT_EQ(Comparison::comparisonKind(gt(d_x, c(1)).notNode()), kind::LEQ);
  EXPECT_EQ(Comparison::comparisonKind(eq(d_x, d_y).notNode()), kind::DISTINCT);
  EXPECT_EQ(Comparison::comparisonKind(d_nm.mkNode(kind::LT, d_x, d_y)),
            kind::UNDEFINED_KIND);
}

TEST_F(ComparisonTest, AbsCondition)
{
  Node abs = Polynomial::makeAbsCondition(&d_nm, Variable(d_y), poly(d_x));
  EXPECT_EQ(abs.getKind(), kind::ITE);
  EXPECT_EQ(abs[0], geq(mult(-1, d_x), c(0)));
  EXPECT_EQ(abs[1], eq(d_x, mult(-1, d_y)));
  EXPECT_EQ(abs[2], eq(d_x, d_y));
}

}  // namespace
}  // namespace tovra::internal::test
