#include <gtest/gtest.h>

#include <sstream>

#include "expr/node_manager.h"
#include "options/io_utils.h"

namespace tovra::internal {
namespace {

class TypeNodeTest : public ::testing::Test
{
 protected:
  NodeManager d_nm;
  TypeNode d_bool = d_nm.booleanType();
  TypeNode d_int = d_nm.integerType();
  TypeNode d_real = d_nm.realType();
  TypeNode d_abs = d_nm.mkAbstractType(kind::ABSTRACT_TYPE);
};

TEST_F(TypeNodeTest, Constructors)
{
  EXPECT_EQ(d_nm.booleanType(), d_bool);
  EXPECT_NE(d_nm.mkSort(), d_nm.mkSort());
  TypeNode a = d_nm.mkSort("A");
  TypeNode b = d_nm.mkSort("B");
  TypeNode c = d_nm.mkSort("C");
  TypeNode curried = d_nm.mkFunctionType(a, d_nm.mkFunctionType(b, c));
  EXPECT_EQ(curried, d_nm.mkFunctionType({a, b}, c));
  EXPECT_EQ(curried.getNumChildren(), 3u);
  TypeNode deep = d_nm.mkFunctionType(
      a, d_nm.mkFunctionType(b, d_nm.mkFunctionType(c, a)));
  EXPECT_EQ(deep.getNumChildren(), 4u);
  EXPECT_EQ(d_nm.mkFunctionType(d_nm.mkFunctionType(a, b), c).getNumChildren(),
            2u);
  EXPECT_EQ(d_nm.mkPredicateType({a}), d_nm.mkFunctionType(a, d_bool));
  EXPECT_EQ(d_nm.mkSort("S", false), d_nm.mkSort("S", false));
  EXPECT_NE(d_nm.mkSort("S", true), d_nm.mkSort("S", false));
  TypeNode ctor = d_nm.mkSortConstructor("S", 1, false);
  EXPECT_NE(ctor, d_nm.mkSort("S", false));
  EXPECT_TRUE(ctor.isUninterpretedSortConstructor());
  EXPECT_EQ(ctor.getUninterpretedSortConstructorArity(), 1u);
  EXPECT_FALSE(ctor.isUninterpretedSort());
  TypeNode inst = d_nm.mkSort(ctor, {d_int});
  EXPECT_EQ(inst, d_nm.mkSort(ctor, {d_int}));
  EXPECT_TRUE(inst.isUninterpretedSort());
  EXPECT_EQ(inst.getUninterpretedSortConstructor(), ctor);
  TypeNode unresolved = d_nm.mkUnresolvedDatatypeSort("D");
  EXPECT_TRUE(unresolved.isUnresolvedDatatype());
  EXPECT_TRUE(unresolved.isUninterpretedSort());
  EXPECT_NE(unresolved, d_nm.mkUnresolvedDatatypeSort("D"));
  EXPECT_EQ(a.getName(), "A");
  EXPECT_FALSE(d_nm.mkSort().hasName());
  EXPECT_EQ(d_nm.mkSort().getName(), "");
}

TEST_F(TypeNodeTest, AbstractTypes)
{
  TypeNode setAbs = d_nm.mkAbstractType(kind::SET_TYPE);
  EXPECT_TRUE(setAbs.isSet());
  EXPECT_TRUE(setAbs.getSetElementType().isFullyAbstract());
  TypeNode bvAbs = d_nm.mkAbstractType(kind::BITVECTOR_TYPE);
  EXPECT_TRUE(bvAbs.isAbstract());
  EXPECT_EQ(bvAbs.getAbstractedKind(), kind::BITVECTOR_TYPE);
  EXPECT_EQ(d_nm.mkAbstractType(kind::BITVECTOR_TYPE), bvAbs);
  EXPECT_TRUE(d_abs.isMaybeKind(kind::ARRAY_TYPE));
  EXPECT_TRUE(NodeManager::isSortKindAbstractable(kind::TUPLE_TYPE));
  EXPECT_FALSE(NodeManager::isSortKindAbstractable(kind::SORT_TYPE));
}

TEST_F(TypeNodeTest, Queries)
{
  TypeNode tester = d_nm.mkTesterType(d_int);
  EXPECT_EQ(tester.getRangeType(), d_bool);
  EXPECT_EQ(tester.getArgTypes().size(), 1u);
  EXPECT_TRUE(tester.isPredicateLike());
  TypeNode updater = d_nm.mkDatatypeUpdateType(d_int, d_bool);
  EXPECT_FALSE(updater.isFunctionLike());
  EXPECT_FALSE(updater.isPredicateLike());
  EXPECT_TRUE(d_nm.mkSequenceType(d_bool).isStringLike());
  EXPECT_TRUE(d_nm.stringType().isStringLike());
  EXPECT_FALSE(d_nm.mkTypeNode(kind::SET_TYPE, d_int).isRelation());
  EXPECT_TRUE(d_int.isRealOrInt());
  EXPECT_FALSE(d_nm.mkSort("U").isRecord());
  TypeNode arr = NodeManager::mkArrayType(d_int, d_real);
  EXPECT_EQ(arr.getArrayIndexType(), d_int);
  EXPECT_EQ(arr.getArrayConstituentType(), d_real);
}

TEST_F(TypeNodeTest, Unification)
{
  EXPECT_FALSE(d_int.isComparableTo(d_real));
  EXPECT_FALSE(d_real.isComparableTo(d_int));
  EXPECT_EQ(d_int.leastUpperBound(d_abs), d_int);
  EXPECT_EQ(d_int.greatestLowerBound(d_abs), d_abs);
  TypeNode bvAbs = d_nm.mkAbstractType(kind::BITVECTOR_TYPE);
  TypeNode bv8 = d_nm.mkBitVectorType(8);
  EXPECT_EQ(bvAbs.leastUpperBound(bv8), bv8);
  EXPECT_FALSE(bvAbs.isComparableTo(d_int));
  EXPECT_FALSE(bv8.isComparableTo(d_nm.mkBitVectorType(16)));
  EXPECT_TRUE(bv8.isInstanceOf(bvAbs));
  EXPECT_FALSE(bvAbs.isInstanceOf(bv8));
  TypeNode a1 = NodeManager::mkArrayType(d_abs, d_int);
  TypeNode a2 = NodeManager::mkArrayType(d_bool, d_int);
  EXPECT_EQ(a1.leastUpperBound(a2), a2);
  EXPECT_EQ(a1.greatestLowerBound(a2), a1);
  TypeNode seqAbs = d_nm.mkSequenceType(d_abs);
  TypeNode str = d_nm.stringType();
  EXPECT_EQ(seqAbs.leastUpperBound(str), str);
  EXPECT_EQ(str.leastUpperBound(seqAbs), str);
  EXPECT_EQ(seqAbs.greatestLowerBound(str), seqAbs);
  EXPECT_EQ(str.greatestLowerBound(seqAbs), seqAbs);
  EXPECT_FALSE(d_nm.mkSequenceType(d_int).isComparableTo(str));
}

TEST_F(TypeNodeTest, PrintingRestoresTheStreamSettings)
{
  std::stringstream ss;
  options::ioutils::applyDagThresh(ss, 5);
  ss << d_nm.mkFunctionType({d_int, d_bool}, d_real);
  EXPECT_EQ(ss.str(), "(-> Int Bool Real)");
  EXPECT_EQ(options::ioutils::getDagThresh(ss), 5);
  EXPECT_EQ(NodeManager::mkArrayType(d_int, d_nm.mkBitVectorType(8)).toString(),
            "(Array Int (_ BitVec 8))");
  EXPECT_EQ(d_abs.toString(), "?");
  EXPECT_EQ(d_nm.mkAbstractType(kind::BITVECTOR_TYPE).toString(),
            "?BITVECTOR_TYPE");
}

TEST_F(TypeNodeTest, OraclesAndBoundVarLists)
{
  Oracle o([](const std::vector<Node>& in) { return in; });
  Node o1 = d_nm.mkOracle(o);
  Node o2 = d_nm.mkOracle(o);
  EXPECT_NE(o1, o2);
  EXPECT_NE(d_nm.getOracleFor(o1), d_nm.getOracleFor(o2));
  EXPECT_EQ(o1.getType(true), d_nm.builtinOperatorType());
  TypeNode ft = d_nm.mkFunctionType({d_int, d_bool}, d_real);
  Node list = NodeManager::getBoundVarListForFunctionType(ft);
  EXPECT_EQ(list.getKind(), kind::BOUND_VAR_LIST);
  EXPECT_EQ(list.getNumChildren(), 2u);
  EXPECT_EQ(list[1].getType(), d_bool);
  EXPECT_EQ(NodeManager::getBoundVarListForFunctionType(ft), list);
}

}  // namespace
}  // namespace tovra::internal
