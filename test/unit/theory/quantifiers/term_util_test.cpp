#include <gtest/gtest.h>

#include "expr/quantifiers_attributes.h"
#include "expr/sequence.h"
#include "expr/uninterpreted_sort_value.h"
#include "quant_test_fixture.h"
#include "theory/quantifiers/term_util.h"
#include "util/bitvector.h"
#include "util/exception.h"

namespace tovra::internal::test {
namespace {

using theory::quantifiers::TermUtil;

class TermUtilTest : public QuantTermsTest
{
 protected:
  Node bv(uint32_t w, uint32_t v) { return d_nm.mkConst(BitVector(w, v)); }
  /** Whether bit-vector constants can be typed in this build. */
  bool bvTyped()
  {
    try
    {
      bv(1, 0).getType();
      return true;
    }
    catch (const LogicException&)
    {
      return false;
    }
  }
  Node str(const std::string& s) { return d_nm.mkConst(String(s)); }
};

TEST_F(TermUtilTest, InstConstAttr)
{
  Node g = d_nm.mkVar("g", d_nm.mkFunctionType({d_u, d_u}, d_u));
  Node q1 = mk(kind::FORALL, bvl({d_x}), mk(kind::EQUAL, d_x, d_a));
  Node q2 = mk(kind::FORALL, bvl({d_y}), mk(kind::EQUAL, d_y, d_b));
  Node c1 = NodeManager::mkInstConstant(d_u);
  Node c2 = NodeManager::mkInstConstant(d_u);
  Node unlabelled = NodeManager::mkInstConstant(d_u);
  EXPECT_TRUE(TermUtil::getInstConstAttr(app(d_f, d_a)).isNull());
  EXPECT_FALSE(TermUtil::hasInstConstAttr(d_nm.mkConst(true)));
  EXPECT_FALSE(TermUtil::hasInstConstAttr(app(d_f, unlabelled)));
  d_nm.setAttribute(c1, theory::InstConstantAttribute(), q1);
  d_nm.setAttribute(c2, theory::InstConstantAttribute(), q2);
  Node fac = d_nm.mkNode(kind::APPLY_UF, {g, d_a, c1});
  EXPECT_EQ(TermUtil::getInstConstAttr(fac), q1);
  EXPECT_EQ(TermUtil::getInstConstAttr(app(d_f, fac)), q1);
  EXPECT_EQ(TermUtil::getInstConstAttr(d_nm.mkNode(kind::APPLY_UF, {g, c1, c2})),
            q1);
  EXPECT_EQ(TermUtil::getInstConstAttr(d_nm.mkNode(kind::APPLY_UF, {g, c2, c1})),
            q2);
  // A purification skolem stands for what it purifies.
  Node k = SkolemManager::mkPurifySkolem(app(d_f, c2));
  EXPECT_EQ(TermUtil::getInstConstAttr(k), q2);

  std::vector<Node> vars{c1};
  TermUtil::computeInstConstContainsForQuant(
      q1, d_nm.mkNode(kind::APPLY_UF, {g, c1, app(d_f, c2)}), vars);
  EXPECT_EQ(vars, std::vector<Node>{c1});
  TermUtil::computeInstConstContainsForQuant(
      q2, d_nm.mkNode(kind::APPLY_UF, {g, c1, app(d_f, c2)}), vars);
  EXPECT_EQ(vars, (std::vector<Node>{c1, c2}));
}

TEST_F(TermUtilTest, VariableNumDepthAndRemoval)
{
  Node q = mk(kind::FORALL, bvl({d_x, d_y}), mk(kind::EQUAL, d_x, d_y));
  EXPECT_EQ(TermUtil::getVariableNum(q, d_y), 1u);
  EXPECT_EQ(TermUtil::getVariableNum(q, NodeManager::mkBoundVar(d_u)), 2u);

  Node g = d_nm.mkVar("g", d_nm.mkFunctionType({d_u, d_u}, d_u));
  EXPECT_EQ(TermUtil::getTermDepth(d_a), 0);
  EXPECT_EQ(TermUtil::getTermDepth(app(d_f, d_a)), 1);
  EXPECT_EQ(TermUtil::getTermDepth(
                d_nm.mkNode(kind::APPLY_UF, {g, d_a, app(d_f, d_b)})),
            2);

  Node pxy = d_nm.mkVar("P", d_nm.mkPredicateType({d_u, d_u}));
  Node atom = d_nm.mkNode(kind::APPLY_UF, {pxy, d_x, d_y});
  Node nested = mk(kind::FORALL, bvl({d_x}), mk(kind::FORALL, bvl({d_y}), atom));
  EXPECT_EQ(TermUtil::getRemoveQuantifiers(mk(kind::AND, d_p, nested)),
            mk(kind::AND, d_p, atom));
  Node ex = mk(kind::EXISTS, bvl({d_x}), atom);
  EXPECT_EQ(TermUtil::getRemoveQuantifiers(ex), ex);
}

TEST_F(TermUtilTest, UninterpretedConstants)
{
  Node v = d_nm.mkConst(UninterpretedSortValue(d_u, Integer(0)));
  EXPECT_TRUE(TermUtil::containsUninterpretedConstant(app(d_f, v)));
  EXPECT_FALSE(TermUtil::containsUninterpretedConstant(app(d_f, d_a)));
  Node seq = d_nm.mkConst(Sequence(d_u, {d_a, v}));
  EXPECT_TRUE(TermUtil::containsUninterpretedConstant(seq));
  EXPECT_FALSE(TermUtil::containsUninterpretedConstant(
      d_nm.mkConst(Sequence(d_u, {d_a}))));
}

TEST_F(TermUtilTest, Negation)
{
  EXPECT_EQ(TermUtil::simpleNegate(mk(kind::AND, d_p, mk(kind::NOT, d_q))),
            mk(kind::OR, mk(kind::NOT, d_p), d_q));
  EXPECT_EQ(TermUtil::simpleNegate(d_nm.mkConst(true)), d_nm.mkConst(false));
  EXPECT_EQ(TermUtil::simpleNegate(mk(kind::NOT, d_r)), d_r);
  EXPECT_EQ(TermUtil::simpleNegate(d_p), mk(kind::NOT, d_p));
  // Deep nesting needs no recursion.
  Node deep = d_p;
  Node expected = mk(kind::NOT, d_p);
  for (int i = 0; i < 100000; ++i)
  {
    deep = mk(kind::AND, deep, d_q);
    expected = mk(kind::OR, expected, mk(kind::NOT, d_q));
  }
  EXPECT_EQ(TermUtil::simpleNegate(deep), expected);
  EXPECT_EQ(TermUtil::mkNegate(kind::NOT, mk(kind::NOT, d_p)), d_p);
  Node i = d_nm.mkVar("i", d_int);
  EXPECT_EQ(TermUtil::mkNegate(kind::NEG, i), mk(kind::NEG, i));
}

TEST_F(TermUtilTest, KindProperties)
{
  EXPECT_TRUE(TermUtil::isAssoc(kind::SET_UNION, false));
  EXPECT_FALSE(TermUtil::isAssoc(kind::SET_UNION, true));
  EXPECT_TRUE(TermUtil::isAssoc(kind::STRING_CONCAT, true));
  EXPECT_FALSE(TermUtil::isComm(kind::BITVECTOR_CONCAT, false));
  EXPECT_TRUE(TermUtil::isComm(kind::EQUAL));
  EXPECT_FALSE(TermUtil::isAssoc(kind::EQUAL));
  EXPECT_TRUE(TermUtil::isNegate(kind::BITVECTOR_NEG));
  EXPECT_TRUE(TermUtil::isNonAdditive(kind::BITVECTOR_OR));
  EXPECT_FALSE(TermUtil::isBoolConnective(kind::IMPLIES));
  EXPECT_FALSE(TermUtil::isBoolConnective(kind::XOR));
  Node i = d_nm.mkVar("i", d_int);
  EXPECT_FALSE(TermUtil::isBoolConnectiveTerm(mk(kind::EQUAL, i, i)));
  EXPECT_FALSE(TermUtil::isBoolConnectiveTerm(
      d_nm.mkNode(kind::ITE, {d_p, i, mkInt(1)})));
  EXPECT_TRUE(TermUtil::isBoolConnectiveTerm(mk(kind::EQUAL, d_p, d_q)));

  Kind dk = kind::UNDEFINED_KIND;
  EXPECT_TRUE(TermUtil::isAntisymmetric(kind::BITVECTOR_SGE, dk));
  EXPECT_EQ(dk, kind::BITVECTOR_SLE);
  EXPECT_FALSE(TermUtil::isAntisymmetric(kind::LT, dk));
  int offset = 0;
  Kind ok = kind::UNDEFINED_KIND;
  EXPECT_TRUE(TermUtil::hasOffsetArg(kind::LT, 0, offset, ok));
  EXPECT_EQ(ok, kind::LEQ);
  EXPECT_EQ(offset, 1);
  EXPECT_TRUE(TermUtil::hasOffsetArg(kind::LT, 1, offset, ok));
  EXPECT_EQ(offset, -1);
  EXPECT_FALSE(TermUtil::hasOffsetArg(kind::GT, 0, offset, ok));
}

TEST_F(TermUtilTest, TypeValues)
{
  EXPECT_EQ(TermUtil::mkTypeValue(d_nm.mkBitVectorType(4), -1), bv(4, 15));
  EXPECT_EQ(TermUtil::mkTypeValue(d_nm.mkBitVectorType(64), -1),
            d_nm.mkConst(BitVector(64, uint64_t(0xFFFFFFFFu))));
  EXPECT_TRUE(TermUtil::mkTypeValue(d_bool, 1).isNull());
  EXPECT_EQ(TermUtil::mkTypeValue(d_bool, 0), d_nm.mkConst(false));
  EXPECT_EQ(TermUtil::mkTypeValue(d_nm.stringType(), 0), str(""));
  EXPECT_EQ(TermUtil::mkTypeValue(d_nm.mkSequenceType(d_int), 0),
            d_nm.mkConst(Sequence(d_int, {})));
  EXPECT_TRUE(TermUtil::mkTypeValue(d_u, 0).isNull());
  EXPECT_EQ(TermUtil::mkTypeMaxValue(d_nm.mkBitVectorType(3)), bv(3, 7));
  EXPECT_EQ(TermUtil::mkTypeConst(d_bool, true), d_nm.mkConst(true));
  EXPECT_EQ(TermUtil::mkTypeConst(d_int, false), mkInt(0));

  int32_t status = 5;
  EXPECT_EQ(TermUtil::mkTypeValueOffset(d_int, mkInt(3), -4, status), mkInt(-1));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(TermUtil::mkTypeValueOffset(
                d_nm.mkBitVectorType(4), bv(4, 15), 2, status),
            bv(4, 1));
  EXPECT_EQ(status, -1);
  EXPECT_TRUE(TermUtil::mkTypeValueOffset(d_u, d_a, 1, status).isNull());

  Node i = d_nm.mkVar("i", d_int);
  EXPECT_EQ(TermUtil::ensureType(i, d_nm.realType()), mk(kind::TO_REAL, i));
  EXPECT_EQ(TermUtil::ensureType(i, d_int), i);
  EXPECT_TRUE(TermUtil::ensureType(i, d_bool).isNull());
}

TEST_F(TermUtilTest, IdempotentArguments)
{
  struct Case
  {
    Node n;
    Kind k;
    int arg;
    bool expected;
  };
  for (const Case& c : {
           Case{mkInt(0), kind::SUB, 0, false},
           Case{mkInt(0), kind::SUB, 1, true},
           Case{mkInt(0), kind::ADD, 0, true},
           Case{d_nm.mkConst(true), kind::EQUAL, 0, true},
           Case{d_nm.mkConst(false), kind::AND, 0, false},
           Case{d_nm.mkConst(false), kind::OR, 1, true},
           Case{mkInt(1), kind::INTS_DIVISION, 1, true},
           Case{mkInt(1), kind::INTS_DIVISION, 0, false},
           Case{str(""), kind::STRING_CONCAT, 0, true},
           Case{mkInt(2), kind::MULT, 0, false},
       })
  {
    EXPECT_EQ(TermUtil::isIdempotentArg(c.n, c.k, c.arg), c.expected)
        << c.n << " " << c.k << " " << c.arg;
  }
}

TEST_F(TermUtilTest, BitVectorIdempotentAndSingularArguments)
{
  if (!bvTyped())
  {
    GTEST_SKIP() << "bit-vector constants are not typed in this build";
  }
  EXPECT_TRUE(TermUtil::isIdempotentArg(bv(4, 15), kind::BITVECTOR_XNOR, 0));
  EXPECT_TRUE(TermUtil::isIdempotentArg(bv(4, 0), kind::BITVECTOR_SHL, 1));
  EXPECT_FALSE(TermUtil::isIdempotentArg(bv(4, 0), kind::BITVECTOR_SHL, 0));
  Node none;
  struct Case
  {
    Node n;
    Kind k;
    unsigned arg;
    Node expected;
  };
  // bvudiv and bvsdiv of 0 by 0 are all ones and bvsdiv of a negative
  // value by 0 is 1: those rows give null.
  for (const Case& c : {
           Case{bv(4, 0), kind::BITVECTOR_UDIV, 1, bv(4, 15)},
           Case{bv(4, 0), kind::BITVECTOR_UDIV, 0, none},
           Case{bv(4, 0), kind::BITVECTOR_SDIV, 0, none},
           Case{bv(4, 0), kind::BITVECTOR_SDIV, 1, none},
           Case{bv(4, 0), kind::BITVECTOR_UREM, 0, bv(4, 0)},
           Case{bv(4, 0), kind::BITVECTOR_LSHR, 1, none},
           Case{bv(4, 0), kind::BITVECTOR_MULT, 1, bv(4, 0)},
           Case{bv(4, 1), kind::BITVECTOR_UREM, 1, bv(4, 0)},
           Case{bv(4, 15), kind::BITVECTOR_OR, 0, bv(4, 15)},
           Case{bv(1, 1), kind::BITVECTOR_OR, 0, none},
           Case{bv(1, 1), kind::BITVECTOR_UREM, 1, bv(1, 0)},
       })
  {
    EXPECT_EQ(TermUtil::isSingularArg(c.n, c.k, c.arg), c.expected)
        << c.n << " " << c.k << " " << c.arg;
  }
}

TEST_F(TermUtilTest, SingularArguments)
{
  Node none;
  Node empty = str("");
  struct Case
  {
    Node n;
    Kind k;
    unsigned arg;
    Node expected;
  };
  // Rows that would not hold for every value of the other arguments give
  // null: "" occurs in "" at 0, and 0 / 0 is not 0 in the partial
  // operators.
  for (const Case& c : {
           Case{mkInt(0), kind::DIVISION, 0, none},
           Case{mkInt(0), kind::INTS_DIVISION, 0, none},
           Case{mkInt(0), kind::INTS_MODULUS, 0, none},
           Case{mkInt(0), kind::INTS_DIVISION_TOTAL, 0, mkInt(0)},
           Case{mkInt(0), kind::INTS_MODULUS_TOTAL, 0, mkInt(0)},
           Case{mkInt(0), kind::INTS_DIVISION_TOTAL, 1, none},
           Case{mkInt(0), kind::MULT, 1, mkInt(0)},
           Case{d_nm.mkConst(false), kind::AND, 0, d_nm.mkConst(false)},
           Case{d_nm.mkConst(true), kind::OR, 1, d_nm.mkConst(true)},
           Case{mkInt(0), kind::STRING_SUBSTR, 2, empty},
           Case{mkInt(0), kind::STRING_SUBSTR, 1, none},
           Case{empty, kind::STRING_SUBSTR, 0, empty},
           Case{empty, kind::STRING_INDEXOF, 0, none},
           Case{empty, kind::STRING_INDEXOF, 1, none},
           Case{mkInt(0), kind::STRING_INDEXOF, 2, none},
           Case{mkInt(-3), kind::STRING_SUBSTR, 1, empty},
           Case{mkInt(-3), kind::STRING_CHARAT, 1, empty},
           Case{mkInt(-3), kind::STRING_INDEXOF, 2, mkInt(-1)},
           Case{mkInt(3), kind::STRING_SUBSTR, 1, none},
       })
  {
    EXPECT_EQ(TermUtil::isSingularArg(c.n, c.k, c.arg), c.expected)
        << c.n << " " << c.k << " " << c.arg;
  }
}

}  // namespace
}  // namespace tovra::internal::test
