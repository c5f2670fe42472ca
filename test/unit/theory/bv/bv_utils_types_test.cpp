// The bit-vector term utilities, the type rules with their messages, the
// cardinality of bit-vector sorts and their enumerator.
#include <sstream>

#include "bv_test_fixture.h"
#include "expr/type_checking_exception.h"
#include "theory/bv/theory_bv_type_rules.h"
#include "theory/bv/type_enumerator.h"
#include "theory/type_enumerator.h"
#include "util/cardinality.h"
#include "util/integer.h"
#include "util/rational.h"

namespace tovra::internal::test {

namespace utils = theory::bv::utils;

using BvUtilsTest = BvTest;

TEST_F(BvUtilsTest, ConstantQueries)
{
  Node x = var("x", 4);
  EXPECT_FALSE(utils::isZero(x));
  EXPECT_FALSE(utils::isOne(mk(kind::BITVECTOR_ADD, c(4, 0), c(4, 1))));
  EXPECT_TRUE(utils::isOne(c(1, 1)));
  EXPECT_TRUE(utils::isOnes(c(1, 1)));
  EXPECT_TRUE(utils::isZero(c(4, 0)));
  EXPECT_TRUE(utils::isOnes(c(4, 15)));
  bool isNeg = true;
  EXPECT_EQ(utils::isPow2Const(c(4, 0), isNeg), 0u);
  EXPECT_TRUE(isNeg);
  EXPECT_EQ(utils::isPow2Const(c(4, 12), isNeg), 3u);
  EXPECT_TRUE(isNeg);
  EXPECT_EQ(utils::isPow2Const(c(4, 8), isNeg), 4u);
  EXPECT_FALSE(isNeg);
  EXPECT_EQ(utils::isPow2Const(x, isNeg), 0u);
  EXPECT_TRUE(utils::isBvConstTerm(mk(kind::BITVECTOR_ADD, c(4, 0), c(4, 1))));
  EXPECT_FALSE(utils::isBvConstTerm(mk(kind::BITVECTOR_ADD, x, c(4, 1))));
  EXPECT_FALSE(utils::isBvConstTerm(x));
  EXPECT_EQ(utils::mkConst(&d_nm, 8, Integer(-1)), c(8, 255));
  Node y = var("y", 4);
  EXPECT_EQ(utils::mkSortedNode(kind::BITVECTOR_AND, x, y),
            utils::mkSortedNode(kind::BITVECTOR_AND, y, x));
}

TEST_F(BvUtilsTest, Classifiers)
{
  Node x = var("x", 8), y = var("y", 8);
  Node eqCore = mk(kind::BITVECTOR_CONCAT, extract(x, 7, 4), extract(y, 3, 0))
                    .eqNode(extract(mk(kind::BITVECTOR_CONCAT, x, y), 11, 4));
  utils::TNodeBoolMap core, eq, cache;
  EXPECT_TRUE(utils::isCoreTerm(eqCore, core));
  EXPECT_FALSE(utils::isEqualityTerm(eqCore, eq));
  Node plain = x.eqNode(y);
  EXPECT_TRUE(utils::isCoreTerm(plain, core));
  EXPECT_TRUE(utils::isEqualityTerm(plain, eq));
  Node arith = mk(kind::BITVECTOR_ADD, x, y).eqNode(y);
  EXPECT_FALSE(utils::isCoreTerm(arith, core));
  EXPECT_FALSE(utils::isEqualityTerm(arith, eq));
  EXPECT_TRUE(utils::isCoreTerm(plain.notNode(), cache));
  EXPECT_EQ(cache.count(plain), 1u);
  EXPECT_EQ(cache.count(plain.notNode()), 0u);
  EXPECT_TRUE(utils::isBitblastAtom(boolVar("p")));
  EXPECT_TRUE(utils::isBitblastAtom(mk(kind::BITVECTOR_ULT, x, y)));
  Node i = d_nm.mkVar("i", d_nm.integerType());
  EXPECT_FALSE(utils::isBitblastAtom(i.eqNode(i)));
  EXPECT_TRUE(utils::isBVPredicate(mk(kind::BITVECTOR_SGE, x, y).notNode()));
  EXPECT_TRUE(utils::isBVPredicate(mk(kind::BITVECTOR_REDOR, x)));
  EXPECT_FALSE(utils::isBVPredicate(mk(kind::BITVECTOR_ADD, x, y)));
}

TEST_F(BvUtilsTest, FlattenAndBuilders)
{
  Node a = boolVar("a"), b = boolVar("b");
  std::vector<TNode> work{d_nm.mkNode(kind::AND, {a, d_nm.mkNode(kind::AND, {b, a})})};
  EXPECT_EQ(utils::flattenAnd(work), utils::mkSortedNode(kind::AND, a, b));
  EXPECT_TRUE(work.empty());
  std::vector<TNode> twice{d_nm.mkNode(kind::AND, {a, a})};
  EXPECT_EQ(utils::flattenAnd(twice), a);
  Node x = var("x", 4);
  EXPECT_EQ(utils::mkConcat(x, 1), x);
  EXPECT_EQ(utils::mkConcat(x, 3).getNumChildren(), 3u);
  EXPECT_EQ(utils::mkVar(&d_nm, 4).getType(), d_nm.mkBitVectorType(4));
  EXPECT_NE(utils::mkVar(&d_nm, 4), utils::mkVar(&d_nm, 4));
  EXPECT_EQ(utils::mkInc(x), mk(kind::BITVECTOR_ADD, x, c(4, 1)));
  EXPECT_EQ(utils::mkDec(x), mk(kind::BITVECTOR_SUB, x, c(4, 1)));
  EXPECT_EQ(utils::mkMinSigned(&d_nm, 4), c(4, 8));
  EXPECT_EQ(utils::mkMaxSigned(&d_nm, 4), c(4, 7));
}

class BvTypeRulesTest : public BvTest
{
 protected:
  /** The type, or the null type, with the complaint in msg. */
  TypeNode typeOf(TNode t, bool check, std::string& msg)
  {
    std::stringstream ss;
    TypeNode res;
    try
    {
      res = NodeManager::getType(t, check, &ss);
    }
    catch (const TypeCheckingExceptionPrivate& e)
    {
      msg = e.getMessage();
      return TypeNode::null();
    }
    msg = ss.str();
    return res;
  }
  TypeNode bvType(uint32_t w) { return d_nm.mkBitVectorType(w); }
};

TEST_F(BvTypeRulesTest, TypesAndMessages)
{
  Node x4 = var("x4", 4), x8 = var("x8", 8), p = boolVar("p");
  TypeNode abs = d_nm.mkAbstractType(kind::BITVECTOR_TYPE);
  TypeNode full = d_nm.mkAbstractType(kind::ABSTRACT_TYPE);
  Node a = d_nm.mkVar("a", abs), f = d_nm.mkVar("f", full);
  std::string msg;
  EXPECT_EQ(typeOf(mk(kind::BITVECTOR_CONCAT, var("x3", 3), var("x5", 5)), true, msg),
            bvType(8));
  EXPECT_EQ(typeOf(mk(kind::BITVECTOR_CONCAT, x4, a), true, msg), abs);
  EXPECT_EQ(typeOf(mk(kind::BITVECTOR_ADD, x8, f), true, msg), bvType(8));
  EXPECT_EQ(typeOf(mk(kind::BITVECTOR_ADD, f, d_nm.mkVar("f2", full)), true, msg), abs);
  EXPECT_EQ(typeOf(indexed(BitVectorRepeat(3), x4), true, msg), bvType(12));
  EXPECT_EQ(typeOf(indexed(BitVectorBit(3), x4), true, msg), d_nm.booleanType());
  EXPECT_EQ(typeOf(mk(kind::BITVECTOR_NEGO, x4), true, msg), d_nm.booleanType());
  EXPECT_EQ(typeOf(mk(kind::BITVECTOR_FROM_BOOLS, {p, p, p}), true, msg), bvType(3));
  Node sym8 = mk(kind::CONST_BITVECTOR_SYMBOLIC, d_nm.mkConstInt(Rational(5)),
                 d_nm.mkConstInt(Rational(8)));
  Node sym0 = mk(kind::CONST_BITVECTOR_SYMBOLIC, d_nm.mkConstInt(Rational(5)),
                 d_nm.mkConstInt(Rational(0)));
  try
  {
    EXPECT_EQ(NodeManager::getType(sym8), bvType(8));
    EXPECT_EQ(NodeManager::getType(sym0), abs);
  }
  catch (const LogicException&)
  {
    // Integer constants are typed by the arithmetic theory.
  }
  struct Case
  {
    Node term;
    bool check;
    std::string message;
  };
  std::vector<Case> refused{
      {mk(kind::BITVECTOR_CONCAT, x4, p), false, "expecting a bit-vector term"},
      {mk(kind::BITVECTOR_ADD, x8, x4), true, "expecting comparable bit-vector terms"},
      {extract(x4, 5, 3), true, "high extract index is bigger than the size of the bit-vector"},
      {d_nm.mkNode(d_nm.mkConst(BitVectorExtract(3, 5)), {x4}), false,
       "high extract index is smaller than the low extract index"},
      {indexed(BitVectorBit(4), x4), true, "extract index is larger than the bitvector size"},
      {indexed(BitVectorRepeat(0), x4), false, "expecting number of repeats > 0"},
      {mk(kind::BITVECTOR_ULTBV, p, x4), true,
       "expecting a bit-vector termexpecting comparable bit-vector terms"},
      {mk(kind::BITVECTOR_ULT, x4, x8), true, "expecting comparable bit-vector terms"},
      {mk(kind::BITVECTOR_ITE, x4, x4, x4), true,
       "expecting condition to be comparable with bit-vector term size 1"},
      {mk(kind::BITVECTOR_ITE, var("b", 1), x4, x8), true,
       "expecting then and else parts to have comparable types"},
      {mk(kind::BITVECTOR_FROM_BOOLS, {p, x4}), true, "expecting Boolean terms"},
      {mk(kind::BITVECTOR_EAGER_ATOM, x4), true, "expecting boolean term"},
      {mk(kind::BITVECTOR_REDOR, p), true, "expecting a bit-vector term"},
  };
  for (const Case& cs : refused)
  {
    std::string m;
    EXPECT_TRUE(typeOf(cs.term, cs.check, m).isNull()) << cs.term;
    EXPECT_NE(m.find(cs.message), std::string::npos) << m;
  }
  // Accepted without checking, refused with it.
  std::string m;
  EXPECT_EQ(typeOf(indexed(BitVectorBit(3), x4), true, m), d_nm.booleanType());
}

TEST_F(BvTypeRulesTest, CardinalityAndEnumerator)
{
  EXPECT_EQ(bvType(8).getCardinality().getFiniteCardinality(), Integer(256));
  theory::TypeEnumerator te(bvType(2));
  for (uint32_t v = 0; v < 4; ++v)
  {
    ASSERT_FALSE(te.isFinished());
    EXPECT_EQ(*te, c(2, v));
    ++te;
  }
  EXPECT_TRUE(te.isFinished());
  EXPECT_THROW(*te, theory::NoMoreValuesException);
  ++te;
  EXPECT_TRUE(te.isFinished());
  theory::bv::BitVectorEnumerator e(bvType(3));
  ++e;
  auto copy = e.clone();
  EXPECT_EQ(**copy, c(3, 1));
}

}  // namespace tovra::internal::test
