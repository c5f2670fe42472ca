#include <gtest/gtest.h>

#include "arith_rewriter_fixture.h"
#include "expr/skolem_manager.h"
#include "theory/arith/arith_utilities.h"
#include "theory/arith/type_enumerator.h"

namespace tovra::internal::test {
namespace {

using theory::arith::OperatorElim;

class OperatorElimTest : public ArithRewriterTest
{
 protected:
  /** The elimination of n, with its pairs of lemma and skolem. */
  Node elim(const Node& n,
            std::vector<std::pair<Node, Node>>& lems,
            bool& nonLinear,
            bool partial = false)
  {
    nonLinear = false;
    return OperatorElim::eliminateOperators(&d_nm, n, lems, partial, nonLinear);
  }
  Node purify(const Node& n) { return SkolemManager::mkPurifySkolem(n); }
};

TEST_F(OperatorElimTest, PartialOperators)
{
  std::vector<std::pair<Node, Node>> lems;
  bool nl;
  EXPECT_EQ(elim(mk(kind::DIVISION, d_p, mkReal(2)), lems, nl),
            mk(kind::DIVISION_TOTAL, d_p, mkReal(2)));
  EXPECT_FALSE(nl);
  Node byZero = elim(mk(kind::DIVISION, d_x, mkInt(0)), lems, nl);
  EXPECT_TRUE(nl);
  ASSERT_EQ(byZero.getKind(), kind::ITE);
  // The division-by-zero function is real: an integer numerator is cast.
  EXPECT_EQ(byZero[1][0], mk(kind::TO_REAL, d_x));
  Node intDiv = elim(mk(kind::INTS_DIVISION, d_x, d_y), lems, nl);
  EXPECT_EQ(intDiv[1][0], d_x);
  EXPECT_EQ(intDiv[2], mk(kind::INTS_DIVISION_TOTAL, d_x, d_y));
  EXPECT_EQ(elim(mk(kind::ABS, d_x), lems, nl),
            mk(kind::ITE,
               mk(kind::LT, d_x, mkInt(0)),
               mk(kind::NEG, d_x),
               d_x));
  EXPECT_EQ(elim(mk(kind::ABS, d_p), lems, nl)[0], mk(kind::LT, d_p, mkReal(0)));
  EXPECT_TRUE(lems.empty());
  // In partial mode the total operators and the rest stay.
  for (Node n : {mk(kind::DIVISION_TOTAL, d_p, d_q),
                 mk(kind::INTS_DIVISION_TOTAL, d_x, d_y),
                 mk(kind::INTS_LOG2, d_x),
                 mk(kind::SQRT, d_p),
                 mk(kind::TO_INTEGER, d_p),
                 mk(kind::IS_INTEGER, d_p)})
  {
    EXPECT_EQ(elim(n, lems, nl, true), n) << n;
  }
}

TEST_F(OperatorElimTest, IntegerDivisionLemmas)
{
  std::vector<std::pair<Node, Node>> lems;
  bool nl;
  Node v3 = purify(mk(kind::INTS_DIVISION_TOTAL, d_x, mkInt(3)));
  EXPECT_EQ(elim(mk(kind::INTS_DIVISION_TOTAL, d_x, mkInt(3)), lems, nl), v3);
  EXPECT_FALSE(nl);
  Node leq = mk(kind::LEQ, mk(kind::MULT, mkInt(3), v3), d_x);
  EXPECT_EQ(lems.back().first,
            mk(kind::AND,
               leq,
               mk(kind::LT,
                  d_x,
                  mk(kind::MULT, mkInt(3), mk(kind::ADD, v3, mkInt(1))))));
  Node vm = purify(mk(kind::INTS_DIVISION_TOTAL, d_x, mkInt(-3)));
  elim(mk(kind::INTS_DIVISION_TOTAL, d_x, mkInt(-3)), lems, nl);
  EXPECT_EQ(lems.back().first[1][1][1], mk(kind::ADD, vm, mkInt(-1)));
  // Modulus and division of the same operands share skolem and lemma.
  std::vector<std::pair<Node, Node>> dl;
  std::vector<std::pair<Node, Node>> ml;
  Node d = elim(mk(kind::INTS_DIVISION_TOTAL, d_x, d_y), dl, nl);
  EXPECT_TRUE(nl);
  Node m = elim(mk(kind::INTS_MODULUS_TOTAL, d_x, d_y), ml, nl);
  EXPECT_EQ(dl, ml);
  EXPECT_EQ(m, mk(kind::SUB, d_x, mk(kind::MULT, d_y, d)));
}

// A total division or modulus by the constant 0 takes the rewriter's value
// without a lemma: the lemma of any other constant has no model there.
TEST_F(OperatorElimTest, TotalOperatorsByZero)
{
  std::vector<std::pair<Node, Node>> lems;
  bool nl;
  EXPECT_EQ(elim(mk(kind::INTS_DIVISION_TOTAL, d_x, mkInt(0)), lems, nl),
            mkInt(0));
  EXPECT_EQ(elim(mk(kind::INTS_MODULUS_TOTAL, d_x, mkInt(0)), lems, nl), d_x);
  EXPECT_EQ(elim(mk(kind::DIVISION_TOTAL, d_p, mkReal(0)), lems, nl),
            mkReal(0));
  EXPECT_TRUE(lems.empty());
  EXPECT_FALSE(nl);
  EXPECT_EQ(OperatorElim::getAxiomFor(
                &d_nm, mk(kind::INTS_MODULUS_TOTAL, d_x, mkInt(0))),
            mk(kind::EQUAL, mk(kind::INTS_MODULUS_TOTAL, d_x, mkInt(0)), d_x));
}

TEST_F(OperatorElimTest, IntegerConversions)
{
  std::vector<std::pair<Node, Node>> lems;
  bool nl;
  Node v = purify(mk(kind::TO_INTEGER, d_p));
  EXPECT_EQ(elim(mk(kind::IS_INTEGER, d_p), lems, nl),
            mk(kind::EQUAL, d_p, mk(kind::TO_REAL, v)));
  Node diff = mk(kind::SUB, d_p, mk(kind::TO_REAL, v));
  EXPECT_EQ(lems.back().first,
            mk(kind::AND,
               mk(kind::LEQ, mkReal(0), diff),
               mk(kind::LT, diff, mkReal(1))));
  Node log = elim(mk(kind::INTS_LOG2, d_x), lems, nl);
  EXPECT_EQ(lems.back().first[1],
            mk(kind::IMPLIES,
               mk(kind::LT, mkInt(0), d_x).notNode(),
               mk(kind::EQUAL, log, mkInt(0))));
}

// The ranges of arcsine and arccosine are closed, so that x = -1 and x = 1
// have values.
TEST_F(OperatorElimTest, InverseTranscendentalRanges)
{
  std::vector<std::pair<Node, Node>> lems;
  bool nl;
  Node a = elim(mk(kind::ARCSINE, d_p), lems, nl);
  Node b = elim(mk(kind::ARCSINE, d_q), lems, nl);
  EXPECT_TRUE(nl);
  EXPECT_EQ(a.getOperator(), b.getOperator());
  Node pi = theory::arith::mkPi(&d_nm);
  Node half = mk(kind::MULT, mkReal(1, 2), pi);
  Node asinLem = lems[0].first;
  EXPECT_EQ(asinLem[0],
            mk(kind::AND,
               mk(kind::GEQ, d_p, mkReal(-1)),
               mk(kind::LEQ, d_p, mkReal(1))));
  EXPECT_EQ(asinLem[1][0],
            mk(kind::AND,
               mk(kind::LEQ, mk(kind::MULT, mkReal(-1), half), a),
               mk(kind::LEQ, a, half)));
  lems.clear();
  Node c = elim(mk(kind::ARCCOSINE, d_p), lems, nl);
  EXPECT_EQ(lems[0].first[1][0],
            mk(kind::AND, mk(kind::LEQ, mkReal(0), c), mk(kind::LEQ, c, pi)));
  lems.clear();
  Node t = elim(mk(kind::ARCCOTANGENT, d_p), lems, nl);
  EXPECT_EQ(lems[0].first[0],
            mk(kind::AND, mk(kind::LEQ, mkReal(0), t), mk(kind::LT, t, pi)));
}

TEST_F(OperatorElimTest, EliminateAndAxioms)
{
  std::vector<theory::SkolemLemma> lems;
  Node div = mk(kind::DIVISION, d_x, mkInt(0));
  d_env.getLogicInfo() = LogicInfo("QF_LIRA");
  EXPECT_EQ(messageOf<LogicException>([&]() { d_opElim.eliminate(div, lems); }),
            "A non-linear fact was asserted to arithmetic in a linear logic.\n"
            "The fact in question: (/ x 0)\n");
  EXPECT_TRUE(lems.empty());
  d_env.getLogicInfo() = LogicInfo("ALL");
  Node log = mk(kind::INTS_LOG2, d_x);
  TrustNode tn = d_opElim.eliminate(log, lems);
  ASSERT_FALSE(tn.isNull());
  ASSERT_EQ(lems.size(), 1u);
  Node axiom = OperatorElim::getAxiomFor(&d_nm, log);
  EXPECT_EQ(axiom, mk(kind::AND, tn.getProven(), lems[0].getProven()));
  EXPECT_TRUE(OperatorElim::getAxiomFor(&d_nm, d_x).isNull());
  EXPECT_TRUE(d_opElim.eliminate(mk(kind::ADD, d_x, d_y), lems).isNull());
}

TEST(ArithEnumeratorTest, Orders)
{
  NodeManager nm;
  theory::arith::IntegerEnumerator ie(nm.integerType());
  std::vector<Node> ints;
  for (int i = 0; i < 5; i++, ++ie)
  {
    ints.push_back(*ie);
  }
  EXPECT_EQ(ints,
            (std::vector<Node>{nm.mkConstInt(0), nm.mkConstInt(1),
                               nm.mkConstInt(-1), nm.mkConstInt(2),
                               nm.mkConstInt(-2)}));
  theory::arith::RationalEnumerator re(nm.realType());
  std::vector<Rational> expected{
      {0, 1}, {1, 1}, {-1, 1}, {2, 1}, {-2, 1}, {1, 2}, {-1, 2}, {3, 1},
      {-3, 1}, {1, 3}, {-1, 3}, {4, 1}, {-4, 1}, {3, 2}, {-3, 2}, {2, 3},
      {-2, 3}, {1, 4}, {-1, 4}, {5, 1}, {-5, 1}, {1, 5}, {-1, 5}, {6, 1},
      {-6, 1}, {5, 2}, {-5, 2}, {4, 3}, {-4, 3}, {3, 4}};
  for (const Rational& r : expected)
  {
    Node v = *re;
    EXPECT_EQ(v, nm.mkConstReal(r));
    EXPECT_EQ(v.getKind(), kind::CONST_RATIONAL);
    EXPECT_FALSE(re.isFinished());
    ++re;
  }
}

}  // namespace
}  // namespace tovra::internal::test
