#include "expr/node_builder.h"
#include "normal_form_fixture.h"
#include "theory/arith/linear/sum_pair.h"

namespace tovra::internal::test {
namespace {

using theory::arith::linear::SumPair;

TEST_F(NormalFormTest, VariableMembership)
{
  EXPECT_FALSE(Variable::isMember(c(0)));
  EXPECT_FALSE(Variable::isMember(c(1)));
  EXPECT_FALSE(Variable::isMember(c(-1, 2)));
  EXPECT_TRUE(Variable::isMember(
      d_nm.mkNullaryOperator(d_nm.realType(), kind::PI)));
  EXPECT_TRUE(Variable::isMember(d_a));
  EXPECT_TRUE(Variable::isMember(d_nm.mkNode(kind::NONLINEAR_MULT, d_x, d_y)));
  Node f = d_nm.mkVar("f", d_nm.mkFunctionType({d_nm.realType()}, d_nm.realType()));
  EXPECT_TRUE(Variable::isMember(d_nm.mkNode(kind::APPLY_UF, f, d_x)));
  EXPECT_FALSE(Variable::isMember(add({d_x, d_y})));
  // A division is a variable when both operands are polynomials.
  EXPECT_TRUE(Variable::isMember(d_nm.mkNode(kind::DIVISION, d_x, c(2))));
  Node unsorted = Variable::VariableNodeCmp::cmp(d_x, d_y) < 0 ? add({d_y, d_x}) : add({d_x, d_y});
  EXPECT_FALSE(Variable::isMember(d_nm.mkNode(kind::DIVISION, unsorted, c(2))));
}

TEST_F(NormalFormTest, VariableOrder)
{
  using Cmp = Variable::VariableNodeCmp;
  Node f = d_nm.mkVar("f", d_nm.mkFunctionType({d_nm.realType()}, d_nm.realType()));
  Node app = d_nm.mkNode(kind::APPLY_UF, f, d_x);
  // An application made before a free constant still follows it.
  Node late = d_nm.mkVar("z", d_nm.realType());
  EXPECT_LT(app.getId(), late.getId());
  EXPECT_EQ(Cmp::cmp(late, app), -1);
  EXPECT_EQ(Cmp::cmp(app, late), 1);
  // Reals precede integers.
  EXPECT_EQ(Cmp::cmp(app, d_a), -1);
  EXPECT_EQ(Cmp::cmp(d_a, d_x), 1);
  EXPECT_EQ(Cmp::cmp(d_x, d_x), 0);
}

TEST_F(NormalFormTest, VarLists)
{
  VarList empty;
  EXPECT_EQ(empty.size(), 0u);
  EXPECT_EQ(empty.cmp(VarList()), 0);
  EXPECT_EQ(empty.cmp(VarList(d_x)), -1);
  EXPECT_TRUE(empty.isIntegral());
  EXPECT_FALSE(VarList(d_x).isIntegral());
  EXPECT_TRUE(VarList(d_a).isIntegral());
  size_t n = 0;
  for (VarList::iterator i = VarList(d_x).begin(); i != VarList(d_x).end(); ++i)
  {
    EXPECT_EQ((*i).getNode(), d_x);
    ++n;
  }
  EXPECT_EQ(n, 1u);
  EXPECT_TRUE(empty.begin() == empty.end());
}

TEST_F(NormalFormTest, Constants)
{
  EXPECT_EQ(Constant::mkConstant(&d_nm, Rational(3)).getNode().getKind(),
            kind::CONST_INTEGER);
  EXPECT_EQ(Constant::mkConstant(&d_nm, Rational(3, 2)).getNode().getKind(),
            kind::CONST_RATIONAL);
  Constant p = Constant::mkConstant(&d_nm, Rational(3, 2))
               * Constant::mkConstant(&d_nm, Rational(2));
  EXPECT_EQ(p.getNode(), c(3));
  EXPECT_EQ(p.getNode().getKind(), kind::CONST_INTEGER);
}

TEST_F(NormalFormTest, MonomialConstruction)
{
  auto mk = [&](int64_t q, const Node& v) {
    return Monomial::mkMonomial(Constant::mkConstant(&d_nm, Rational(q)),
                                v.isNull() ? VarList() : VarList(v));
  };
  EXPECT_EQ(mk(0, d_x).getNode(), c(0));
  EXPECT_TRUE(mk(0, d_x).getVarList().empty());
  EXPECT_EQ(mk(1, d_x).getNode(), d_x);
  EXPECT_EQ(mk(-1, d_x).getNode(), mult(-1, d_x));
  EXPECT_EQ(mk(5, Node::null()).getNode(), c(5));
  EXPECT_EQ(Monomial::parseMonomial(mult(1, d_x)).getNode(), d_x);
  EXPECT_TRUE(Monomial::parseMonomial(mult(0, d_x)).isZero());
  EXPECT_EQ((Monomial::parseMonomial(mult(1, 2, d_x)) * Rational(2)).getNode(),
            d_x);
  EXPECT_TRUE((mk(7, d_x) * Rational(0)).isZero());
  EXPECT_GT(mk(-3, d_x).absCmp(mk(2, d_y)), 0);
  EXPECT_TRUE(mk(-1, d_x).absCoefficientIsOne());
  EXPECT_FALSE(mk(2, d_x).absCoefficientIsOne());
}

TEST_F(NormalFormTest, MonomialMembership)
{
  Node xy = d_nm.mkNode(kind::NONLINEAR_MULT, d_x, d_y);
  EXPECT_TRUE(Monomial::isMember(c(7)));
  EXPECT_TRUE(Monomial::isMember(d_x));
  EXPECT_TRUE(Monomial::isMember(mult(3, d_x)));
  EXPECT_TRUE(Monomial::isMember(mult(3, xy)));
  EXPECT_FALSE(Monomial::isMember(d_nm.mkNode(kind::MULT, d_x, c(3))));
  EXPECT_FALSE(Monomial::isMember(d_nm.mkNode(kind::MULT, {c(2), d_x, d_y})));
  EXPECT_FALSE(Monomial::isMember(add({d_x, c(1)})));
}

TEST_F(NormalFormTest, CombineAdjacentMonomials)
{
  auto m = [&](int64_t q, const Node& v) {
    return Monomial::mkMonomial(Constant::mkConstant(&d_nm, Rational(q)),
                                v.isNull() ? VarList() : VarList(v));
  };
  std::vector<Monomial> v{m(3, Node::null()), m(3, d_x), m(-3, d_x), m(2, d_y)};
  Monomial::sort(v);
  Monomial::combineAdjacentMonomials(&d_nm, v);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].getNode(), c(3));
  EXPECT_EQ(v[1].getNode(), mult(2, d_y));
  std::vector<Monomial> zero{m(0, Node::null())};
  Monomial::combineAdjacentMonomials(&d_nm, zero);
  EXPECT_TRUE(zero.empty());
  std::vector<Monomial> twice{m(1, d_x), m(1, d_x)};
  Monomial::combineAdjacentMonomials(&d_nm, twice);
  ASSERT_EQ(twice.size(), 1u);
  EXPECT_EQ(twice[0].getNode(), mult(2, d_x));
  std::vector<Monomial> unsorted{m(2, d_x), m(1, d_y), m(-2, d_x)};
  Monomial::combineAdjacentMonomials(&d_nm, unsorted);
  EXPECT_EQ(unsorted.size(), 3u);
}

TEST_F(NormalFormTest, PolynomialMembership)
{
  ASSERT_LT(Variable::VariableNodeCmp::cmp(d_x, d_y), 0);
  Node toReal = d_nm.mkNode(kind::TO_REAL, d_a);
  EXPECT_EQ(poly(toReal).getNode(), d_a);
  EXPECT_EQ(poly(d_nm.mkNode(kind::TO_REAL, toReal)).getNode(), toReal);
  EXPECT_TRUE(Polynomial::isMember(c(0)));
  EXPECT_TRUE(Polynomial::isMember(add({c(1), d_x})));
  EXPECT_TRUE(Polynomial::isMember(add({d_x, mult(2, d_y)})));
  EXPECT_FALSE(Polynomial::isMember(add({d_x, c(1)})));
  EXPECT_FALSE(Polynomial::isMember(add({d_x, d_x})));
  EXPECT_FALSE(Polynomial::isMember(add({mult(2, d_x), mult(3, d_x)})));
}

TEST_F(NormalFormTest, PolynomialArithmetic)
{
  Polynomial x = poly(d_x);
  Polynomial zero = x - x;
  EXPECT_EQ(zero.getNode(), c(0));
  EXPECT_TRUE(zero.isConstant());
  Polynomial one = poly(c(1));
  EXPECT_EQ(((x + one) - one).getNode(), d_x);
  Polynomial p = sum({{Rational(1, 2), d_x}, {Rational(1, 3), Node::null()}});
  EXPECT_EQ((p * Rational(1)).getNode(), p.getNode());
  EXPECT_EQ((p * Rational(0)).getNode(), c(0));
  EXPECT_EQ((p * Rational(6)).getNode(), add({c(2), mult(3, d_x)}));
  // Five summands go through the coefficient map; the result agrees.
  std::vector<Polynomial> five{sum({{Rational(2), d_x}}),
                               sum({{Rational(1), d_y}, {Rational(3), Node::null()}}),
                               sum({{Rational(-2), d_x}, {Rational(1), d_a}}),
                               sum({{Rational(5), d_b}}),
                               sum({{Rational(-1), Node::null()}, {Rational(1), d_y}})};
  Polynomial byMap = Polynomial::sumPolynomials(&d_nm, five);
  Polynomial byFold = five[0];
  for (size_t i = 1; i < five.size(); ++i)
  {
    byFold = byFold + five[i];
  }
  EXPECT_EQ(byMap.getNode(), byFold.getNode());
}

TEST_F(NormalFormTest, PolynomialQueries)
{
  Polynomial p = sum({{Rational(3), Node::null()}, {Rational(2), d_x}, {Rational(-2), d_y}});
  EXPECT_EQ(p.selectAbsMinimum().getNode(), mult(2, d_x));
  EXPECT_EQ(sum({{Rational(-1), Node::null()}, {Rational(5), d_x}})
                .selectAbsMinimum()
                .getNode(),
            c(-1));
  EXPECT_EQ(sum({{Rational(4), d_a}, {Rational(6), d_b}}).numeratorGCD(), Integer(2));
  Polynomial halves = sum({{Rational(1, 2), d_x}, {Rational(3, 4), d_y}});
  EXPECT_EQ(halves.numeratorGCD(), Integer(1));
  EXPECT_EQ(halves.denominatorLCM(), Integer(4));
  EXPECT_FALSE(sum({{Rational(-2), d_x}, {Rational(1), d_y}}).signNormalizedReducedSum());
  EXPECT_FALSE(sum({{Rational(2), d_x}, {Rational(4), d_y}}).signNormalizedReducedSum());
  EXPECT_EQ(p.getCoefficient(VarList(d_a)).getNode(), c(0));
  EXPECT_EQ(p.getCoefficient(VarList()).getNode(), c(3));
  EXPECT_EQ(sum({{Rational(8), d_x}, {Rational(1), Node::null()}}).maxLength(), 4u);
  EXPECT_EQ(poly(c(0)).maxLength(), 1u);
  EXPECT_EQ(poly(d_x).getTail().getNode(), c(0));
  Polynomial tail = sum({{Rational(1), Node::null()}, {Rational(1), d_x}, {Rational(1), d_y}})
                        .getTail();
  EXPECT_EQ(tail.getNode(), add({d_x, d_y}));
  Polynomial five = sum({{Rational(5), Node::null()}, {Rational(2), d_x}, {Rational(1), d_y}});
  EXPECT_EQ(five.minimumVariableMonomial().getNode(), mult(2, d_x));
  EXPECT_TRUE(poly(c(4)).variableMonomialAreStrictlyGreater(Monomial::mkMonomial(Variable(d_y))));
}

TEST_F(NormalFormTest, QuotientAndRemainder)
{
  Node qr = Polynomial::computeQR(sum({{Rational(3), Node::null()}, {Rational(7), d_a}}),
                                  Integer(2));
  EXPECT_EQ(qr[0], add({c(1), mult(3, d_a)}));
  EXPECT_EQ(qr[1], add({c(1), d_a}));
  qr = Polynomial::computeQR(sum({{Rational(-7), d_a}}), Integer(2));
  EXPECT_EQ(qr[0], mult(-4, d_a));
  EXPECT_EQ(qr[1], d_a);
  qr = Polynomial::computeQR(sum({{Rational(4), d_a}}), Integer(2));
  EXPECT_EQ(qr[0], mult(2, d_a));
  EXPECT_EQ(qr[1], c(0));
}

TEST_F(NormalFormTest, SumPairs)
{
  SumPair five = SumPair::mkSumPair(poly(c(5)));
  EXPECT_TRUE(five.isConstant());
  EXPECT_FALSE(five.isZero());
  EXPECT_TRUE(SumPair::mkSumPair(poly(c(0))).isZero());
  SumPair p = SumPair::mkSumPair(sum({{Rational(3), Node::null()}, {Rational(2), d_a}}));
  EXPECT_EQ(p.getPolynomial().getNode(), mult(2, d_a));
  EXPECT_EQ(p.getConstant().getNode(), c(3));
  EXPECT_FALSE(p.isConstant());
  ASSERT_LT(Variable::VariableNodeCmp::cmp(d_a, d_b), 0);
  SumPair s(sum({{Rational(3), d_a}, {Rational(5), d_b}}), Constant::mkConstant(&d_nm, Rational(7)));
  Node qr = SumPair::computeQR(s, Integer(3));
  EXPECT_EQ(SumPair(qr[0]).getPolynomial().getNode(), add({d_a, d_b}));
  EXPECT_EQ(SumPair(qr[0]).getConstant().getNode(), c(2));
  EXPECT_EQ(SumPair(qr[1]).getPolynomial().getNode(), mult(2, d_b));
  EXPECT_EQ(SumPair(qr[1]).getConstant().getNode(), c(1));
  qr = SumPair::computeQR(s, Integer(-3));
  EXPECT_EQ(SumPair(qr[0]).getPolynomial().getNode(), add({mult(-1, d_a), mult(-2, d_b)}));
  EXPECT_EQ(SumPair(qr[0]).getConstant().getNode(), c(-3));
  EXPECT_EQ(SumPair(qr[1]).getPolynomial().getNode(), mult(-1, d_b));
  EXPECT_EQ(SumPair(qr[1]).getConstant().getNode(), c(-2));
  EXPECT_EQ(SumPair(sum({{Rational(4), d_a}, {Rational(6), d_b}}),
                    Constant::mkConstant(&d_nm, Rational(10))).gcd(),
            Integer(2));
  EXPECT_EQ(SumPair(sum({{Rational(4), d_a}}), Constant::mkConstant(&d_nm, Rational(3))).gcd(),
            Integer(1));
  EXPECT_EQ(SumPair(poly(d_a), Constant::mkConstant(&d_nm, Rational(255))).maxLength(), 8u);
  EXPECT_EQ(SumPair(sum({{Rational(300), d_a}}), Constant::mkConstant(&d_nm, Rational(-5)))
                .maxLength(),
            9u);
}

}  // namespace
}  // namespace tovra::internal::test
