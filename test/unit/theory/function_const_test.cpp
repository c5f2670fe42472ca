#include <gtest/gtest.h>

#include <set>

#include "expr/array_store_all.h"
#include "expr/function_array_const.h"
#include "theory/type_enumerator.h"
#include "theory/uf/function_const.h"
#include "theory/uf/function_enumerator.h"
#include "uf_test_fixture.h"

namespace tovra::internal::test {
namespace {

using theory::uf::FunctionConst;

class FunctionConstTest : public UfTermsTest
{
 protected:
  Node storeAll(const TypeNode& at, const Node& v)
  {
    return d_nm.mkConst(ArrayStoreAll(at, v));
  }
  Node store(const Node& a, const Node& i, const Node& v)
  {
    return NodeManager::mkNode(kind::STORE, a, i, v);
  }
  Node table(const TypeNode& ft, const Node& a)
  {
    return d_nm.mkConst(FunctionArrayConst(ft, a));
  }

  TypeNode d_au = NodeManager::mkArrayType(d_u, d_u);
  Node d_v0 = value(d_u, 0);
  Node d_v1 = value(d_u, 1);
  Node d_v2 = value(d_u, 2);
  Node d_v5 = value(d_u, 5);
  Node d_v7 = value(d_u, 7);
};

TEST_F(FunctionConstTest, TablesReadAsLambdas)
{
  // f: U -> U, 5 at 1, 0 elsewhere.
  Node fac = table(d_uu, store(storeAll(d_au, d_v0), d_v1, d_v5));
  Node lam = FunctionConst::toLambda(fac);
  ASSERT_EQ(lam.getKind(), kind::LAMBDA);
  ASSERT_EQ(lam[0].getNumChildren(), 1u);
  Node x = lam[0][0];
  EXPECT_EQ(lam[1], x.eqNode(d_v1).iteNode(d_v5, d_v0));
  // The same variables every time, also through the cache.
  EXPECT_EQ(FunctionConst::toLambda(fac), lam);
  EXPECT_EQ(FunctionConst::toArrayConst(fac),
            store(storeAll(d_au, d_v0), d_v1, d_v5));

  // g: (U, U) -> U; the inner table (0 with 7 at 2) stored at 1.
  TypeNode aau = NodeManager::mkArrayType(d_u, d_au);
  EXPECT_EQ(FunctionConst::getArrayTypeForFunctionType(d_uuu), aau);
  Node inner = store(storeAll(d_au, d_v0), d_v2, d_v7);
  Node gac =
      table(d_uuu, store(storeAll(aau, storeAll(d_au, d_v0)), d_v1, inner));
  Node glam = FunctionConst::toLambda(gac);
  ASSERT_EQ(glam[0].getNumChildren(), 2u);
  Node x1 = glam[0][0];
  Node x2 = glam[0][1];
  EXPECT_EQ(glam[1],
            x1.eqNode(d_v1).iteNode(x2.eqNode(d_v2).iteNode(d_v7, d_v0), d_v0));
  EXPECT_EQ(FunctionConst::getFunctionTypeForArrayType(aau, glam[0]), d_uuu);

  // A level that is not a store chain over a constant array has no lambda,
  // and that is cached too.
  Node opaque = table(d_uu, var("arr", d_au));
  EXPECT_TRUE(FunctionConst::toLambda(opaque).isNull());
  EXPECT_TRUE(FunctionConst::toLambda(opaque).isNull());
  EXPECT_TRUE(FunctionConst::toLambda(d_f).isNull());
  EXPECT_TRUE(FunctionConst::toArrayConst(d_f).isNull());
}

TEST_F(FunctionConstTest, LongStoreChains)
{
  // The chain is walked without nesting a call per store.
  const int32_t n = 100000;
  Node a = storeAll(d_au, d_v0);
  for (int32_t i = 1; i <= n; ++i)
  {
    a = store(a, value(d_u, i), value(d_u, i + n));
  }
  Node lam = FunctionConst::toLambda(table(d_uu, a));
  ASSERT_FALSE(lam.isNull());
  Node x = lam[0][0];
  EXPECT_EQ(lam[1][0], x.eqNode(value(d_u, n)));
  EXPECT_EQ(lam[1][1], value(d_u, 2 * n));
}

TEST_F(FunctionConstTest, LambdasToTables)
{
  // Constant bodies need no store and give the constant array.
  EXPECT_EQ(FunctionConst::toArrayConst(lambda({d_x}, d_v1)),
            storeAll(d_au, d_v1));
  TypeNode aau = NodeManager::mkArrayType(d_u, d_au);
  EXPECT_EQ(FunctionConst::toArrayConst(lambda({d_x, d_y}, d_v7)),
            storeAll(aau, storeAll(d_au, d_v7)));
  struct Case
  {
    Node lambda;
    const char* why;
  };
  std::vector<Case> none = {
      {lambda({d_x}, apply(d_f, {d_x})), "non-constant body"},
      {lambda({d_x}, d_x.eqNode(d_a).iteNode(d_v1, d_v0)),
       "compares with a non-constant"},
      {lambda({d_x}, d_x.eqNode(d_v1).iteNode(apply(d_f, {d_x}), d_v0)),
       "non-constant value"},
      {lambda({d_x}, d_x), "a variable that is not Boolean"},
  };
  for (const Case& c : none)
  {
    EXPECT_TRUE(FunctionConst::toArrayConst(c.lambda).isNull()) << c.why;
  }
  // Or(not (x = 1), x = 2): the inverted remainder is not a constant.
  Node orNot = lambda({d_x},
                      NodeManager::mkNode(kind::OR,
                                          d_x.eqNode(d_v1).notNode(),
                                          d_x.eqNode(d_v2)));
  EXPECT_TRUE(FunctionConst::toArrayConst(orNot).isNull());
  EXPECT_TRUE(FunctionConst::toArrayConst(d_f).isNull());
}

TEST_F(FunctionConstTest, EntriesGiveConstantArraysInNormalForm)
{
  // The first test that holds decides; the entries come out ordered by
  // index, and an entry of the default value is no entry.
  Node lam = lambda(
      {d_x},
      d_x.eqNode(d_v2).iteNode(
          d_v7,
          d_x.eqNode(d_v1).iteNode(
              d_v5, d_x.eqNode(d_v2).iteNode(d_v1, d_x.eqNode(d_v5).iteNode(
                                                       d_v0, d_v0)))));
  Node table = FunctionConst::toArrayConst(lam);
  EXPECT_EQ(table, store(store(storeAll(d_au, d_v0), d_v1, d_v5), d_v2, d_v7));
  EXPECT_TRUE(table.isConst());
  // Over a Boolean index the default is the value held most often.
  TypeNode bb = d_nm.mkFunctionType(d_bool, d_bool);
  Node b = bvar("b", d_bool);
  Node neg = lambda({b}, b.notNode());
  Node negTable = FunctionConst::toArrayConst(neg);
  ASSERT_FALSE(negTable.isNull());
  EXPECT_TRUE(negTable.isConst());
  EXPECT_EQ(negTable.getType(), FunctionConst::getArrayTypeForFunctionType(bb));
  EXPECT_EQ(negTable.getKind(), kind::STORE);
}

TEST_F(FunctionConstTest, EnumeratorGoesThroughArrayValues)
{
  // Bool -> Bool has four values: the tables of the four functions.
  TypeNode bb = d_nm.mkFunctionType(d_bool, d_bool);
  theory::uf::FunctionEnumerator fe(bb);
  std::set<Node> values;
  for (; !fe.isFinished(); ++fe)
  {
    Node v = *fe;
    EXPECT_EQ(v.getKind(), kind::FUNCTION_ARRAY_CONST);
    EXPECT_TRUE(v.getConst<FunctionArrayConst>().getArrayValue().isConst());
    values.insert(v);
  }
  EXPECT_EQ(values.size(), 4u);
}

}  // namespace
}  // namespace tovra::internal::test
