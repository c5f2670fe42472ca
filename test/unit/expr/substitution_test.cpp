#include <gtest/gtest.h>

#include <unordered_map>

#include "expr/node_manager.h"

namespace tovra::internal {
namespace {

class SubstitutionTest : public ::testing::Test
{
 protected:
  NodeManager d_nm;
  TypeNode d_int = d_nm.integerType();
  TypeNode d_fun = d_nm.mkFunctionType({d_int, d_int}, d_int);
  Node d_f = d_nm.mkVar("f", d_fun);
  Node d_g = d_nm.mkVar("g", d_fun);
  Node d_x = d_nm.mkVar("x", d_int);
  Node d_y = d_nm.mkVar("y", d_int);
  Node d_z = d_nm.mkVar("z", d_int);
  Node d_fxy = d_nm.mkNode(kind::APPLY_UF, {d_f, d_x, d_y});
};

TEST_F(SubstitutionTest, OnePair)
{
  Node::SubstitutionCache cache;
  EXPECT_EQ(d_fxy.substitute(d_x, d_x, cache), d_fxy);
  EXPECT_TRUE(cache.empty());
  EXPECT_EQ(d_x.substitute(d_x, d_z), d_z);
  EXPECT_EQ(d_fxy.substitute(d_z, d_x), d_fxy);
  EXPECT_EQ(d_fxy.substitute(d_x, d_z),
            d_nm.mkNode(kind::APPLY_UF, {d_f, d_z, d_y}));
  EXPECT_EQ(d_fxy.substitute(d_f, d_g),
            d_nm.mkNode(kind::APPLY_UF, {d_g, d_x, d_y}));
  // Shared subterms are rebuilt once; only compound subterms are cached.
  Node shared = d_nm.mkNode(kind::APPLY_UF, {d_f, d_fxy, d_fxy});
  Node expected = d_nm.mkNode(kind::APPLY_UF, {d_f, d_z, d_y});
  EXPECT_EQ(shared.substitute(d_x, d_z, cache),
            d_nm.mkNode(kind::APPLY_UF, {d_f, expected, expected}));
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(shared.substitute(d_x, d_z, cache).getKind(), kind::APPLY_UF);
}

TEST_F(SubstitutionTest, Simultaneous)
{
  std::vector<Node> from{d_x, d_y};
  std::vector<Node> to{d_y, d_x};
  EXPECT_EQ(d_fxy.substitute(from.begin(), from.end(), to.begin(), to.end()),
            d_nm.mkNode(kind::APPLY_UF, {d_f, d_y, d_x}));
  std::vector<Node> twice{d_x, d_x};
  std::vector<Node> reps{d_z, d_y};
  EXPECT_EQ(d_fxy.substitute(twice.begin(), twice.end(), reps.begin(), reps.end()),
            d_nm.mkNode(kind::APPLY_UF, {d_f, d_z, d_y}));
  std::unordered_map<Node, Node> pairs{{d_x, d_y}, {d_y, d_x}};
  Node::SubstitutionCache cache;
  EXPECT_EQ(d_fxy.substitute(pairs.begin(), pairs.end(), cache),
            d_nm.mkNode(kind::APPLY_UF, {d_f, d_y, d_x}));
  // Range forms record every visited subterm, leaves too.
  EXPECT_EQ(cache[d_f], TNode(d_f));
  EXPECT_EQ(cache[d_x], TNode(d_y));
}

TEST_F(SubstitutionTest, BindersAreChildrenLikeAnyOther)
{
  Node bx = NodeManager::mkBoundVar("bx", d_int);
  Node body = d_nm.mkNode(kind::EQUAL, bx, d_x);
  Node lambda =
      d_nm.mkNode(kind::LAMBDA, d_nm.mkNode(kind::BOUND_VAR_LIST, bx), body);
  Node t = d_nm.mkNode(kind::APPLY_UF, {d_f, d_x, d_x});
  Node result = lambda.substitute(bx, t);
  EXPECT_EQ(result[0][0], t);
  EXPECT_EQ(result[1][0], t);
}

}  // namespace
}  // namespace tovra::internal
