#include <gtest/gtest.h>

#include <unordered_map>
#include <vector>

#include "expr/node_manager.h"
#include "util/cardinality_class.h"
#include "util/integer.h"

namespace tovra::internal {
namespace {

using TypeCache = std::unordered_map<TypeNode, TypeNode, TypeNodeHashFunction>;

class TypeAlgebraTest : public ::testing::Test
{
 protected:
  NodeManager d_nm;
  TypeNode d_bool = d_nm.booleanType();
  TypeNode d_int = d_nm.integerType();
  TypeNode d_real = d_nm.realType();
  TypeNode d_string = d_nm.stringType();
  TypeNode d_abs = d_nm.mkAbstractType(kind::ABSTRACT_TYPE);
  TypeNode d_bvAbs = d_nm.mkAbstractType(kind::BITVECTOR_TYPE);
  TypeNode d_bv8 = d_nm.mkBitVectorType(8);
  TypeNode d_sort = d_nm.mkSort("U");
};

TEST_F(TypeAlgebraTest, Unification)
{
  TypeNode absToInt = d_nm.mkArrayType(d_abs, d_int);
  TypeNode boolToInt = d_nm.mkArrayType(d_bool, d_int);
  TypeNode seqAbs = d_nm.mkSequenceType(d_abs);
  struct Case
  {
    TypeNode d_t1;
    TypeNode d_t2;
    TypeNode d_lub;
    TypeNode d_glb;
  };
  std::vector<Case> cases = {
      {d_int, d_int, d_int, d_int},
      {d_int, d_real, TypeNode::null(), TypeNode::null()},
      {d_int, d_abs, d_int, d_abs},
      {d_abs, d_int, d_int, d_abs},
      {d_bvAbs, d_bv8, d_bv8, d_bvAbs},
      {d_bvAbs, d_int, TypeNode::null(), TypeNode::null()},
      {d_bv8, d_nm.mkBitVectorType(16), TypeNode::null(), TypeNode::null()},
      {d_sort, d_nm.mkSort("U"), TypeNode::null(), TypeNode::null()},
      {absToInt, boolToInt, boolToInt, absToInt},
      {boolToInt, absToInt, boolToInt, absToInt},
      {seqAbs, d_string, d_string, seqAbs},
      {d_string, seqAbs, d_string, seqAbs},
      {d_nm.mkSequenceType(d_int), d_string, TypeNode::null(),
       TypeNode::null()},
      {d_nm.mkArrayType(d_int, d_bool), d_nm.mkArrayType(d_real, d_bool),
       TypeNode::null(), TypeNode::null()},
      // Functions of different arities.
      {d_nm.mkFunctionType(d_int, d_int),
       d_nm.mkFunctionType({d_int, d_int}, d_int), TypeNode::null(),
       TypeNode::null()},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.d_t1.leastUpperBound(c.d_t2), c.d_lub)
        << c.d_t1 << " lub " << c.d_t2;
    EXPECT_EQ(c.d_t1.greatestLowerBound(c.d_t2), c.d_glb)
        << c.d_t1 << " glb " << c.d_t2;
    EXPECT_EQ(c.d_t1.isComparableTo(c.d_t2), !c.d_lub.isNull());
  }
  EXPECT_TRUE(d_bv8.isInstanceOf(d_bvAbs));
  EXPECT_FALSE(d_bvAbs.isInstanceOf(d_bv8));
  EXPECT_TRUE(boolToInt.isInstanceOf(absToInt));
  EXPECT_FALSE(absToInt.isInstanceOf(boolToInt));
}

TEST_F(TypeAlgebraTest, UnificationMixesBothSides)
{
  // Each side is more concrete in one component.
  TypeNode f1 = d_nm.mkFunctionType(d_abs, d_bv8);
  TypeNode f2 = d_nm.mkFunctionType(d_int, d_bvAbs);
  EXPECT_EQ(f1.leastUpperBound(f2), d_nm.mkFunctionType(d_int, d_bv8));
  EXPECT_EQ(f1.greatestLowerBound(f2), d_nm.mkFunctionType(d_abs, d_bvAbs));
  EXPECT_FALSE(f1.isInstanceOf(f2));
  EXPECT_FALSE(f2.isInstanceOf(f1));
}

TEST_F(TypeAlgebraTest, UnificationOfDeepAndSharedTypes)
{
  // Nested as deeply as a term may be, and a DAG whose unfolding is
  // exponential: neither may overflow the stack or take long.
  TypeNode deepAbs = d_abs;
  TypeNode deepInt = d_int;
  for (int i = 0; i < 200000; ++i)
  {
    deepAbs = d_nm.mkTypeNode(kind::SET_TYPE, deepAbs);
    deepInt = d_nm.mkTypeNode(kind::SET_TYPE, deepInt);
  }
  EXPECT_EQ(deepAbs.leastUpperBound(deepInt), deepInt);
  EXPECT_EQ(deepInt.greatestLowerBound(deepAbs), deepAbs);
  TypeNode dagAbs = d_abs;
  TypeNode dagInt = d_int;
  for (int i = 0; i < 100; ++i)
  {
    dagAbs = d_nm.mkArrayType(dagAbs, dagAbs);
    dagInt = d_nm.mkArrayType(dagInt, dagInt);
  }
  EXPECT_EQ(dagAbs.leastUpperBound(dagInt), dagInt);
  EXPECT_FALSE(dagInt.isComparableTo(d_nm.mkArrayType(dagInt, d_real)));
}

TEST_F(TypeAlgebraTest, InstantiateSortConstructor)
{
  TypeNode ctor = d_nm.mkSortConstructor("C", 1);
  TypeNode inst = ctor.instantiate({d_int});
  EXPECT_EQ(inst, ctor.instantiate({d_int}));
  EXPECT_EQ(inst.getKind(), kind::INSTANTIATED_SORT_TYPE);
  EXPECT_EQ(inst.getUninterpretedSortConstructor(), ctor);
  EXPECT_TRUE(inst.isInstantiated());
  EXPECT_FALSE(inst.isInstantiatedDatatype());
  EXPECT_FALSE(d_sort.isInstantiated());
  EXPECT_FALSE(d_int.isInstantiatedDatatype());
}

TEST_F(TypeAlgebraTest, SubstituteSingle)
{
  TypeNode a = d_nm.mkSort("A");
  TypeNode inner = d_nm.mkArrayType(a, d_bool);
  TypeNode t = d_nm.mkFunctionType({a, inner}, a);
  TypeCache cache;
  TypeNode expected = d_nm.mkFunctionType(
      {d_int, d_nm.mkArrayType(d_int, d_bool)}, d_int);
  EXPECT_EQ(t.substitute(a, d_int, cache), expected);
  // Only the answer for the type itself enters the caller's cache.
  ASSERT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.at(t), expected);
  // The cache is asked first.
  cache[inner] = d_real;
  EXPECT_EQ(inner.substitute(a, d_int, cache), d_real);

  TypeCache fresh;
  EXPECT_EQ(a.substitute(a, d_int, fresh), d_int);
  EXPECT_EQ(d_bool.substitute(a, d_int, fresh), d_bool);
  EXPECT_EQ(d_nm.mkArrayType(d_bool, d_bool).substitute(a, d_int, fresh),
            d_nm.mkArrayType(d_bool, d_bool));
  EXPECT_TRUE(fresh.size() == 1u);
}

TEST_F(TypeAlgebraTest, SubstituteRange)
{
  TypeNode a = d_nm.mkSort("A");
  TypeNode b = d_nm.mkSort("B");
  TypeNode t = d_nm.mkFunctionType({a, b}, d_nm.mkArrayType(b, a));
  // a is listed twice: its first replacement wins. b and a are swapped.
  std::vector<TypeNode> types = {a, b, a};
  std::vector<TypeNode> repls = {b, a, d_int};
  TypeCache cache;
  TypeNode expected = d_nm.mkFunctionType({b, a}, d_nm.mkArrayType(a, b));
  EXPECT_EQ(t.substitute(types.begin(), types.end(), repls.begin(),
                         repls.end(), cache),
            expected);
  // Every answer is in the cache, components included.
  EXPECT_EQ(cache.at(t), expected);
  EXPECT_EQ(cache.at(a), b);
  EXPECT_EQ(cache.at(b), a);
  const std::vector<TypeNode>& ctypes = types;
  const std::vector<TypeNode>& crepls = repls;
  TypeCache cache2;
  EXPECT_EQ(d_nm.mkArrayType(d_int, a).substitute(ctypes.cbegin(),
                                                  ctypes.cend(),
                                                  crepls.cbegin(),
                                                  crepls.cend(),
                                                  cache2),
            d_nm.mkArrayType(d_int, b));
  EXPECT_EQ(cache2.at(d_int), d_int);
}

TEST_F(TypeAlgebraTest, SubstituteDeepType)
{
  TypeNode a = d_nm.mkSort("A");
  TypeNode deep = a;
  TypeNode expected = d_int;
  for (int i = 0; i < 200000; ++i)
  {
    deep = d_nm.mkSequenceType(deep);
    expected = d_nm.mkSequenceType(expected);
  }
  TypeCache cache;
  EXPECT_EQ(deep.substitute(a, d_int, cache), expected);
}

TEST_F(TypeAlgebraTest, FirstClass)
{
  std::vector<TypeNode> notFirstClass = {
      d_nm.mkConstructorType({d_int}, d_sort),
      d_nm.mkSelectorType(d_sort, d_int),
      d_nm.mkTesterType(d_sort),
      d_nm.mkDatatypeUpdateType(d_sort, d_int),
      d_abs,
      d_bvAbs,
      d_nm.sExprType()};
  for (const TypeNode& t : notFirstClass)
  {
    EXPECT_FALSE(t.isFirstClass()) << t;
  }
  std::vector<TypeNode> firstClass = {
      d_int,
      d_nm.regExpType(),
      d_nm.builtinOperatorType(),
      d_nm.mkFunctionType(d_int, d_int),
      d_nm.mkArrayType(d_abs, d_abs),
      d_sort};
  for (const TypeNode& t : firstClass)
  {
    EXPECT_TRUE(t.isFirstClass()) << t;
  }
}

TEST_F(TypeAlgebraTest, CardinalityLessThan)
{
  struct Case
  {
    TypeNode d_type;
    uint64_t d_n;
    bool d_less;
  };
  TypeNode ff7 = d_nm.mkFiniteFieldType(Integer(int32_t{7}));
  TypeNode fp = d_nm.mkFloatingPointType(2, 2);
  TypeNode bv63 = d_nm.mkBitVectorType(63);
  uint64_t two63 = uint64_t{1} << 63;
  std::vector<Case> cases = {
      {d_bool, 2, false},
      {d_bool, 3, true},
      {d_nm.roundingModeType(), 5, false},
      {d_nm.roundingModeType(), 6, true},
      {d_bv8, 256, false},
      {d_bv8, 257, true},
      // Exact even where a double cannot tell the numbers apart.
      {bv63, two63, false},
      {bv63, two63 + 1, true},
      {d_nm.mkBitVectorType(64), UINT64_MAX, false},
      {ff7, 7, false},
      {ff7, 8, true},
      // (2, 2) has 3 + 2^2 * 3 = 15 values.
      {fp, 15, false},
      {fp, 16, true},
      {d_int, UINT64_MAX, false},
      {d_sort, UINT64_MAX, false},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.d_type.isCardinalityLessThan(c.d_n), c.d_less)
        << c.d_type << " with " << c.d_n;
  }
}

TEST_F(TypeAlgebraTest, CardinalityClass)
{
  TypeNode ctor = d_nm.mkSortConstructor("C", 1);
  struct Case
  {
    TypeNode d_type;
    CardinalityClass d_class;
  };
  std::vector<Case> cases = {
      {d_bool, CardinalityClass::FINITE},
      {d_int, CardinalityClass::INFINITE},
      {d_sort, CardinalityClass::INTERPRETED_ONE},
      {ctor.instantiate({d_int}), CardinalityClass::INTERPRETED_ONE},
      {ctor, CardinalityClass::INFINITE},
      {d_nm.mkFunctionType(d_bool, d_bool), CardinalityClass::FINITE},
      {d_nm.mkFunctionType(d_int, d_bool), CardinalityClass::INFINITE},
      {d_nm.mkFunctionType(d_bool, d_int), CardinalityClass::INFINITE},
      {d_nm.mkFunctionType(d_sort, d_bool),
       CardinalityClass::INTERPRETED_FINITE},
      {d_nm.mkFunctionType(d_bool, d_sort), CardinalityClass::INTERPRETED_ONE},
      {d_nm.mkArrayType(d_sort, d_bool), CardinalityClass::INTERPRETED_FINITE},
      {d_nm.mkArrayType(d_int, d_bv8), CardinalityClass::INFINITE},
      {d_nm.mkTypeNode(kind::SET_TYPE, d_bool), CardinalityClass::FINITE},
      {d_nm.mkTypeNode(kind::SET_TYPE, d_sort),
       CardinalityClass::INTERPRETED_ONE},
      {d_nm.mkConstructorType({}, d_sort), CardinalityClass::ONE},
      {d_nm.mkConstructorType({d_bool, d_sort}, d_sort),
       CardinalityClass::INTERPRETED_FINITE},
      {d_nm.mkSequenceType(d_bool), CardinalityClass::INFINITE},
      {d_nm.mkBagType(d_bool), CardinalityClass::INFINITE},
      {d_nm.regExpType(), CardinalityClass::INFINITE},
      {d_nm.mkTesterType(d_sort), CardinalityClass::INFINITE},
      {d_abs, CardinalityClass::INFINITE},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.d_type.getCardinalityClass(), c.d_class) << c.d_type;
    // Stored on the type.
    EXPECT_EQ(c.d_type.getAttribute(TypeCardinalityClassAttr()),
              static_cast<uint64_t>(c.d_class));
  }
  // A second call answers the stored value without computing again.
  TypeNode f = d_nm.mkFunctionType(d_int, d_bool);
  f.setAttribute(TypeCardinalityClassAttr(),
                 static_cast<uint64_t>(CardinalityClass::ONE));
  EXPECT_EQ(f.getCardinalityClass(), CardinalityClass::ONE);
}

TEST_F(TypeAlgebraTest, CardinalityClassOfDeepType)
{
  TypeNode deep = d_bool;
  for (int i = 0; i < 200000; ++i)
  {
    deep = d_nm.mkArrayType(d_sort, deep);
  }
  EXPECT_EQ(deep.getCardinalityClass(), CardinalityClass::INTERPRETED_FINITE);
}

TEST_F(TypeAlgebraTest, ClosedEnumerable)
{
  struct Case
  {
    TypeNode d_type;
    bool d_closed;
  };
  std::vector<Case> cases = {
      {d_int, true},
      {d_bv8, true},
      {d_nm.mkSortConstructor("C", 1), true},
      {d_nm.mkBagType(d_sort), true},
      {d_nm.mkTypeNode(kind::SET_TYPE, d_sort), false},
      {d_nm.mkTypeNode(kind::SET_TYPE, d_int), true},
      {d_nm.mkSequenceType(d_int), true},
      {d_nm.mkSequenceType(d_nm.mkSequenceType(d_sort)), false},
      {d_nm.mkFunctionType(d_bool, d_bool), false},
      {d_nm.mkArrayType(d_bool, d_bool), false},
      {d_nm.regExpType(), false},
      {d_sort, false},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.d_type.isClosedEnumerable(), c.d_closed) << c.d_type;
    EXPECT_TRUE(c.d_type.getAttribute(IsClosedEnumerableComputedAttr()));
    EXPECT_EQ(c.d_type.getAttribute(IsClosedEnumerableAttr()), c.d_closed);
  }
  TypeNode deep = d_sort;
  for (int i = 0; i < 200000; ++i)
  {
    deep = d_nm.mkSequenceType(deep);
  }
  EXPECT_FALSE(deep.isClosedEnumerable());
}

}  // namespace
}  // namespace tovra::internal
