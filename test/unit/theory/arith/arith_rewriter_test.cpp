#include <gtest/gtest.h>

#include "arith_rewriter_fixture.h"
#include "expr/divisible.h"
#include "expr/int_and.h"
#include "options/options.h"
#include "util/bitvector.h"
#include "util/resource_manager.h"

namespace tovra::internal::test {
namespace {

using theory::RewriteStatus;
using theory::arith::ArithRewriter;

constexpr RewriteStatus DONE = RewriteStatus::DONE;
constexpr RewriteStatus AGAIN = RewriteStatus::AGAIN;
constexpr RewriteStatus AGAIN_FULL = RewriteStatus::AGAIN_FULL;

TEST_F(ArithRewriterTest, PreRewriteAtoms)
{
  expectPre(mk(kind::LT, d_x, d_y), DONE, mk(kind::GEQ, d_x, d_y).notNode());
  expectPre(mk(kind::GT, d_x, d_y), DONE, mk(kind::LEQ, d_x, d_y).notNode());
  expectPre(mk(kind::GT, mkInt(1), mkInt(2)), DONE, mkFalse());
  expectPre(mk(kind::LT, d_x, d_x), DONE, mkFalse());
  expectPre(mk(kind::LEQ, d_x, d_x), DONE, mkTrue());
  Node div1 = d_nm.mkNode(d_nm.mkConst(Divisible(Integer(1))), {d_x});
  Node div3 = d_nm.mkNode(d_nm.mkConst(Divisible(Integer(3))), {d_x});
  expectPre(div1, DONE, mkTrue());
  expectPre(div3, DONE, div3);
  expectPre(mk(kind::IS_INTEGER, d_x), DONE, mkTrue());
  expectPre(mk(kind::IS_INTEGER, d_p), DONE, mk(kind::IS_INTEGER, d_p));
}

TEST_F(ArithRewriterTest, PostRewriteAtoms)
{
  Node op3 = d_nm.mkConst(Divisible(Integer(3)));
  expectPost(d_nm.mkNode(op3, {mkInt(9)}), DONE, mkTrue());
  expectPost(d_nm.mkNode(op3, {mkInt(7)}), DONE, mkFalse());
  expectPost(d_nm.mkNode(op3, {d_x}),
             AGAIN_FULL,
             mk(kind::EQUAL, mk(kind::INTS_MODULUS_TOTAL, d_x, mkInt(3)), mkInt(0)));
  expectPost(mk(kind::EQUAL, mk(kind::TO_REAL, d_x), d_x), DONE, mkTrue());
  expectPost(mk(kind::EQUAL, mkInt(2), mkInt(3)), DONE, mkFalse());
  expectPost(mk(kind::LEQ, d_x, mkInt(5)), DONE, mk(kind::GEQ, d_x, mkInt(6)).notNode());
  expectPost(mk(kind::LT, d_p, d_q),
             DONE,
             mk(kind::GT,
                mk(kind::ADD, mk(kind::MULT, mkInt(-1), d_p), d_q),
                mkInt(0)));
  expectPost(mk(kind::GT, d_x, mkInt(5)), DONE, mk(kind::GEQ, d_x, mkInt(6)));
  expectPost(mk(kind::LT, d_x, mkInt(5)), DONE, mk(kind::GEQ, d_x, mkInt(5)).notNode());
}

TEST_F(ArithRewriterTest, SubNegDivision)
{
  expectPost(mk(kind::SUB, d_x, d_x), DONE, mkInt(0));
  expectPost(mk(kind::SUB, d_x, d_y),
             AGAIN_FULL,
             mk(kind::ADD, d_x, mk(kind::MULT, mkInt(-1), d_y)));
  expectPost(mk(kind::SUB, d_p, d_q),
             AGAIN_FULL,
             mk(kind::ADD, d_p, mk(kind::MULT, mkReal(-1), d_q)));
  expectPre(mk(kind::NEG, mkInt(5)), DONE, mkInt(-5));
  expectPre(mk(kind::NEG, d_x), DONE, mk(kind::MULT, mkInt(-1), d_x));
  expectPost(mk(kind::NEG, d_x), AGAIN, mk(kind::MULT, mkInt(-1), d_x));
  expectPost(mk(kind::DIVISION, mkInt(6), mkInt(4)), DONE, mkReal(3, 2));
  expectPost(mk(kind::DIVISION, mkInt(4), mkInt(2)), DONE, mkReal(2));
  expectPre(mk(kind::DIVISION, d_p, mkReal(2)),
            DONE,
            mk(kind::MULT, d_p, mkReal(1, 2)));
  expectPost(mk(kind::DIVISION, d_p, mkReal(2)),
             AGAIN_FULL,
             mk(kind::MULT, d_p, mkReal(1, 2)));
  expectPost(mk(kind::DIVISION, d_p, mkReal(0)), DONE, mk(kind::DIVISION, d_p, mkReal(0)));
  expectPost(mk(kind::DIVISION_TOTAL, d_p, mkReal(0)), DONE, mkReal(0));
  expectPost(mk(kind::DIVISION, mkInt(2), d_q),
             AGAIN_FULL,
             mk(kind::DIVISION, mkReal(2), d_q));
}

TEST_F(ArithRewriterTest, IntegerDivisionAndModulus)
{
  Node div = mk(kind::INTS_DIVISION, d_x, mkInt(3));
  expectPost(div, AGAIN_FULL, mk(kind::INTS_DIVISION_TOTAL, d_x, mkInt(3)));
  expectPost(mk(kind::INTS_DIVISION, d_x, mkInt(0)), DONE, mk(kind::INTS_DIVISION, d_x, mkInt(0)));
  expectPost(mk(kind::INTS_MODULUS, d_x, d_y), DONE, mk(kind::INTS_MODULUS, d_x, d_y));
  auto divT = [&](Node a, Node b) { return mk(kind::INTS_DIVISION_TOTAL, a, b); };
  auto modT = [&](Node a, Node b) { return mk(kind::INTS_MODULUS_TOTAL, a, b); };
  struct Case
  {
    Node in;
    Node out;
  };
  for (const Case& c :
       {Case{divT(d_x, mkInt(0)), mkInt(0)},
        Case{modT(d_x, mkInt(0)), d_x},
        Case{divT(d_x, mkInt(1)), d_x},
        Case{modT(d_x, mkInt(1)), mkInt(0)},
        Case{divT(d_x, mkInt(-3)), mk(kind::NEG, divT(d_x, mkInt(3)))},
        Case{modT(d_x, mkInt(-3)), modT(d_x, mkInt(3))},
        Case{divT(mkInt(-7), mkInt(2)), mkInt(-4)},
        Case{modT(mkInt(-7), mkInt(2)), mkInt(1)},
        Case{modT(modT(d_x, mkInt(3)), mkInt(3)), modT(d_x, mkInt(3))},
        Case{modT(mk(kind::ADD, modT(d_x, mkInt(3)), d_y), mkInt(3)),
             modT(mk(kind::ADD, d_x, d_y), mkInt(3))},
        Case{divT(modT(d_x, mkInt(3)), mkInt(3)), mkInt(0)},
        Case{divT(modT(d_x, d_y), d_y), mkInt(0)}})
  {
    expectPost(c.in, AGAIN_FULL, c.out);
  }
  // Euclidean semantics by a negative divisor, in full.
  EXPECT_EQ(rewrite(divT(mkInt(7), mkInt(-2))), mkInt(-3));
  EXPECT_EQ(rewrite(modT(mkInt(7), mkInt(-2))), mkInt(1));
  EXPECT_EQ(rewrite(mk(kind::INTS_DIVISION, mkInt(-7), mkInt(-2))), mkInt(4));
  EXPECT_EQ(rewrite(mk(kind::INTS_MODULUS, mkInt(-7), mkInt(-2))), mkInt(1));
}

TEST_F(ArithRewriterTest, IntegerOperators)
{
  expectPost(mk(kind::TO_INTEGER, mkReal(7, 2)), AGAIN_FULL, mkInt(3));
  expectPost(mk(kind::TO_INTEGER, mkReal(-7, 2)), AGAIN_FULL, mkInt(-4));
  expectPost(mk(kind::IS_INTEGER, mkReal(7, 2)), AGAIN_FULL, mkFalse());
  expectPost(mk(kind::TO_INTEGER, d_x), AGAIN_FULL, d_x);
  expectPost(mk(kind::TO_INTEGER, mk(kind::TO_REAL, d_x)),
             AGAIN_FULL,
             mk(kind::TO_INTEGER, d_x));
  Node pi = theory::arith::mkPi(&d_nm);
  expectPost(mk(kind::TO_INTEGER, pi), AGAIN_FULL, mkInt(3));
  expectPost(mk(kind::IS_INTEGER, pi), AGAIN_FULL, mkFalse());
  expectPost(mk(kind::TO_REAL, mkInt(2)), DONE, mkReal(2));
  expectPost(mk(kind::TO_REAL, d_p), DONE, d_p);
  expectPost(mk(kind::TO_REAL, d_x), DONE, mk(kind::TO_REAL, d_x));
  expectPost(mk(kind::ABS, mkInt(-3)), DONE, mkInt(3));
  expectPost(mk(kind::ABS, mkInt(3)), DONE, mkInt(3));
  expectPost(mk(kind::ABS, d_x), DONE, mk(kind::ABS, d_x));
}

TEST_F(ArithRewriterTest, IntegerOperatorsWithoutExtensions)
{
  ArithRewriter plain(&d_nm, d_opElim, false);
  Node pi = theory::arith::mkPi(&d_nm);
  for (Node n : {mk(kind::TO_INTEGER, pi), mk(kind::IS_INTEGER, pi)})
  {
    EXPECT_EQ(plain.postRewrite(n).d_node, n);
  }
  // Powers, transcendental functions and IAND stay; POW2 and PIAND fold.
  Node iand = d_nm.mkNode(d_nm.mkConst(IntAnd(4)), {mkInt(12), mkInt(10)});
  for (Node n : {mk(kind::POW, d_x, mkInt(2)),
                 mk(kind::SINE, mkReal(0)),
                 mk(kind::EXPONENTIAL, mkReal(0)),
                 iand})
  {
    EXPECT_EQ(plain.postRewrite(n).d_node, n);
  }
  EXPECT_EQ(plain.postRewrite(mk(kind::POW2, mkInt(10))).d_node, mkInt(1024));
  EXPECT_EQ(plain.postRewrite(mk(kind::PIAND, mkInt(0), d_x, d_y)).d_node,
            mkInt(0));
}

TEST_F(ArithRewriterTest, SumsAndProducts)
{
  expectPre(mk(kind::MULT, {d_x, mkInt(0), d_y}), DONE, mkInt(0));
  Node dist = mk(kind::MULT, mkInt(2), mk(kind::ADD, d_x, d_y));
  EXPECT_EQ(d_arith.postRewrite(dist).d_status, AGAIN_FULL);
  expectPost(mk(kind::MULT, {d_y, mkInt(3), d_x}),
             DONE,
             mk(kind::MULT, mkInt(3), mk(kind::NONLINEAR_MULT, d_x, d_y)));
  expectPre(mk(kind::ADD, d_x, mk(kind::ADD, d_y, mkInt(1)), mkInt(2)),
            DONE,
            mk(kind::ADD, {d_y, d_x, mkInt(3)}));
  expectPre(mk(kind::ADD, d_x, d_y), DONE, mk(kind::ADD, d_x, d_y));
  EXPECT_EQ(rewrite(mk(kind::ADD, d_x, mk(kind::ADD, d_y, mkInt(1)), mkInt(2))),
            mk(kind::ADD, {mkInt(3), d_x, d_y}));
  Node xx = mk(kind::NONLINEAR_MULT, d_x, d_x);
  Node yy = mk(kind::NONLINEAR_MULT, d_y, d_y);
  EXPECT_EQ(rewrite(mk(kind::MULT, mk(kind::ADD, d_x, d_y), mk(kind::SUB, d_x, d_y))),
            mk(kind::ADD, xx, mk(kind::MULT, mkInt(-1), yy)));
}

TEST_F(ArithRewriterTest, FullRewritesOfRelations)
{
  EXPECT_EQ(rewrite(mk(kind::LEQ, d_x, mkInt(5))), mk(kind::GEQ, d_x, mkInt(6)).notNode());
  EXPECT_EQ(rewrite(mk(kind::EQUAL, mk(kind::ADD, d_x, d_y), mk(kind::ADD, d_y, d_x))),
            mkTrue());
  EXPECT_EQ(rewrite(mk(kind::GEQ, mk(kind::MULT, mkInt(3), d_x), mkInt(7))),
            mk(kind::GEQ, d_x, mkInt(3)));
  EXPECT_EQ(rewrite(mk(kind::EQUAL, mk(kind::MULT, mkInt(2), d_x), mkInt(1))), mkFalse());
}

TEST_F(ArithRewriterTest, Powers)
{
  auto pw = [&](Node b, Node e) { return mk(kind::POW, b, e); };
  expectPost(pw(d_x, mkInt(0)), AGAIN_FULL, mkInt(1));
  expectPost(pw(d_p, mkReal(0)), AGAIN_FULL, mkReal(1));
  expectPost(pw(d_x, mkInt(1)), AGAIN_FULL, d_x);
  expectPost(pw(d_x, mkInt(3)), AGAIN_FULL, mk(kind::MULT, {d_x, d_x, d_x}));
  for (Node e : {mkInt(-1), d_y, mkInt(67108864)})
  {
    expectPost(pw(d_x, e), DONE, pw(d_x, e));
  }
  expectPost(pw(d_p, mkReal(1, 2)), DONE, pw(d_p, mkReal(1, 2)));
  expectPost(mk(kind::POW2, mkInt(10)), DONE, mkInt(1024));
  expectPost(mk(kind::POW2, mkInt(-3)), DONE, mkInt(0));
  expectPost(mk(kind::POW2, mkInt(256)),
             DONE,
             d_nm.mkConstInt(Rational(Integer(1).multiplyByPow2(256))));
  expectPost(mk(kind::POW2, mkInt(257)), DONE, mk(kind::POW2, mkInt(257)));
  for (int64_t v : {1, 8})
  {
    expectPost(mk(kind::INTS_ISPOW2, mkInt(v)), DONE, mkTrue());
  }
  for (int64_t v : {0, 6, -4})
  {
    expectPost(mk(kind::INTS_ISPOW2, mkInt(v)), DONE, mkFalse());
  }
  for (int64_t v : {0, 1, -5})
  {
    expectPost(mk(kind::INTS_LOG2, mkInt(v)), DONE, mkInt(0));
  }
  expectPost(mk(kind::INTS_LOG2, mkInt(8)), DONE, mkInt(3));
  expectPost(mk(kind::INTS_LOG2, mkInt(9)), DONE, mkInt(3));
}

TEST_F(ArithRewriterTest, BitwiseAnd)
{
  Node op = d_nm.mkConst(IntAnd(4));
  auto iand = [&](Node a, Node b) { return d_nm.mkNode(op, {a, b}); };
  Node w4 = d_nm.mkConst(IntToBitVector(4));
  expectPost(iand(mkInt(12), mkInt(10)),
             AGAIN_FULL,
             mk(kind::BITVECTOR_UBV_TO_INT,
                mk(kind::BITVECTOR_AND,
                   d_nm.mkNode(w4, {mkInt(12)}),
                   d_nm.mkNode(w4, {mkInt(10)}))));
  Node mod16 = mk(kind::INTS_MODULUS, d_x, mkInt(16));
  expectPost(iand(d_x, d_x), AGAIN, mod16);
  Node zero = mkInt(0);
  Node ones = mkInt(15);
  // Whatever the ids, IAND(x, 0) ends as 0 and IAND(x, 15) as x mod 16.
  for (const Node& c : {zero, ones})
  {
    Node t = iand(d_x, c);
    Node r = d_arith.postRewrite(t).d_node;
    if (r.getKind() == kind::IAND)
    {
      r = d_arith.postRewrite(r).d_node;
    }
    EXPECT_EQ(r, c == zero ? zero : mod16);
  }
  expectPost(iand(d_y, d_x), AGAIN, iand(d_x, d_y));
  Node k = d_nm.mkVar("k", d_int);
  auto piand = [&](Node w, Node a, Node b) { return mk(kind::PIAND, w, a, b); };
  expectPost(piand(mkInt(-1), d_x, d_y), DONE, zero);
  expectPost(piand(k, zero, d_y), DONE, zero);
  expectPost(piand(mkInt(4), ones, d_y),
             AGAIN,
             mk(kind::INTS_MODULUS, d_y, mk(kind::POW2, mkInt(4))));
  EXPECT_NE(d_arith.postRewrite(piand(k, ones, d_y)).d_node.getKind(),
            kind::INTS_MODULUS);
  expectPost(piand(k, d_x, d_x),
             AGAIN,
             mk(kind::INTS_MODULUS, d_x, mk(kind::POW2, k)));
}

TEST_F(ArithRewriterTest, Transcendentals)
{
  Node pi = theory::arith::mkPi(&d_nm);
  auto sine = [&](Node a) { return mk(kind::SINE, a); };
  auto times = [&](int64_t n, int64_t d, Node t) {
    return mk(kind::MULT, mkReal(n, d), t);
  };
  expectPost(mk(kind::EXPONENTIAL, mkReal(0)), DONE, mkReal(1));
  expectPost(mk(kind::EXPONENTIAL, mkReal(1)), DONE, mk(kind::EXPONENTIAL, mkReal(1)));
  expectPost(mk(kind::EXPONENTIAL, mk(kind::ADD, mkInt(1), d_x)),
             AGAIN_FULL,
             mk(kind::MULT,
                mk(kind::EXPONENTIAL, mkReal(1)),
                mk(kind::EXPONENTIAL, mk(kind::TO_REAL, d_x))));
  expectPost(sine(mkReal(0)), DONE, mkReal(0));
  expectPost(sine(mkReal(-2)), AGAIN_FULL, mk(kind::NEG, sine(mkReal(2))));
  expectPost(sine(mkReal(2)), DONE, sine(mkReal(2)));
  expectPost(sine(pi), DONE, mkReal(0));
  expectPost(sine(times(1, 2, pi)), DONE, mkReal(1));
  expectPost(sine(times(1, 6, pi)), DONE, mkReal(1, 2));
  expectPost(sine(times(5, 6, pi)), DONE, mkReal(1, 2));
  expectPost(sine(times(1, 3, pi)), DONE, sine(times(1, 3, pi)));
  expectPost(sine(times(5, 2, pi)), AGAIN_FULL, sine(times(1, 2, pi)));
  expectPost(sine(mk(kind::ADD, d_p, pi)), AGAIN_FULL, mk(kind::NEG, sine(d_p)));
  Node halfPiPlus = mk(kind::ADD, d_p, times(1, 2, pi));
  expectPost(sine(halfPiPlus), DONE, sine(halfPiPlus));
  // In full, the negative coefficients end at -1.
  EXPECT_EQ(rewrite(sine(times(-1, 2, pi))), mkReal(-1));
  EXPECT_EQ(rewrite(sine(times(-5, 2, pi))), mkReal(-1));
  EXPECT_EQ(rewrite(mk(kind::COSINE, mkReal(0))), mkReal(1));
  expectPost(mk(kind::TANGENT, d_p),
             AGAIN_FULL,
             mk(kind::DIVISION, sine(d_p), mk(kind::COSINE, d_p)));
  expectPost(mk(kind::ARCSINE, mkReal(0)), DONE, mk(kind::ARCSINE, mkReal(0)));
  expectPost(mk(kind::SQRT, mkReal(4)), DONE, mk(kind::SQRT, mkReal(4)));
}

TEST_F(ArithRewriterTest, ExpandDefinition)
{
  for (Node n : {mk(kind::DIVISION_TOTAL, d_p, d_q),
                 mk(kind::TO_INTEGER, d_p),
                 mk(kind::SINE, d_p)})
  {
    EXPECT_TRUE(d_arith.expandDefinition(n).isNull()) << n;
  }
  EXPECT_EQ(d_arith.expandDefinition(mk(kind::DIVISION, d_p, mkReal(2))),
            mk(kind::DIVISION_TOTAL, d_p, mkReal(2)));
}

TEST_F(ArithRewriterTest, IneqToBv)
{
  Node z = d_nm.mkVar("z", d_nm.mkBitVectorType(8));
  Node u = mk(kind::BITVECTOR_UBV_TO_INT, z);
  Node w8 = d_nm.mkConst(IntToBitVector(8));
  Node b = mk(kind::NEG, mkInt(-5));
  EXPECT_EQ(d_arith.rewriteIneqToBv(mk(kind::GEQ, u, mkInt(5))),
            mk(kind::ITE,
               mk(kind::GEQ, b, mkInt(256)),
               mkFalse(),
               mk(kind::ITE,
                  mk(kind::LT, b, mkInt(0)),
                  mkTrue(),
                  mk(kind::BITVECTOR_UGE, z, d_nm.mkNode(w8, {b})))));
  EXPECT_EQ(d_arith.rewriteIneqToBv(mk(kind::GEQ, mkInt(10), u)),
            mk(kind::ITE,
               mk(kind::GEQ, mkInt(10), mkInt(256)),
               mkTrue(),
               mk(kind::ITE,
                  mk(kind::LT, mkInt(10), mkInt(0)),
                  mkFalse(),
                  mk(kind::BITVECTOR_ULE, z, d_nm.mkNode(w8, {mkInt(10)})))));
  Node u2 = mk(kind::BITVECTOR_UBV_TO_INT, d_nm.mkVar("z2", d_nm.mkBitVectorType(8)));
  for (Node atom : {mk(kind::GEQ, mk(kind::MULT, mkInt(2), u), mkInt(5)),
                    mk(kind::GEQ, mk(kind::ADD, u, u2), mkInt(5)),
                    mk(kind::GEQ, mk(kind::ADD, u, d_x), mkInt(5)),
                    mk(kind::GEQ, d_x, mkInt(5))})
  {
    EXPECT_EQ(d_arith.rewriteIneqToBv(atom), atom);
  }
}

TEST_F(ArithRewriterTest, ProofRewriteRules)
{
  auto rule = [&](ProofRewriteRule id, Node n) {
    return d_arith.rewriteViaRule(id, n);
  };
  Node twoX = mk(kind::MULT, mkInt(2), d_x);
  EXPECT_EQ(rule(ProofRewriteRule::MACRO_ARITH_INT_EQ_CONFLICT,
                 mk(kind::EQUAL, twoX, mkInt(1))),
            mkFalse());
  EXPECT_EQ(rule(ProofRewriteRule::MACRO_ARITH_INT_EQ_CONFLICT,
                 mk(kind::EQUAL, mk(kind::TO_REAL, twoX), mkInt(1))),
            mkFalse());
  EXPECT_TRUE(rule(ProofRewriteRule::MACRO_ARITH_INT_EQ_CONFLICT,
                   mk(kind::EQUAL, twoX, mkInt(2))).isNull());
  EXPECT_TRUE(rule(ProofRewriteRule::MACRO_ARITH_INT_EQ_CONFLICT,
                   mk(kind::EQUAL, d_x, d_x)).isNull());
  EXPECT_EQ(rule(ProofRewriteRule::MACRO_ARITH_INT_GEQ_TIGHTEN,
                 mk(kind::GEQ, twoX, mkInt(1))),
            mk(kind::GEQ, d_x, mkInt(1)));
  EXPECT_TRUE(rule(ProofRewriteRule::MACRO_ARITH_INT_GEQ_TIGHTEN,
                   mk(kind::GEQ, twoX, mkInt(2))).isNull());
  EXPECT_EQ(rule(ProofRewriteRule::MACRO_ARITH_INT_GEQ_TIGHTEN,
                 mk(kind::GEQ, mk(kind::MULT, mkInt(-2), d_x), mkInt(-1))),
            mk(kind::GEQ, d_x, mkInt(1)).notNode());
  EXPECT_TRUE(rule(ProofRewriteRule::MACRO_ARITH_INT_GEQ_TIGHTEN,
                   mk(kind::GEQ, mk(kind::MULT, mkInt(2), d_p), mkInt(1)))
                  .isNull());
  EXPECT_EQ(rule(ProofRewriteRule::ARITH_POW_ELIM, mk(kind::POW, d_x, mkInt(2))),
            mk(kind::MULT, d_x, d_x));
  EXPECT_TRUE(rule(ProofRewriteRule::ARITH_POW_ELIM, d_x).isNull());
  EXPECT_TRUE(rule(ProofRewriteRule::ARITH_ELIM_GT, mk(kind::GT, d_x, d_y)).isNull());
  EXPECT_TRUE(rule(ProofRewriteRule::ARITH_STRING_PRED_ENTAIL,
                   mk(kind::GEQ, d_x, mkInt(0)))
                  .isNull());
}

// A deep nest of + over distinct variables is flattened once, without
// recursion as deep as the term.
TEST_F(ArithRewriterTest, DeepSum)
{
  Node t = d_x;
  for (int i = 0; i < 200000; i++)
  {
    t = mk(kind::ADD, t, d_nm.mkVar("v" + std::to_string(i), d_int));
  }
  Node r = rewrite(t);
  EXPECT_EQ(r.getKind(), kind::ADD);
  EXPECT_EQ(r.getNumChildren(), 200001u);
}

}  // namespace
}  // namespace tovra::internal::test

namespace tovra::internal::test {
namespace {

// Expanding a power and multiplying out a product are charged per factor
// and per monomial: a resource limit stops them, and the term stays.
TEST_F(ArithTermsTest, ResourceLimitStopsExpansion)
{
  Options opts;
  opts.write_base().rlimit = 1000;
  Env env(&d_nm, &opts);
  theory::arith::OperatorElim oe(env);
  ArithRewriter rw(&d_nm, oe, true);
  ResourceManager* rm = env.getResourceManager();
  rw.setResourceManager(rm);
  Node sum = mk(kind::ADD, d_x, d_y);
  Node pow = mk(kind::POW, sum, mkInt(100000));
  EXPECT_EQ(rw.postRewrite(pow).d_node, pow);
  EXPECT_TRUE(rm->outOfResources());
  std::vector<Node> factors(60, sum);
  Node prod = mk(kind::MULT, factors);
  EXPECT_EQ(rw.postRewrite(prod).d_node, prod);
  EXPECT_TRUE(
      theory::arith::rewriter::distributeMultiplication(&d_nm, {sum, sum}, rm)
          .isNull());
}

}  // namespace
}  // namespace tovra::internal::test
