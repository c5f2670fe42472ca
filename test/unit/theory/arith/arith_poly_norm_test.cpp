#include <gtest/gtest.h>

#include "arith_test_fixture.h"
#include "theory/arith/arith_poly_norm.h"
#include "theory/bv/theory_bv_utils.h"
#include "util/bitvector.h"

namespace tovra::internal::test {
namespace {

using theory::arith::PolyNorm;

class ArithPolyNormTest : public ArithTermsTest
{
 protected:
  ArithPolyNormTest()
      : d_bv4(d_nm.mkBitVectorType(4)),
        d_a(d_nm.mkVar("a", d_bv4)),
        d_b(d_nm.mkVar("b", d_bv4))
  {
  }
  Node bv(uint32_t value) { return d_nm.mkConst(BitVector(4, value)); }

  TypeNode d_bv4;
  Node d_a;
  Node d_b;
};

TEST_F(ArithPolyNormTest, ProductsDistributeAndMixedTermsCancel)
{
  // (x + y)(x - y) = x*x - y*y: x*y and y*x share one key.
  Node prod = mk(kind::MULT, mk(kind::ADD, d_x, d_y), mk(kind::SUB, d_x, d_y));
  PolyNorm expected;
  expected.addMonomial(d_nm.mkNode(kind::SEXPR, d_x, d_x), Rational(1));
  expected.addMonomial(d_nm.mkNode(kind::SEXPR, d_y, d_y), Rational(-1));
  EXPECT_TRUE(PolyNorm::mkPolyNorm(prod).isEqual(expected));
  EXPECT_TRUE(PolyNorm::isArithPolyNorm(
      prod,
      mk(kind::SUB, mk(kind::NONLINEAR_MULT, d_x, d_x),
         mk(kind::NONLINEAR_MULT, d_y, d_y))));
}

TEST_F(ArithPolyNormTest, Divisions)
{
  PolyNorm half;
  half.addMonomial(d_p, Rational(1, 2));
  EXPECT_TRUE(PolyNorm::mkPolyNorm(mk(kind::DIVISION, d_p, mkReal(2)))
                  .isEqual(half));
  // By zero or by a non-constant: the division is a variable of its own.
  for (const Node& d : {mk(kind::DIVISION, d_p, mkReal(0)),
                        mk(kind::DIVISION, d_p, d_q)})
  {
    PolyNorm var;
    var.addMonomial(d, Rational(1));
    EXPECT_TRUE(PolyNorm::mkPolyNorm(d).isEqual(var)) << d;
  }
}

TEST_F(ArithPolyNormTest, ToNode)
{
  PolyNorm zero = PolyNorm::mkPolyNorm(mk(kind::SUB, d_x, d_x));
  EXPECT_TRUE(zero.empty());
  EXPECT_EQ(zero.toNode(d_int), mkInt(0));
  EXPECT_EQ(zero.toNode(d_bv4), bv(0));
  EXPECT_EQ(PolyNorm::mkPolyNorm(d_x).toNode(d_int), d_x);
  EXPECT_EQ(PolyNorm::mkPolyNorm(mk(kind::BITVECTOR_NEG, d_a)).toNode(d_bv4),
            mk(kind::BITVECTOR_MULT, bv(15), d_a));
  EXPECT_EQ(
      PolyNorm::mkPolyNorm(mk(kind::BITVECTOR_ADD, d_a, d_a)).toNode(d_bv4),
      mk(kind::BITVECTOR_MULT, bv(2), d_a));
  // 8a + 8a has the coefficient 16, which is 0 at width 4: the summand stays.
  Node m = mk(kind::BITVECTOR_MULT, bv(8), d_a);
  PolyNorm p16 = PolyNorm::mkPolyNorm(mk(kind::BITVECTOR_ADD, m, m));
  EXPECT_EQ(p16.toNode(d_bv4), mk(kind::BITVECTOR_MULT, bv(0), d_a));
  PolyNorm pz = PolyNorm::mkPolyNorm(bv(0));
  EXPECT_TRUE(PolyNorm::areEqualPolyNormTyped(d_bv4, p16, pz));
  // Summands sorted by id; a Boolean type has no polynomial term.
  Node sum = PolyNorm::mkPolyNorm(mk(kind::ADD, d_y, mkInt(3), d_x))
                 .toNode(d_int);
  EXPECT_EQ(sum.getKind(), kind::ADD);
  EXPECT_TRUE(sum[0] < sum[1] && sum[1] < sum[2]);
  EXPECT_TRUE(PolyNorm::mkPolyNorm(d_x).toNode(d_nm.booleanType()).isNull());
}

TEST_F(ArithPolyNormTest, GetPolyNormIsCached)
{
  Node b = d_nm.mkVar("b0", d_nm.booleanType());
  EXPECT_EQ(PolyNorm::getPolyNorm(b), b);
  EXPECT_EQ(PolyNorm::getPolyNorm(b), b);
  Node t = mk(kind::ADD, d_x, d_x);
  Node r = PolyNorm::getPolyNorm(t);
  EXPECT_EQ(r, mk(kind::MULT, mkInt(2), d_x));
  EXPECT_EQ(PolyNorm::getPolyNorm(t), r);
  EXPECT_EQ(PolyNorm::getPolyNorm(r), r);
}

TEST_F(ArithPolyNormTest, Relations)
{
  Rational ca;
  Rational cb;
  Node two = mkInt(2);
  EXPECT_TRUE(PolyNorm::isArithPolyNormRel(
      mk(kind::GEQ, d_x, d_y),
      mk(kind::GEQ, mk(kind::MULT, two, d_x), mk(kind::MULT, two, d_y)),
      ca,
      cb));
  EXPECT_EQ(ca, Rational(2));
  EXPECT_EQ(cb, Rational(1));
  EXPECT_FALSE(PolyNorm::isArithPolyNormRel(
      mk(kind::GEQ, d_x, d_y), mk(kind::GEQ, d_y, d_x), ca, cb));
  EXPECT_TRUE(PolyNorm::isArithPolyNormRel(
      mk(kind::EQUAL, d_x, d_y), mk(kind::EQUAL, d_y, d_x), ca, cb));
  EXPECT_FALSE(PolyNorm::isArithPolyNormRel(
      mk(kind::GEQ, d_x, d_y), mk(kind::GT, d_x, d_y), ca, cb));
  // Integer and real sides are compared by value.
  EXPECT_TRUE(PolyNorm::isArithPolyNormRel(
      mk(kind::EQUAL, d_p, d_x), mk(kind::EQUAL, d_x, d_p),
      ca,
      cb));
}

TEST_F(ArithPolyNormTest, BitVectorRelations)
{
  // 3a = b and a = 11b at width 4, since 3 * 11 = 33 = 1 modulo 16.
  Rational ca;
  Rational cb;
  Node a = mk(kind::EQUAL, mk(kind::BITVECTOR_MULT, bv(3), d_a), d_b);
  Node b = mk(kind::EQUAL, d_a, mk(kind::BITVECTOR_MULT, bv(11), d_b));
  PolyNorm pa = PolyNorm::mkDiff(a[0], a[1]);
  PolyNorm pb = PolyNorm::mkDiff(b[0], b[1]);
  pa.mulCoeffs(Rational(1));
  pb.mulCoeffs(Rational(3));
  EXPECT_TRUE(PolyNorm::areEqualPolyNormTyped(d_bv4, pa, pb));
  Node prem = PolyNorm::getArithPolyNormRelPremise(
      mk(kind::EQUAL, d_a, d_b), mk(kind::EQUAL, d_b, d_a), Rational(1),
      Rational(-1));
  EXPECT_EQ(prem,
            mk(kind::EQUAL,
               mk(kind::BITVECTOR_MULT, bv(1), mk(kind::BITVECTOR_SUB, d_a, d_b)),
               mk(kind::BITVECTOR_MULT,
                  bv(15),
                  mk(kind::BITVECTOR_SUB, d_b, d_a))));
}

TEST_F(ArithPolyNormTest, ArithmeticPremise)
{
  Node prem = PolyNorm::getArithPolyNormRelPremise(
      mk(kind::GEQ, d_x, d_p), mk(kind::GEQ, d_y, d_z), Rational(2),
      Rational(3));
  EXPECT_EQ(prem,
            mk(kind::EQUAL,
               mk(kind::MULT, mkReal(2), mk(kind::SUB, d_x, d_p)),
               mk(kind::MULT,
                  mkReal(3),
                  mk(kind::TO_REAL, mk(kind::SUB, d_y, d_z)))));
}

TEST_F(ArithPolyNormTest, CoefficientOperations)
{
  PolyNorm a = PolyNorm::mkPolyNorm(
      mk(kind::ADD, mk(kind::MULT, mkInt(2), d_x), mkInt(4)));
  PolyNorm b = PolyNorm::mkPolyNorm(mk(kind::ADD, d_x, mkInt(2)));
  Rational c;
  EXPECT_TRUE(a.isEqualMod(b, c));
  EXPECT_EQ(c, Rational(2));
  EXPECT_FALSE(a.isConstant(c));
  PolyNorm k = PolyNorm::mkPolyNorm(mkInt(7));
  EXPECT_TRUE(k.isConstant(c));
  EXPECT_EQ(c, Rational(7));
  k.modCoeffs(Rational(7));
  EXPECT_TRUE(k.empty());
  PolyNorm neg = PolyNorm::mkPolyNorm(mk(kind::MULT, mkInt(-3), d_x));
  neg.modCoeffs(Rational(16));
  EXPECT_TRUE(neg.isEqual(PolyNorm::mkPolyNorm(mk(kind::MULT, mkInt(13), d_x))));
  a.mulCoeffs(Rational(0));
  EXPECT_TRUE(a.empty());
}

// A sum of 100,000 products is read without growing the C++ stack.
TEST_F(ArithPolyNormTest, DeepTermsUseNoRecursion)
{
  Node t = d_x;
  for (int i = 0; i < 100000; i++)
  {
    t = mk(kind::ADD, t, mk(kind::MULT, mkInt(1), d_y));
  }
  PolyNorm p = PolyNorm::mkPolyNorm(t);
  PolyNorm expected;
  expected.addMonomial(d_x, Rational(1));
  expected.addMonomial(d_y, Rational(100000));
  EXPECT_TRUE(p.isEqual(expected));
}

}  // namespace
}  // namespace tovra::internal::test
