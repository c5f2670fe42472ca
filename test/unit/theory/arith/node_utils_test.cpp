#include <gtest/gtest.h>

#include "arith_test_fixture.h"
#include "theory/arith/rewriter/node_utils.h"
#include "theory/arith/rewriter/rewrite_atom.h"

namespace tovra::internal::test {
namespace {

using namespace theory::arith::rewriter;

class NodeUtilsTest : public ArithTermsTest
{
 protected:
  RealAlgebraicNumber ran(int64_t n, int64_t d = 1)
  {
    return RealAlgebraicNumber(Rational(n, d));
  }
};

TEST_F(NodeUtilsTest, CollectSum)
{
  Sum sum;
  EXPECT_EQ(collectSum(&d_nm, sum), mkInt(0));
  sum.emplace(mkInt(1), ran(3));
  EXPECT_EQ(collectSum(&d_nm, sum), mkInt(3));
  Sum sx;
  sx.emplace(d_x, ran(1));
  EXPECT_EQ(collectSum(&d_nm, sx), d_x);
  addToSum(sx, d_x, true);
  EXPECT_TRUE(sx.empty());
}

TEST_F(NodeUtilsTest, AddToSum)
{
  Sum sum;
  addToSum(sum,
           mk(kind::ADD,
              mkInt(2),
              mk(kind::MULT, mkInt(3), d_x),
              mk(kind::MULT, d_x, mkReal(1, 2))));
  ASSERT_EQ(sum.size(), 2u);
  EXPECT_EQ(sum.at(mkInt(1)), ran(2));
  EXPECT_EQ(sum.at(d_x), ran(7, 2));
  EXPECT_EQ(collectSum(&d_nm, sum),
            mk(kind::ADD, mkInt(2), mk(kind::MULT, mkReal(7, 2), d_x)));
  // Leaves keep their order: x*y and y*x are different keys.
  Sum prods;
  addToSum(prods, mk(kind::MULT, mkInt(2), mk(kind::MULT, d_x, d_y)));
  addToSum(prods, mk(kind::MULT, d_y, d_x));
  EXPECT_EQ(prods.size(), 2u);
  EXPECT_EQ(prods.at(mk(kind::NONLINEAR_MULT, d_x, d_y)), ran(2));
}

TEST_F(NodeUtilsTest, MkTerms)
{
  EXPECT_EQ(mkNonlinearMult(&d_nm, {}), mkInt(1));
  EXPECT_EQ(mkMultTerm(Rational(1), d_x), d_x);
  EXPECT_EQ(mkMultTerm(Rational(2), mkInt(3)), mkInt(6));
  EXPECT_EQ(mkMultTerm(Rational(1, 2), mkInt(2)), mkInt(1));
  EXPECT_EQ(mkMultTerm(Rational(2), d_p), mk(kind::MULT, mkInt(2), d_p));
  EXPECT_EQ(ensureReal(mkInt(3)), mkReal(3));
  EXPECT_EQ(ensureReal(d_x), mk(kind::TO_REAL, d_x));
  EXPECT_EQ(ensureReal(d_p), d_p);
  EXPECT_EQ(maybeEnsureReal(d_int, d_x), d_x);
}

TEST_F(NodeUtilsTest, LeafOrder)
{
  LeafNodeComparator cmp;
  Node f = d_nm.mkVar("f", d_nm.mkFunctionType(d_int, d_int));
  Node app = mk(kind::APPLY_UF, f, d_x);
  Node prod = mk(kind::NONLINEAR_MULT, d_x, d_y);
  EXPECT_TRUE(cmp(mkInt(7), d_p));
  EXPECT_TRUE(cmp(d_p, d_x));
  EXPECT_FALSE(cmp(d_x, d_p));
  EXPECT_TRUE(cmp(d_y, app));
  EXPECT_TRUE(cmp(d_z, prod));
  EXPECT_TRUE(cmp(d_x, d_y));
  EXPECT_FALSE(cmp(d_x, d_x));
}

TEST_F(NodeUtilsTest, DistributeMultiplication)
{
  Node one = mkInt(1);
  Node minusOne = mkInt(-1);
  EXPECT_EQ(distributeMultiplication(
                &d_nm, {mk(kind::ADD, d_x, one), mk(kind::ADD, d_x, minusOne)}),
            mk(kind::ADD, minusOne, mk(kind::NONLINEAR_MULT, d_x, d_x)));
  EXPECT_EQ(distributeMultiplication(
                &d_nm, {mkInt(2), mk(kind::ADD, d_x, d_y), d_z}),
            mk(kind::ADD,
               mk(kind::MULT, mkInt(2), mk(kind::NONLINEAR_MULT, d_x, d_z)),
               mk(kind::MULT, mkInt(2), mk(kind::NONLINEAR_MULT, d_y, d_z))));
  // (x - x) * y cancels completely.
  Node diff = mk(kind::ADD, d_x, mk(kind::MULT, minusOne, d_x));
  EXPECT_EQ(distributeMultiplication(&d_nm, {diff, d_y}), mkInt(0));
}

TEST_F(NodeUtilsTest, IsIntegral)
{
  Sum empty;
  EXPECT_TRUE(isIntegral(empty));
  Sum half;
  half.emplace(d_x, ran(1, 2));
  EXPECT_TRUE(isIntegral(half));
  Sum real;
  real.emplace(d_p, ran(1));
  EXPECT_FALSE(isIntegral(real));
}

TEST_F(NodeUtilsTest, FlattenAndCollectSum)
{
  std::vector<std::pair<TNode, Rational>> out;
  EXPECT_FALSE(theory::arith::flattenAndCollectSum(
      mk(kind::ADD, d_x, d_y), out, kind::ADD));
  EXPECT_TRUE(out.empty());
  Node w = d_nm.mkVar("w", d_int);
  Node t = mk(kind::ADD,
              d_x,
              mk(kind::ADD, d_y, mk(kind::MULT, mkInt(2), mk(kind::ADD, d_z, w))));
  EXPECT_TRUE(theory::arith::flattenAndCollectSum(t, out, kind::ADD));
  std::map<Node, Rational> got;
  for (const auto& p : out)
  {
    got[p.first] += p.second;
  }
  EXPECT_EQ(got,
            (std::map<Node, Rational>{
                {d_x, Rational(1)}, {d_y, Rational(1)}, {d_z, Rational(2)}, {w, Rational(2)}}));
}

TEST_F(NodeUtilsTest, RelationNormalForms)
{
  auto sumOf = [&](const Node& n) {
    Sum s;
    addToSum(s, n);
    return s;
  };
  Node m2 = mkInt(-2);
  // 2x + 4y = 6 and 4x + 2y = 6.
  EXPECT_EQ(buildIntegerEquality(
                &d_nm,
                sumOf(mk(kind::ADD,
                         {mk(kind::MULT, mkInt(2), d_x),
                          mk(kind::MULT, mkInt(4), d_y),
                          mkInt(-6)}))),
            mk(kind::EQUAL, d_x, mk(kind::ADD, mkInt(3), mk(kind::MULT, m2, d_y))));
  EXPECT_EQ(buildIntegerEquality(
                &d_nm,
                sumOf(mk(kind::ADD,
                         {mk(kind::MULT, mkInt(4), d_x),
                          mk(kind::MULT, mkInt(2), d_y),
                          mkInt(-6)}))),
            mk(kind::EQUAL, d_y, mk(kind::ADD, mkInt(3), mk(kind::MULT, m2, d_x))));
  EXPECT_EQ(buildIntegerEquality(
                &d_nm, sumOf(mk(kind::ADD, mk(kind::MULT, mkInt(2), d_x), mkInt(-3)))),
            mkFalse());
  Sum one;
  one.emplace(mkInt(1), RealAlgebraicNumber(Rational(1)));
  EXPECT_EQ(buildIntegerEquality(&d_nm, std::move(one)), mkFalse());
  // 3x >= 7; -2x >= 1.
  EXPECT_EQ(buildIntegerInequality(
                &d_nm,
                sumOf(mk(kind::ADD, mk(kind::MULT, mkInt(3), d_x), mkInt(-7))),
                kind::GEQ),
            mk(kind::GEQ, d_x, mkInt(3)));
  EXPECT_EQ(buildIntegerInequality(
                &d_nm,
                sumOf(mk(kind::ADD, mk(kind::MULT, m2, d_x), mkInt(-1))),
                kind::GEQ),
            mk(kind::GEQ, d_x, mkInt(0)).notNode());
  // p + 2q = 1; 2p = 1; 2p + 3 > 0; -2p >= 1; 3p > 0.
  EXPECT_EQ(buildRealEquality(
                &d_nm,
                sumOf(mk(kind::ADD,
                         {d_p, mk(kind::MULT, mkInt(2), d_q), mkInt(-1)}))),
            mk(kind::EQUAL, d_p, mk(kind::ADD, mkInt(1), mk(kind::MULT, m2, d_q))));
  EXPECT_EQ(buildRealEquality(
                &d_nm, sumOf(mk(kind::ADD, mk(kind::MULT, mkInt(2), d_p), mkInt(-1)))),
            mk(kind::EQUAL, d_p, mkReal(1, 2)));
  EXPECT_EQ(buildRealInequality(
                &d_nm,
                sumOf(mk(kind::ADD, mk(kind::MULT, mkInt(2), d_p), mkInt(3))),
                kind::GT),
            mk(kind::GT, d_p, mkReal(-3, 2)));
  EXPECT_EQ(buildRealInequality(
                &d_nm,
                sumOf(mk(kind::ADD, mk(kind::MULT, m2, d_p), mkInt(-1))),
                kind::GEQ),
            mk(kind::GEQ, mk(kind::MULT, mkInt(-1), d_p), mkReal(1, 2)));
  EXPECT_EQ(buildRealInequality(
                &d_nm, sumOf(mk(kind::MULT, mkInt(3), d_p)), kind::GT),
            mk(kind::GT, d_p, mkInt(0)));
}

TEST_F(NodeUtilsTest, Decompositions)
{
  auto p = decomposeRelation(
      &d_nm, mk(kind::ADD, mk(kind::MULT, mkInt(2), d_x), mkInt(4)), mkInt(2));
  EXPECT_EQ(p.first, d_x);
  EXPECT_EQ(p.second, mkReal(-1));
  Sum s;
  addToSum(s, mk(kind::ADD, mkInt(4), mk(kind::MULT, mkInt(2), d_x)));
  auto q = decomposeSum(&d_nm, std::move(s));
  EXPECT_EQ(q.first, d_x);
  EXPECT_EQ(q.second, mkReal(2));
  EXPECT_EQ(buildRelation(kind::GEQ, mkInt(3), mkInt(2), true), mkFalse());
  EXPECT_EQ(buildRelation(kind::LT, mkInt(3), d_x), mk(kind::LT, mkInt(3), d_x));
  EXPECT_EQ(tryEvaluateRelationReflexive(kind::LEQ, d_x, d_x), true);
  EXPECT_EQ(tryEvaluateRelationReflexive(kind::LT, d_x, d_x), false);
  EXPECT_FALSE(tryEvaluateRelationReflexive(kind::LEQ, d_x, d_y).has_value());
}

}  // namespace
}  // namespace tovra::internal::test
