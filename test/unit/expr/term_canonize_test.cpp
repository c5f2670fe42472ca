// Canonical forms up to renaming of bound variables, numbered variables
// per type and the sizes of types.
#include "expr/term_canonize.h"

#include <gtest/gtest.h>

#include "expr/free_var_cache.h"
#include "expr/node_manager.h"
#include "expr/sort_type_size.h"
#include "util/rational.h"

namespace tovra::internal {
namespace {

using namespace expr;

class TermCanonizeTest : public ::testing::Test
{
 protected:
  Node add(Node a, Node b) { return d_nm.mkNode(kind::ADD, {a, b}); }

  NodeManager d_nm;
  TypeNode d_int = d_nm.integerType();
  TypeNode d_bool = d_nm.booleanType();
  Node d_x = d_nm.mkBoundVar("x", d_int);
  Node d_y = d_nm.mkBoundVar("y", d_int);
};

TEST_F(TermCanonizeTest, VariablesAreNumberedInOrderOfOccurrence)
{
  TermCanonize tc;
  Node i0 = tc.getCanonicalFreeVar(d_int, 0);
  Node i1 = tc.getCanonicalFreeVar(d_int, 1);
  EXPECT_EQ(i0.getName(), "I0");
  EXPECT_EQ(i1.getName(), "I1");
  // Without ordering y comes first; with ordering (+ y x) is (+ x y).
  EXPECT_EQ(tc.getCanonicalTerm(add(d_y, d_x)), add(i0, i1));
  EXPECT_EQ(tc.getCanonicalTerm(add(d_y, d_x), true), add(i0, i1));
  EXPECT_EQ(tc.getCanonicalTerm(add(d_x, d_y), true),
            tc.getCanonicalTerm(add(d_y, d_x), true));
  // Renaming bound variables gives one canonical node.
  Node z = d_nm.mkBoundVar("z", d_int);
  EXPECT_EQ(tc.getCanonicalTerm(add(z, d_x)), tc.getCanonicalTerm(add(d_y, z)));
  EXPECT_EQ(tc.getIndexForFreeVariable(i1), 1u);
  EXPECT_EQ(tc.getIndexForFreeVariable(d_x), 0u);
}

TEST_F(TermCanonizeTest, TypeClassesKeepVariablesApart)
{
  struct ClassOfY : public TypeClassCallback
  {
    explicit ClassOfY(Node y) : d_y(y) {}
    uint32_t getTypeClass(TNode v) override { return v == d_y ? 1 : 0; }
    Node d_y;
  } cb(d_y);
  TermCanonize tc(&cb);
  Node c = tc.getCanonicalTerm(add(d_y, d_x));
  EXPECT_EQ(c[0], tc.getCanonicalFreeVar(d_int, 0, 1));
  EXPECT_EQ(c[1], tc.getCanonicalFreeVar(d_int, 0, 0));
  EXPECT_NE(c[0], c[1]);
  EXPECT_EQ(c[0].getName(), c[1].getName());
}

TEST_F(TermCanonizeTest, TermOrderAndVariableCreation)
{
  TermCanonize tc;
  Node one = d_nm.mkConstInt(Rational(1));
  Node two = d_nm.mkConstInt(Rational(2));
  EXPECT_TRUE(tc.getTermOrder(d_x, one));
  EXPECT_FALSE(tc.getTermOrder(one, d_x));
  EXPECT_FALSE(tc.getTermOrder(one, one));
  // Unrelated leaves by when they were first numbered.
  EXPECT_TRUE(tc.getTermOrder(two, one));
  EXPECT_FALSE(tc.getTermOrder(one, two));
  Node f = d_nm.mkVar("f", d_nm.mkFunctionType({d_int, d_int}, d_int));
  EXPECT_EQ(tc.getIdForOperator(f), 2u);
  EXPECT_EQ(tc.getIdForType(d_int), 0u);
  EXPECT_EQ(tc.getIdForType(d_bool), 1u);
  // Index 2 on an empty list makes three variables named with the 2.
  Node b2 = tc.getCanonicalFreeVar(d_bool, 2);
  EXPECT_EQ(b2.getName(), "B2");
  EXPECT_EQ(tc.getCanonicalFreeVar(d_bool, 0).getName(), "B2");
  EXPECT_EQ(tc.getCanonicalFreeVar(d_nm.mkFunctionType({d_int}, d_int), 0)
                .getName(),
            "f0");
}

TEST_F(TermCanonizeTest, DeepTermsNeedNoRecursion)
{
  TermCanonize tc;
  Node t = d_x;
  for (size_t i = 0; i < 1000000; ++i)
  {
    t = add(t, d_y);
  }
  Node c = tc.getCanonicalTerm(t, true);
  EXPECT_EQ(c.getKind(), kind::ADD);
  EXPECT_FALSE(tc.getTermOrder(c, c));
}

TEST_F(TermCanonizeTest, FreeVariablesPerType)
{
  FreeVarCache fvc;
  TypeNode u = d_nm.mkSort("U");
  EXPECT_EQ(fvc.getFreeVar(u, 0), fvc.getFreeVar(u, 0));
  EXPECT_NE(fvc.getFreeVar(u, 0), fvc.getFreeVar(d_int, 0));
  std::map<TypeNode, size_t> counts;
  EXPECT_EQ(fvc.getFreeVarInc(u, counts), fvc.getFreeVar(u, 0));
  EXPECT_EQ(counts[u], 1u);
  EXPECT_EQ(fvc.getFreeVarInc(u, counts), fvc.getFreeVar(u, 1));
  Node v3 = fvc.getFreeVar(d_int, 3);
  EXPECT_EQ(fvc.getFreeVarId(v3), 3u);
  EXPECT_EQ(fvc.getFreeVarId(d_x), 0u);
  EXPECT_FALSE(fvc.isFreeVar(d_x));
  EXPECT_TRUE(fvc.hasFreeVar(v3));
  EXPECT_TRUE(fvc.hasFreeVar(add(d_x, v3)));
  EXPECT_FALSE(fvc.hasFreeVar(add(d_x, d_y)));
}

TEST_F(TermCanonizeTest, TypeSizes)
{
  SortTypeSize sts;
  EXPECT_EQ(sts.getTypeSize(d_bool), 1u);
  EXPECT_EQ(sts.getTypeSize(d_nm.mkFunctionType({d_int, d_int}, d_bool)), 4u);
  EXPECT_EQ(sts.getTypeSize(d_nm.mkArrayType(d_int, d_int)), 3u);
  Node arr = d_nm.mkVar("arr", d_nm.mkArrayType(d_int, d_int));
  EXPECT_TRUE(sts(d_x, arr));
  EXPECT_FALSE(sts(arr, d_x));
  EXPECT_EQ(sts(d_x, d_y), d_x.getId() < d_y.getId());
}

}  // namespace
}  // namespace tovra::internal
