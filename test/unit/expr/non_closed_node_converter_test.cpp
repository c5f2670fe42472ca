#include "expr/non_closed_node_converter.h"

#include <gtest/gtest.h>

#include "expr/array_store_all.h"
#include "expr/node_manager.h"
#include "expr/uninterpreted_sort_value.h"
#include "options/options.h"
#include "smt/env.h"
#include "util/integer.h"
#include "util/rational.h"
#include "util/string.h"

namespace tovra::internal {
namespace {

class NonClosedNodeConverterTest : public ::testing::Test
{
 protected:
  NodeManager d_nm;
  Env d_env{&d_nm, nullptr};
  TypeNode d_int = d_nm.integerType();
  TypeNode d_u = d_nm.mkSort("U");
  Node d_u0 = d_nm.mkConst(UninterpretedSortValue(d_u, Integer(0)));
  Node d_u1 = d_nm.mkConst(UninterpretedSortValue(d_u, Integer(1)));
  Node d_p = d_nm.mkVar("P", d_nm.mkFunctionType(d_int, d_nm.booleanType()));
};

TEST_F(NonClosedNodeConverterTest, ClosedTerms)
{
  Node one = d_nm.mkConstInt(Rational(1));
  Node x = d_nm.mkVar("x", d_int);
  for (const Node& n : {one,
                        d_nm.mkConst(String("abc")),
                        d_nm.mkNode(kind::APPLY_UF, {d_p, x})})
  {
    EXPECT_TRUE(NonClosedNodeConverter::isClosed(d_env, n)) << n;
  }
}

TEST_F(NonClosedNodeConverterTest, ValuesWithoutClosedForm)
{
  Node eq = d_nm.mkNode(kind::EQUAL, d_u0, d_u1);
  EXPECT_FALSE(NonClosedNodeConverter::isClosed(d_env, d_u0));
  EXPECT_FALSE(NonClosedNodeConverter::isClosed(d_env, eq));
  Node x = d_nm.mkBoundVar("x", d_int);
  Node witness = d_nm.mkNode(
      kind::WITNESS,
      {d_nm.mkNode(kind::BOUND_VAR_LIST, x), d_nm.mkNode(kind::APPLY_UF, {d_p, x})});
  EXPECT_FALSE(NonClosedNodeConverter::isClosed(d_env, witness));
}

TEST_F(NonClosedNodeConverterTest, PurifiesEachSubtermOnce)
{
  NonClosedNodeConverter conv(d_env);
  Node twice = d_nm.mkNode(kind::EQUAL, d_u0, d_u0);
  Node converted = conv.convert(twice);
  ASSERT_EQ(conv.getSkolems().size(), 1u);
  Node sk = conv.getSkolems()[0];
  EXPECT_EQ(sk, SkolemManager::mkPurifySkolem(d_u0));
  EXPECT_EQ(converted, d_nm.mkNode(kind::EQUAL, sk, sk));
  conv.convert(d_nm.mkNode(kind::EQUAL, d_u0, d_u1));
  EXPECT_EQ(conv.getSkolems().size(), 2u);
}

TEST_F(NonClosedNodeConverterTest, ConstantArraysFollowTheOption)
{
  std::unordered_set<Kind> kinds;
  NonClosedNodeConverter::getNonClosedKinds(d_env, kinds);
  EXPECT_EQ(kinds,
            (std::unordered_set<Kind>{kind::STORE_ALL,
                                      kind::CODATATYPE_BOUND_VARIABLE,
                                      kind::UNINTERPRETED_SORT_VALUE,
                                      kind::WITNESS,
                                      kind::REAL_ALGEBRAIC_NUMBER}));
  Options opts;
  opts.write_arrays().arraysExp = true;
  Env expEnv(&d_nm, &opts);
  kinds.clear();
  NonClosedNodeConverter::getNonClosedKinds(expEnv, kinds);
  EXPECT_EQ(kinds.count(kind::STORE_ALL), 0u);
  // With the option on, a constant array is closed when its value is.
  Node zero = d_nm.mkConstInt(Rational(0));
  Node arr = d_nm.mkConst(
      ArrayStoreAll(NodeManager::mkArrayType(d_int, d_int), zero));
  EXPECT_TRUE(NonClosedNodeConverter::isClosed(expEnv, arr));
}

}  // namespace
}  // namespace tovra::internal
