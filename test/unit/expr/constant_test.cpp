#include <gtest/gtest.h>

#include <sstream>

#include "expr/abstract_type.h"
#include "expr/array_store_all.h"
#include "expr/cardinality_constraint.h"
#include "expr/codatatype_bound_variable.h"
#include "expr/divisible.h"
#include "expr/emptyset.h"
#include "expr/generic_op.h"
#include "expr/indexed_root_predicate.h"
#include "expr/int_and.h"
#include "expr/metakind.h"
#include "expr/node_manager.h"
#include "expr/node_value_pool.h"
#include "expr/project_op.h"
#include "expr/regexp_loop.h"
#include "expr/sequence.h"
#include "expr/uninterpreted_sort_value.h"
#include "util/bitvector.h"
#include "util/floating_point.h"
#include "util/rational.h"
#include "util/real_algebraic_number.h"
#include "util/string.h"

namespace tovra::internal {
namespace {

template <class T>
std::string str(const T& v)
{
  std::stringstream ss;
  ss << v;
  return ss.str();
}

class ConstantTest : public ::testing::Test
{
 protected:
  NodeManager d_nm;
  TypeNode d_int = d_nm.integerType();
  TypeNode d_u = d_nm.mkSort("U");
};

TEST_F(ConstantTest, HashConsedOnKindAndPayload)
{
  Node t1 = d_nm.mkConst(true);
  uint64_t next = d_nm.mkConst(false).getId() + 1;
  EXPECT_EQ(d_nm.mkConst(true), t1);
  EXPECT_EQ(d_nm.mkVar(d_int).getId(), next);
  Node r = d_nm.mkConstReal(Rational(3));
  Node i = d_nm.mkConstInt(Rational(3));
  EXPECT_NE(r, i);
  EXPECT_EQ(expr::NodeValuePool::hash(r.getNodeValue()),
            expr::NodeValuePool::hash(i.getNodeValue()));
  EXPECT_EQ(d_nm.mkConstRealOrInt(Rational(3, 1)).getKind(), kind::CONST_INTEGER);
  EXPECT_EQ(d_nm.mkConstRealOrInt(Rational(1, 2)).getKind(),
            kind::CONST_RATIONAL);
  EXPECT_EQ(NodeManager::mkConstRealOrInt(d_nm.realType(), Rational(2)).getKind(),
            kind::CONST_RATIONAL);
  EXPECT_EQ(NodeManager::mkConstRealOrInt(d_int, Rational(2)), i.getKind() == kind::CONST_INTEGER ? d_nm.mkConstInt(Rational(2)) : i);
  EXPECT_EQ(i.getConst<Rational>(), Rational(3));
  EXPECT_EQ(d_nm.mkConst(kind::AND), d_nm.mkNode(kind::AND, t1, t1).getOperator());
}

TEST_F(ConstantTest, PoolHashOfNonConstants)
{
  Node x = d_nm.mkVar("x", d_nm.booleanType());
  Node n = d_nm.mkNode(kind::NOT, x);
  uint64_t h = 20;
  h ^= x.getId() + 0x9e3779b9 + (h << 6) + (h >> 2);
  EXPECT_EQ(expr::NodeValuePool::hash(n.getNodeValue()), h);
}

TEST_F(ConstantTest, UninterpretedSortValues)
{
  TypeNode v = d_nm.mkSort("V");
  UninterpretedSortValue u5(d_u, Integer(5));
  UninterpretedSortValue v5(v, Integer(5));
  EXPECT_NE(u5, v5);
  Node a = d_nm.mkConst(u5);
  Node b = d_nm.mkConst(v5);
  EXPECT_NE(a, b);
  EXPECT_EQ(expr::NodeValuePool::hash(a.getNodeValue()),
            expr::NodeValuePool::hash(b.getNodeValue()));
  UninterpretedSortValue u1(d_u, Integer(1));
  UninterpretedSortValue u2(d_u, Integer(2));
  EXPECT_TRUE(u1 < u2);
  EXPECT_TRUE(u2 <= u2);
  EXPECT_FALSE(u2 <= u1);
  EXPECT_EQ(UninterpretedSortValue(d_u, Integer(3)).getSymbol(), "@U_3");
}

TEST_F(ConstantTest, PayloadRecords)
{
  EXPECT_EQ(str(ProjectOp({})), "ProjectOp");
  EXPECT_EQ(ProjectOpHashFunction()(ProjectOp({})), 0u);
  EXPECT_EQ(ProjectOpHashFunction()(ProjectOp({1, 2, 3})), 123u);
  EXPECT_EQ(str(ProjectOp({0, 2})), "(ProjectOp  0 2)");
  EXPECT_EQ(str(RegExpLoop(2, 4)), "[2..4]");
  EXPECT_EQ(RegExpLoopHashFunction()(RegExpLoop(2, 4)), 6u);
  EXPECT_EQ(RegExpLoopHashFunction()(RegExpLoop(0xFFFFFFFFu, 1)), 0u);
  EXPECT_EQ(str(CombinedCardinalityConstraint(Integer(4))), "fmf.card(4)");
  EXPECT_EQ(str(CardinalityConstraint(d_u, Integer(4))), "(_ fmf.card U 4)");
  EXPECT_EQ(str(Divisible(Integer(3))), "divisible-by-3");
  EXPECT_EQ(str(IntAnd(8)), "(_ iand 8)");
  EXPECT_EQ(str(IndexedRootPredicate(2)), "k=2");
  EXPECT_EQ(str(GenericOp(kind::BITVECTOR_EXTRACT)), "(GenericOp extract)");
  EXPECT_EQ(str(AbstractType(kind::ABSTRACT_TYPE)), "(AbstractType ABSTRACT_TYPE)");
  TypeNode set = d_nm.mkTypeNode(kind::SET_TYPE, d_int);
  EXPECT_EQ(str(EmptySet(set)), "emptyset((Set Int))");
  uint32_t rc = set.getNodeValue()->getRefCount();
  {
    EmptySet copy(set);
    EXPECT_EQ(set.getNodeValue()->getRefCount(), rc + 1);
  }
  EXPECT_EQ(set.getNodeValue()->getRefCount(), rc);
  EXPECT_DEATH(CardinalityConstraint(d_int, Integer(1)),
               "Unexpected cardinality constraints for Int");
}

TEST_F(ConstantTest, DeletingAStoreAllReleasesItsParts)
{
  TypeNode arr = NodeManager::mkArrayType(d_int, d_int);
  Node zero = d_nm.mkConstInt(Rational(0));
  uint32_t rc = zero.getNodeValue()->getRefCount();
  {
    Node c = d_nm.mkConst(ArrayStoreAll(arr, zero));
    EXPECT_EQ(zero.getNodeValue()->getRefCount(), rc + 1);
    EXPECT_EQ(str(c), "((as const (Array Int Int)) 0)");
  }
  d_nm.reclaimZombies();
  EXPECT_EQ(zero.getNodeValue()->getRefCount(), rc);
}

TEST_F(ConstantTest, PayloadsOfOtherAreas)
{
  Node bv = d_nm.mkConst(BitVector(8, Integer(5)));
  EXPECT_EQ(bv.getKind(), kind::CONST_BITVECTOR);
  EXPECT_EQ(bv, d_nm.mkConst(BitVector(8, Integer(5))));
  Node s = d_nm.mkConst(String("abc"));
  EXPECT_EQ(s.getKind(), kind::CONST_STRING);
  EXPECT_EQ(s, d_nm.mkConst(String("abc")));
  EXPECT_EQ(d_nm.mkConst(RoundingMode::ROUND_TOWARD_ZERO).getKind(),
            kind::CONST_ROUNDINGMODE);
  Node fp = d_nm.mkConst(FloatingPoint::makeZero(FloatingPointSize(8, 24), false));
  EXPECT_EQ(fp.getKind(), kind::CONST_FLOATINGPOINT);
  EXPECT_EQ(d_nm.mkFloatingPointType(8, 24).getFloatingPointSignificandSize(),
            24u);
  EXPECT_EQ(d_nm.mkBitVectorType(8), d_nm.mkBitVectorType(8));
  EXPECT_TRUE(d_nm.mkBitVectorType(8).isBitVector(8));
  EXPECT_EQ(d_nm.mkFiniteFieldType(Integer(7)).getFfSize(), Integer(7));
  EXPECT_TRUE(d_nm.mkFloatingPointType(8, 24).isFloatingPoint(8, 24));
  EXPECT_FALSE(d_nm.mkFloatingPointType(8, 24).isFloatingPoint(8, 23));
}

TEST_F(ConstantTest, RealAlgebraicNumbers)
{
  EXPECT_EQ(d_nm.mkRealAlgebraicNumber(RealAlgebraicNumber(Rational(3))),
            d_nm.mkConstInt(Rational(3)));
  EXPECT_EQ(d_nm.mkRealAlgebraicNumber(RealAlgebraicNumber(Rational(1, 2))),
            d_nm.mkConstReal(Rational(1, 2)));
  RealAlgebraicNumber sqrt2(std::vector<int32_t>{-2, 0, 1}, 1, 2);
  Node n = d_nm.mkRealAlgebraicNumber(sqrt2);
  EXPECT_EQ(n.getKind(), kind::REAL_ALGEBRAIC_NUMBER);
  EXPECT_EQ(n.getNumChildren(), 0u);
  EXPECT_EQ(n.getOperator().getKind(), kind::REAL_ALGEBRAIC_NUMBER_OP);
  EXPECT_EQ(d_nm.mkRealAlgebraicNumber(sqrt2), n);
}

TEST_F(ConstantTest, SequencesAndCodatatypeVariables)
{
  Node one = d_nm.mkConstInt(Rational(1));
  Node two = d_nm.mkConstInt(Rational(2));
  Sequence empty(d_int, {});
  Sequence s12(d_int, {one, two});
  EXPECT_EQ(str(empty), "(as seq.empty Int)");
  EXPECT_EQ(str(s12), "(seq.++ 1 2)");
  Node c = d_nm.mkConst(s12);
  EXPECT_EQ(c, d_nm.mkConst(Sequence(d_int, {one, two})));
  EXPECT_EQ(s12.find(Sequence(d_int, {two})), 1u);
  EXPECT_EQ(s12.rfind(Sequence(d_int, {one})), 1u);
  EXPECT_EQ(s12.overlap(Sequence(d_int, {two, one})), 1u);
  EXPECT_EQ(s12.replace(Sequence(d_int, {}), Sequence(d_int, {two})).size(), 3u);
  EXPECT_EQ(s12.update(1, Sequence(d_int, {one, one})).nth(1), one);
  EXPECT_TRUE(empty.cmp(s12) < 0);
  CodatatypeBoundVariable cbv(d_nm.mkSort("a b"), Integer(0));
  EXPECT_EQ(str(cbv), "cbv_a b_0");
  CodatatypeBoundVariable u3(d_u, Integer(3));
  CodatatypeBoundVariable u4(d_u, Integer(4));
  EXPECT_TRUE(u3 < u4);
  EXPECT_EQ(d_nm.mkConst(u3), d_nm.mkConst(CodatatypeBoundVariable(d_u, Integer(3))));
}

TEST_F(ConstantTest, ConstantPrinting)
{
  std::stringstream ss;
  kind::metakind::nodeValueConstantToStream(ss, d_nm.mkConst(true).getNodeValue());
  EXPECT_EQ(ss.str(), "1");
  EXPECT_EQ(str(d_nm.mkConst(true)), "true");
  EXPECT_EQ(str(d_nm.mkBitVectorType(8)), "(_ BitVec 8)");
}

}  // namespace
}  // namespace tovra::internal
