#include <gtest/gtest.h>

#include <vector>

#include "proof/conv_proof_generator.h"
#include "strings_test_fixture.h"
#include "theory/arith/arith_poly_norm.h"
#include "theory/strings/arith_entail.h"

namespace tovra::internal::test {
namespace {

using theory::arith::PolyNorm;
using theory::strings::ArithEntail;

class ArithEntailTest : public StringsTermsTest
{
 protected:
  Node add(TNode a, TNode b) { return mk(kind::ADD, a, b); }
  Node sub(TNode a, TNode b) { return mk(kind::SUB, a, b); }
  Node mult(TNode a, TNode b) { return mk(kind::MULT, a, b); }
  Node substr(TNode s, TNode n, TNode m)
  {
    return mk(kind::STRING_SUBSTR, s, n, m);
  }

  ArithEntail d_ae{&d_nm, nullptr, false};
  ArithEntail d_aeRec{&d_nm, nullptr, true};
};

TEST_F(ArithEntailTest, BasicChecks)
{
  Node lx = len(d_x);
  EXPECT_TRUE(d_ae.check(d_i, d_i, false));
  EXPECT_FALSE(d_ae.check(d_i, d_i, true));
  EXPECT_TRUE(d_ae.check(mkInt(0), false));
  EXPECT_FALSE(d_ae.check(mkInt(0), true));
  EXPECT_FALSE(d_ae.check(mkInt(-1), false));
  EXPECT_FALSE(d_ae.check(mkInt(-1), true));
  EXPECT_TRUE(d_ae.check(lx, false, true));
  EXPECT_FALSE(d_ae.check(lx, true, true));
  EXPECT_TRUE(d_ae.check(add(lx, mkInt(1)), true, true));
  EXPECT_TRUE(d_ae.check(add(lx, mkInt(3)), lx, true));
  EXPECT_FALSE(d_ae.check(lx, len(d_y)));
  EXPECT_TRUE(ArithEntail::checkSimple(add(lx, mkInt(3))));
  EXPECT_FALSE(ArithEntail::checkSimple(add(lx, mkInt(-1))));
  EXPECT_FALSE(ArithEntail::checkSimple(sub(lx, mkInt(1))));
  EXPECT_TRUE(ArithEntail::checkSimple(mult(mkInt(2), lx)));
  EXPECT_TRUE(d_ae.checkEq(add(lx, d_i), add(d_i, lx)));
  EXPECT_FALSE(d_ae.checkEq(lx, d_i));
  // The length of a concatenation is the sum of its parts.
  EXPECT_TRUE(d_ae.checkEq(len(cat({d_x, word("ab")})), add(lx, mkInt(2))));
}

TEST_F(ArithEntailTest, PredicatesByEntailment)
{
  Node lx = len(d_x);
  Node expl;
  EXPECT_EQ(d_ae.rewritePredViaEntailment(mk(kind::GEQ, lx, mkInt(0)), expl,
                                          false),
            d_true);
  EXPECT_EQ(expl, sub(lx, mkInt(0)));
  EXPECT_EQ(d_ae.rewritePredViaEntailment(lx.eqNode(mkInt(-1)), expl, false),
            d_false);
  EXPECT_EQ(expl, sub(sub(lx, mkInt(-1)), mkInt(1)));
  EXPECT_EQ(d_ae.rewritePredViaEntailment(d_i.eqNode(d_i), expl, false),
            d_true);
  EXPECT_TRUE(expl.isNull());
  expl = d_i;
  EXPECT_TRUE(
      d_ae.rewritePredViaEntailment(mk(kind::LEQ, d_i, d_j), expl, false)
          .isNull());
  EXPECT_EQ(expl, d_i);
  EXPECT_EQ(d_ae.rewritePredViaEntailment(mk(kind::GEQ, mkInt(-1), lx)),
            d_false);
  EXPECT_TRUE(d_ae.rewritePredViaEntailment(mk(kind::GEQ, lx, d_i)).isNull());
}

TEST_F(ArithEntailTest, Approximations)
{
  Node lx = len(d_x);
  // The substring of x from 0 of length len(x) is as long as x.
  Node a = PolyNorm::getPolyNorm(
      add(len(substr(d_x, mkInt(0), lx)), mult(mkInt(-1), lx)));
  Node expected = a.substitute(len(substr(d_x, mkInt(0), lx)), lx);
  for (ArithEntail* ae : {&d_ae, &d_aeRec})
  {
    EXPECT_EQ(ae->findApproxInternal(a, false), expected);
    EXPECT_EQ(ae->findApprox(a, false), expected);
    EXPECT_EQ(ae->findApprox(a, false), expected);
    EXPECT_TRUE(ae->check(len(substr(d_x, mkInt(0), lx)), lx));
  }
  // A constant sum changes nothing.
  EXPECT_TRUE(d_ae.findApproxInternal(mkInt(-3), false).isNull());
  // 5 - len(str.from_int n) with n > 0 shown is over-approximated by n.
  Node n = add(len(d_y), mkInt(1));
  Node itos = len(mk(kind::STRING_ITOS, n));
  std::vector<Node> approx;
  d_ae.getArithApproximations(itos, approx, true, false);
  EXPECT_EQ(approx, (std::vector<Node>{n}));
  approx.clear();
  d_ae.getArithApproximations(itos, approx, false, false);
  EXPECT_EQ(approx, (std::vector<Node>{mkInt(1)}));
  EXPECT_FALSE(d_ae.check(sub(mkInt(5), itos)));
  EXPECT_TRUE(d_ae.check(sub(mkInt(5), len(mk(kind::STRING_ITOS, mkInt(3))))));
  // Index-of is at least -1; str.to_int has no upper approximation.
  approx.clear();
  Node idof = mk(kind::STRING_INDEXOF, d_x, d_y, d_i);
  d_ae.getArithApproximations(idof, approx, false, false);
  EXPECT_EQ(approx, (std::vector<Node>{mkInt(-1)}));
  approx.clear();
  d_ae.getArithApproximations(idof, approx, true, false);
  EXPECT_EQ(approx, (std::vector<Node>{lx}));
  approx.clear();
  d_ae.getArithApproximations(mk(kind::STRING_STOI, d_x), approx, true, false);
  EXPECT_TRUE(approx.empty());
  EXPECT_TRUE(d_ae.check(add(idof, mkInt(1))));
  // A replacement of x is at most len(x) + len(z) long.
  Node repl = len(mk(kind::STRING_REPLACE, d_x, d_y, d_z));
  EXPECT_TRUE(d_ae.check(add(lx, len(d_z)), repl));
  EXPECT_FALSE(d_ae.check(lx, repl));
  EXPECT_TRUE(
      d_aeRec.check(lx, len(mk(kind::STRING_REPLACE, d_x, word("ab"), word("c")))));
}

TEST_F(ArithEntailTest, Assumptions)
{
  Node lx = len(d_x);
  EXPECT_TRUE(d_ae.checkWithAssumption(d_false, d_i, d_j));
  EXPECT_EQ(d_ae.checkWithAssumption(d_true, lx, mkInt(0)),
            d_ae.check(lx, false, false));
  EXPECT_TRUE(
      d_ae.checkWithAssumption(mk(kind::GEQ, lx, mkInt(5)), lx, mkInt(5)));
  EXPECT_TRUE(
      d_ae.checkWithAssumption(mk(kind::GEQ, lx, d_i), lx, d_i, false));
  EXPECT_FALSE(
      d_ae.checkWithAssumption(mk(kind::GEQ, lx, d_i), lx, d_i, true));
  // Not (len(x) >= 3) makes 2 >= len(x).
  EXPECT_TRUE(d_ae.checkWithAssumption(mk(kind::GEQ, lx, mkInt(3)).notNode(),
                                       mkInt(2),
                                       lx));
  EXPECT_TRUE(d_ae.checkWithAssumption(lx.eqNode(d_i), d_i, mkInt(0)));
  EXPECT_FALSE(d_ae.checkWithEqAssumption(d_x.eqNode(d_y), d_i));
  EXPECT_FALSE(d_ae.checkWithEqAssumption(d_i.eqNode(d_j), lx));
  EXPECT_FALSE(d_ae.checkWithAssumptions({}, d_i, d_j));
  EXPECT_TRUE(d_ae.checkWithAssumptions({d_true, d_false}, d_i, d_j));
}

TEST_F(ArithEntailTest, ZerosInSums)
{
  Node lx = len(d_x);
  Node ly = len(d_y);
  std::vector<Node> ys{lx, ly};
  std::vector<Node> zeros;
  EXPECT_TRUE(d_ae.inferZerosInSumGeq(lx, ys, zeros));
  EXPECT_EQ(ys, (std::vector<Node>{lx}));
  EXPECT_EQ(zeros, (std::vector<Node>{ly}));
  ys = {ly};
  zeros.clear();
  EXPECT_FALSE(d_ae.inferZerosInSumGeq(lx, ys, zeros));
  EXPECT_EQ(ys, (std::vector<Node>{ly}));
  EXPECT_TRUE(zeros.empty());
}

TEST_F(ArithEntailTest, NormalizeGeq)
{
  EXPECT_EQ(d_ae.normalizeGeq(mk(kind::LT, d_i, d_j)),
            mk(kind::GEQ, d_j, add(d_i, mkInt(1))));
  EXPECT_EQ(d_ae.normalizeGeq(mk(kind::LEQ, d_i, d_j)), mk(kind::GEQ, d_j, d_i));
  EXPECT_EQ(d_ae.normalizeGeq(mk(kind::GT, d_i, d_j)),
            mk(kind::GEQ, d_i, add(d_j, mkInt(1))));
  Node geq = mk(kind::GEQ, d_i, d_j);
  EXPECT_EQ(d_ae.normalizeGeq(geq), geq);
  EXPECT_TRUE(d_ae.normalizeGeq(d_i.eqNode(d_j)).isNull());
  Node p = d_nm.mkVar("p", d_nm.realType());
  EXPECT_TRUE(d_ae.normalizeGeq(mk(kind::LT, p, p)).isNull());
}

TEST_F(ArithEntailTest, LengthIntroduction)
{
  Node lx = len(d_x);
  Node ly = len(d_y);
  Node lz = len(d_z);
  EXPECT_EQ(ArithEntail::rewriteLengthIntro(len(word("abc"))), mkInt(3));
  EXPECT_EQ(ArithEntail::rewriteLengthIntro(lx), lx);
  EXPECT_EQ(ArithEntail::rewriteLengthIntro(len(cat({d_x, d_x}))),
            add(lx, lx));
  EXPECT_EQ(ArithEntail::rewriteLengthIntro(
                len(cat({cat({d_x, d_y}), d_z}))),
            mk(kind::ADD, {lx, ly, lz}));
  EXPECT_EQ(ArithEntail::rewriteLengthIntro(len(cat({d_empty, d_y}))), ly);
  EXPECT_EQ(ArithEntail::rewriteLengthIntro(len(cat({d_empty, d_empty}))),
            mkInt(0));
  EXPECT_EQ(
      ArithEntail::rewriteLengthIntro(add(len(cat({d_x, d_y})), mkInt(1))),
      add(add(lx, ly), mkInt(1)));
  EXPECT_EQ(ArithEntail::rewriteLengthIntro(
                substr(d_z, mkInt(0), len(cat({d_x, d_y})))),
            substr(d_z, mkInt(0), add(lx, ly)));
  EXPECT_EQ(ArithEntail::rewriteLengthIntro(len(seq({1, 2}))), mkInt(2));
}

TEST_F(ArithEntailTest, ConstantBounds)
{
  Node lx = len(d_x);
  EXPECT_EQ(d_ae.getConstantBound(mkInt(7), true), mkInt(7));
  EXPECT_EQ(d_ae.getConstantBound(mkInt(7), false), mkInt(7));
  EXPECT_EQ(d_ae.getConstantBound(lx, true), mkInt(0));
  EXPECT_TRUE(d_ae.getConstantBound(lx, false).isNull());
  EXPECT_EQ(d_ae.getConstantBound(add(lx, mkInt(3)), true), mkInt(3));
  EXPECT_TRUE(d_ae.getConstantBound(add(lx, mkInt(3)), false).isNull());
  EXPECT_EQ(d_ae.getConstantBound(add(lx, len(d_y)), true), mkInt(0));
  EXPECT_TRUE(d_ae.getConstantBound(mult(mkInt(2), lx), true).isNull());
  EXPECT_EQ(d_ae.getConstantBound(mult(mkInt(2), add(lx, mkInt(3))), true),
            mkInt(6));
  EXPECT_EQ(d_ae.getConstantBoundLength(word("abc"), true), mkInt(3));
  EXPECT_EQ(d_ae.getConstantBoundLength(word("abc"), false), mkInt(3));
  Node c = cat({word("ab"), d_x, word("c")});
  EXPECT_EQ(d_ae.getConstantBoundLength(c, true), mkInt(3));
  EXPECT_TRUE(d_ae.getConstantBoundLength(c, false).isNull());
  EXPECT_EQ(d_ae.getConstantBoundLength(cat({d_x, d_y}), true), mkInt(0));
  EXPECT_TRUE(d_ae.getConstantBoundLength(cat({d_x, d_y}), false).isNull());
  Node unit = mk(kind::SEQ_UNIT, mkInt(5));
  EXPECT_EQ(d_ae.getConstantBoundLength(unit, true), mkInt(1));
  EXPECT_EQ(d_ae.getConstantBoundLength(unit, false), mkInt(1));
  // Answers, "no bound" among them, are shared through the node manager.
  Node cached;
  EXPECT_TRUE(ArithEntail::getConstantBoundCache(c, false, cached));
  EXPECT_TRUE(cached.isNull());
  EXPECT_FALSE(ArithEntail::getConstantBoundCache(d_z, true, cached));
  ArithEntail other(&d_nm, nullptr, false);
  ArithEntail::setConstantBoundCache(len(d_w), mkInt(4), true);
  EXPECT_EQ(other.getConstantBound(len(d_w), true), mkInt(4));
}

TEST_F(ArithEntailTest, DeepNestingStaysBounded)
{
  // A length nested ten thousand substrings deep is not approximated, but
  // the search neither loops nor exhausts the stack.
  Node t = d_x;
  for (int i = 0; i < 10000; ++i)
  {
    t = substr(t, mkInt(0), len(t));
  }
  EXPECT_FALSE(d_aeRec.check(sub(len(d_x), len(t)), true));
  Node b = d_ae.getConstantBoundLength(cat({t, word("a")}), true);
  EXPECT_EQ(b, mkInt(1));
}

}  // namespace
}  // namespace tovra::internal::test
