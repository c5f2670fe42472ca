// The type rules of the array kinds, the constant test of chains of writes
// and the type properties of array types.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "expr/array_store_all.h"
#include "expr/node_manager.h"
#include "expr/uninterpreted_sort_value.h"
#include "theory/arrays/theory_arrays_rewriter.h"

namespace tovra::internal {
namespace {

using theory::arrays::getMostFrequentValue;
using theory::arrays::getMostFrequentValueCount;
using theory::arrays::setMostFrequentValue;
using theory::arrays::setMostFrequentValueCount;

class ArrayTypeRulesTest : public ::testing::Test
{
 protected:
  std::string complaint(TNode n, bool check = true)
  {
    std::stringstream ss;
    EXPECT_TRUE(NodeManager::getType(n, check, &ss).isNull());
    return ss.str();
  }
  Node store(const Node& a, const Node& i, const Node& v)
  {
    return NodeManager::mkNode(kind::STORE, a, i, v);
  }
  Node select(const Node& a, const Node& i)
  {
    return NodeManager::mkNode(kind::SELECT, a, i);
  }
  Node storeAll(const TypeNode& t, const Node& v)
  {
    return d_nm.mkConst(ArrayStoreAll(t, v));
  }
  Node value(int32_t i) { return d_nm.mkConst(UninterpretedSortValue(d_u, i)); }
  Node eqRange(const Node& a, const Node& b, const Node& lo, const Node& hi)
  {
    return d_nm.mkNode(kind::EQ_RANGE, {a, b, lo, hi});
  }

  NodeManager d_nm;
  TypeNode d_bool = d_nm.booleanType();
  TypeNode d_int = d_nm.integerType();
  TypeNode d_real = d_nm.realType();
  TypeNode d_u = d_nm.mkSort("U");
  TypeNode d_ii = NodeManager::mkArrayType(d_int, d_int);
  TypeNode d_bb = NodeManager::mkArrayType(d_bool, d_bool);
  TypeNode d_uu = NodeManager::mkArrayType(d_u, d_u);
  Node d_true = d_nm.mkConst(true);
  Node d_false = d_nm.mkConst(false);
  Node d_a = d_nm.mkVar("a", d_ii);
  Node d_i = d_nm.mkVar("i", d_int);
  Node d_p = d_nm.mkVar("p", d_bool);
  Node d_x = d_nm.mkVar("x", d_u);
  /** Made in this order, so that their ids increase. */
  Node d_v0 = value(0);
  Node d_v1 = value(1);
  Node d_v2 = value(2);
  Node d_v7 = value(7);
  Node d_v8 = value(8);
  Node d_ua = d_nm.mkVar("ua", d_uu);
};

TEST_F(ArrayTypeRulesTest, SelectStoreAndConstantArrays)
{
  EXPECT_EQ(select(d_a, d_i).getType(true), d_int);
  EXPECT_EQ(store(d_a, d_i, d_i).getType(true), d_ii);
  EXPECT_EQ(storeAll(d_uu, d_v0).getType(true), d_uu);

  EXPECT_EQ(complaint(select(d_i, d_i)), "array select operating on non-array");
  EXPECT_EQ(complaint(select(d_a, d_p)),
            "array select not indexed with correct type for array");
  EXPECT_EQ(complaint(store(d_i, d_i, d_i)),
            "array store operating on non-array");
  // Unchecked, a select never complains, but a store still needs upper
  // bounds of its index and value types.
  EXPECT_EQ(select(d_a, d_p).getType(), d_int);
  EXPECT_EQ(complaint(store(d_a, d_p, d_i), false),
            "array store not indexed with correct type for array");
  EXPECT_EQ(complaint(store(d_a, d_i, d_p), false),
            "array store not assigned with correct type for array");
  // A fully abstract array reads as the fully abstract type.
  TypeNode abs = d_nm.mkAbstractType(kind::ABSTRACT_TYPE);
  Node aa = d_nm.mkVar("aa", abs);
  EXPECT_EQ(select(aa, d_i).getType(true), abs);
}

TEST_F(ArrayTypeRulesTest, ArrayLambdaAndEqRange)
{
  Node x = NodeManager::mkBoundVar("x", d_int);
  Node lam = d_nm.mkNode(kind::LAMBDA,
                         {d_nm.mkNode(kind::BOUND_VAR_LIST, {x}), d_p});
  Node al = d_nm.mkNode(kind::ARRAY_LAMBDA, {lam});
  EXPECT_EQ(al.getType(true), NodeManager::mkArrayType(d_int, d_bool));
  Node y = NodeManager::mkBoundVar("y", d_int);
  Node lam2 = d_nm.mkNode(kind::LAMBDA,
                          {d_nm.mkNode(kind::BOUND_VAR_LIST, {x, y}), d_p});
  EXPECT_EQ(complaint(d_nm.mkNode(kind::ARRAY_LAMBDA, {lam2}), false),
            "array lambda arg is not unary lambda");
  Node f = d_nm.mkVar("f", d_nm.mkFunctionType(d_int, d_bool));
  EXPECT_EQ(complaint(d_nm.mkNode(kind::ARRAY_LAMBDA, {f})),
            "array lambda arg is non-lambda");

  Node b = d_nm.mkVar("b", d_ii);
  EXPECT_EQ(eqRange(d_a, b, d_i, d_i).getType(true), d_bool);
  TypeNode bv8 = d_nm.mkBitVectorType(8);
  TypeNode bva = NodeManager::mkArrayType(bv8, d_int);
  Node c = d_nm.mkVar("c", bva);
  Node k8 = d_nm.mkVar("k8", bv8);
  EXPECT_EQ(eqRange(c, c, k8, k8).getType(true), d_bool);
  Node ab = d_nm.mkVar("ab", NodeManager::mkArrayType(d_bool, d_int));
  struct Case
  {
    Node d_term;
    const char* d_complaint;
  };
  for (const Case& cs :
       {Case{eqRange(d_i, b, d_i, d_i), "first operand of eqrange is not an array"},
        Case{eqRange(d_a, d_i, d_i, d_i),
             "second operand of eqrange is not an array"},
        Case{eqRange(d_a, c, d_i, d_i), "array types do not match"},
        Case{eqRange(d_a, b, d_p, d_i),
             "eqrange lower index type does not match array index type"},
        Case{eqRange(d_a, b, d_i, d_p),
             "eqrange upper index type does not match array index type"},
        Case{eqRange(ab, ab, d_p, d_p),
             "eqrange only supports bit-vectors, floating-points, integers, "
             "and reals as index type"}})
  {
    EXPECT_EQ(complaint(cs.d_term), cs.d_complaint) << cs.d_term;
    // Unchecked, the type is Boolean without a look at the children.
    EXPECT_EQ(cs.d_term.getType(), d_bool);
  }
}

TEST_F(ArrayTypeRulesTest, ConstantChainsOverInfiniteIndices)
{
  // An uninterpreted index sort counts as infinite here.
  Node base = storeAll(d_uu, d_v0);
  Node c1 = store(base, d_v1, d_v7);
  Node c2 = store(c1, d_v2, d_v7);
  EXPECT_TRUE(c1.isConst());
  EXPECT_TRUE(c2.isConst());
  // No attribute over an infinite index type.
  EXPECT_TRUE(getMostFrequentValue(c2).isNull());
  EXPECT_EQ(getMostFrequentValueCount(c2), 0u);
  struct Case
  {
    Node d_term;
    const char* d_why;
  };
  for (const Case& cs :
       {Case{store(base, d_v1, d_v0), "writes the default"},
        Case{store(c1, d_v1, d_v8), "index repeats"},
        Case{store(store(base, d_v2, d_v7), d_v1, d_v8),
             "indices decrease outwards"},
        Case{store(base, d_x, d_v1), "index not constant"},
        Case{store(d_ua, d_v1, d_v1), "array not constant"}})
  {
    EXPECT_FALSE(cs.d_term.isConst()) << cs.d_why;
  }
}

TEST_F(ArrayTypeRulesTest, ConstantChainsOverFiniteIndices)
{
  // Boolean index: one write of v over d is constant exactly when d comes
  // first in node order.
  Node first = d_false < d_true ? d_false : d_true;
  Node second = first == d_false ? d_true : d_false;
  Node s = store(storeAll(d_bb, first), d_false, second);
  EXPECT_TRUE(s.isConst());
  EXPECT_EQ(getMostFrequentValue(s), second);
  EXPECT_EQ(getMostFrequentValueCount(s), 1u);
  EXPECT_FALSE(store(storeAll(d_bb, second), d_false, first).isConst());
  // Both indices written with non-default values: never constant.
  TypeNode bu = NodeManager::mkArrayType(d_bool, d_u);
  Node both = store(
      store(storeAll(bu, d_v0), first, d_v1), second, d_v2);
  EXPECT_FALSE(both.isConst());
  // A long chain is decided without one nested call per write. Its
  // values are made in order, so that their ids increase with k.
  const int32_t n = 20000;
  TypeNode v = d_nm.mkSort("V");
  std::vector<Node> vals;
  for (int32_t k = 0; k <= n; ++k)
  {
    vals.push_back(d_nm.mkConst(UninterpretedSortValue(v, k)));
  }
  Node chain = storeAll(NodeManager::mkArrayType(v, v), vals[0]);
  for (int32_t k = 1; k <= n; ++k)
  {
    chain = store(chain, vals[k], vals[k]);
  }
  EXPECT_TRUE(chain.isConst());
}

TEST_F(ArrayTypeRulesTest, FrequencyAttributesAreReplaced)
{
  Node s = store(d_a, d_i, d_i);
  EXPECT_TRUE(getMostFrequentValue(s).isNull());
  EXPECT_EQ(getMostFrequentValueCount(s), 0u);
  setMostFrequentValue(s, d_i);
  setMostFrequentValueCount(s, 3);
  setMostFrequentValue(s, d_a);
  setMostFrequentValueCount(s, 5);
  EXPECT_EQ(getMostFrequentValue(s), d_a);
  EXPECT_EQ(getMostFrequentValueCount(s), 5u);
}

TEST_F(ArrayTypeRulesTest, TypeProperties)
{
  EXPECT_EQ(d_bb.getCardinality().getFiniteCardinality(), Integer(4));
  EXPECT_TRUE(d_ii.getCardinality().isInfinite());
  EXPECT_TRUE(d_bb.isWellFounded());
  EXPECT_EQ(NodeManager::mkGroundTerm(d_bb), storeAll(d_bb, d_false));
  Node gt = NodeManager::mkGroundTerm(d_uu);
  EXPECT_EQ(gt.getType(), d_uu);
}

}  // namespace
}  // namespace tovra::internal
