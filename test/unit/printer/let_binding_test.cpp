#include <gtest/gtest.h>

#include <vector>

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "printer/let_binding.h"
#include "util/rational.h"

namespace tovra::internal {
namespace {

class LetBindingTest : public ::testing::Test
{
 protected:
  NodeManager d_nm;
  TypeNode d_int = d_nm.integerType();
  TypeNode d_bool = d_nm.booleanType();
  Node d_x = d_nm.mkVar("x", d_int);
  Node d_y = d_nm.mkVar("y", d_int);
  Node d_f = d_nm.mkVar("f", d_nm.mkFunctionType(d_int, d_int));
  Node d_p = d_nm.mkVar("p", d_nm.mkFunctionType(d_int, d_bool));
  Node d_fx = app(d_f, d_x);
  Node d_fy = app(d_f, d_y);

  Node app(const Node& f, const Node& a)
  {
    return d_nm.mkNode(kind::APPLY_UF, {f, a});
  }
  std::vector<Node> letify(LetBinding& lbind, const Node& n)
  {
    std::vector<Node> letList;
    lbind.letify(n, letList);
    return letList;
  }
};

TEST_F(LetBindingTest, ThresholdZeroBindsNothing)
{
  LetBinding lbind("_let_", 0);
  Node n = d_nm.mkNode(kind::ADD, d_fx, d_fx);
  EXPECT_TRUE(letify(lbind, n).empty());
  EXPECT_EQ(lbind.getId(d_fx), 0u);
  EXPECT_EQ(lbind.convert(n), n);
  // The single-term form opened a scope all the same.
  lbind.popScope();
}

TEST_F(LetBindingTest, NullAndLeavesAreNeverBound)
{
  LetBinding lbind("_let_", 2);
  lbind.process(Node::null());
  Node one = d_nm.mkConstInt(Rational(1));
  Node n = d_nm.mkNode(kind::ADD, {d_x, d_x, one, one, d_x});
  EXPECT_TRUE(letify(lbind, n).empty());
  EXPECT_EQ(lbind.getId(d_x), 0u);
  EXPECT_EQ(lbind.getId(one), 0u);
  lbind.popScope();
}

TEST_F(LetBindingTest, BindsAtThreshold)
{
  // Twice as arguments of one parent counts twice.
  LetBinding lbind("_let_", 2);
  Node twice = d_nm.mkNode(kind::ADD, d_fx, d_fx);
  std::vector<Node> letList = letify(lbind, twice);
  ASSERT_EQ(letList, std::vector<Node>{d_fx});
  EXPECT_EQ(lbind.getId(d_fx), 1u);
  EXPECT_EQ(lbind.getId(twice), 0u);
  lbind.popScope();

  EXPECT_TRUE(letify(lbind, d_nm.mkNode(kind::ADD, d_fx, d_fy)).empty());
  lbind.popScope();
}

TEST_F(LetBindingTest, NumberedInCompletionOrder)
{
  // The last argument is walked first: B completes before A.
  Node a = app(d_p, d_fx);
  Node b = app(d_p, d_fy);
  LetBinding lbind("_let_", 2);
  std::vector<Node> letList = letify(lbind, d_nm.mkNode(kind::AND, {a, a, b, b}));
  EXPECT_EQ(letList, (std::vector<Node>{b, a}));
  EXPECT_EQ(lbind.getId(b), 1u);
  EXPECT_EQ(lbind.getId(a), 2u);
  // Subterms below a repeated term are counted once.
  EXPECT_EQ(lbind.getId(d_fx), 0u);
  EXPECT_EQ(lbind.getId(d_fy), 0u);
  lbind.popScope();
}

TEST_F(LetBindingTest, SubtermsComeBeforeTheirParents)
{
  Node g = d_nm.mkNode(kind::ADD, d_fx, d_fx);
  Node n = d_nm.mkNode(kind::MULT, g, g);
  LetBinding lbind("_let_", 2);
  EXPECT_EQ(letify(lbind, n), (std::vector<Node>{d_fx, g}));
  lbind.popScope();
}

TEST_F(LetBindingTest, ScopesForgetBindings)
{
  Node n = d_nm.mkNode(kind::ADD, d_fx, d_fx);
  LetBinding lbind("_let_", 2);
  EXPECT_EQ(letify(lbind, n).size(), 1u);
  lbind.popScope();
  EXPECT_EQ(lbind.getId(d_fx), 0u);
  EXPECT_EQ(letify(lbind, n), std::vector<Node>{d_fx});
  EXPECT_EQ(lbind.getId(d_fx), 1u);
  lbind.popScope();
}

TEST_F(LetBindingTest, RootsAddUp)
{
  LetBinding lbind("_let_", 2);
  lbind.process(d_fx);
  std::vector<Node> letList;
  lbind.letify(letList);
  EXPECT_TRUE(letList.empty());
  lbind.process(d_fx);
  lbind.letify(letList);
  EXPECT_EQ(letList, std::vector<Node>{d_fx});
  // A later letify appends only new bindings, with the next identifier.
  lbind.process(d_fy);
  lbind.process(d_fy);
  lbind.letify(letList);
  EXPECT_EQ(letList, (std::vector<Node>{d_fx, d_fy}));
  EXPECT_EQ(lbind.getId(d_fy), 2u);
}

TEST_F(LetBindingTest, Binders)
{
  Node v = NodeManager::mkBoundVar("v", d_int);
  Node bvl = d_nm.mkNode(kind::BOUND_VAR_LIST, {v});
  Node fv = app(d_f, v);
  Node g = d_nm.mkVar("g", d_nm.mkFunctionType({d_int, d_int}, d_int));
  Node body = d_nm.mkNode(kind::APPLY_UF, {g, fv, fv});
  Node lambda = d_nm.mkNode(kind::LAMBDA, bvl, body);
  Node n = d_nm.mkNode(kind::SEXPR, {lambda, lambda, d_fx});

  LetBinding skip("_let_", 2);
  // Nothing beneath the binder is counted.
  EXPECT_TRUE(letify(skip, n).empty());
  skip.popScope();

  LetBinding traverse("_let_", 2, true);
  EXPECT_EQ(letify(traverse, n), (std::vector<Node>{fv, lambda}));
  EXPECT_EQ(traverse.getId(bvl), 0u);
  // Conversion never enters a binder, even when its subterms are bound.
  Node converted = traverse.convert(n);
  EXPECT_EQ(converted[0].getKind(), kind::BOUND_VARIABLE);
  EXPECT_EQ(converted[0].getName(), "_let_2");
  EXPECT_EQ(traverse.convert(lambda, false), lambda);
  traverse.popScope();
}

TEST_F(LetBindingTest, Skolems)
{
  SkolemManager* sm = d_nm.getSkolemManager();
  Node k = sm->mkPurifySkolem(d_fx);
  Node n = d_nm.mkNode(kind::ADD, {k, k, d_fx});
  LetBinding plain("_let_", 2);
  EXPECT_TRUE(letify(plain, n).empty());
  plain.popScope();

  // The index term of a traversed skolem counts as its argument.
  LetBinding skolems("_let_", 2, false, true);
  EXPECT_EQ(letify(skolems, n), (std::vector<Node>{d_fx, k}));
  skolems.popScope();
}

TEST_F(LetBindingTest, Convert)
{
  Node g = d_nm.mkNode(kind::ADD, d_fx, d_fx);
  LetBinding lbind("_let_", 2);
  letify(lbind, g);
  Node top = lbind.convert(g, true);
  EXPECT_EQ(top.getKind(), kind::ADD);
  EXPECT_EQ(top[0], top[1]);
  EXPECT_EQ(top[0].getKind(), kind::BOUND_VARIABLE);
  EXPECT_EQ(top[0].getName(), "_let_1");
  EXPECT_EQ(top[0].getType(), d_int);
  // The defining term of a binding keeps its top.
  Node fx = lbind.convert(d_fx, false);
  EXPECT_EQ(fx, d_fx);
  Node var = lbind.convert(d_fx, true);
  EXPECT_EQ(var.getKind(), kind::BOUND_VARIABLE);
  EXPECT_EQ(var.getName(), "_let_1");
  // Each call makes its own variable.
  EXPECT_NE(var, top[0]);
  lbind.popScope();
}

TEST_F(LetBindingTest, DeepTerm)
{
  Node n = d_fx;
  for (int i = 0; i < 1000000; ++i)
  {
    n = app(d_f, n);
  }
  Node shared = d_nm.mkNode(kind::ADD, n, n);
  LetBinding lbind("_let_", 2);
  std::vector<Node> letList = letify(lbind, shared);
  EXPECT_EQ(letList, std::vector<Node>{n});
  Node converted = lbind.convert(shared);
  EXPECT_EQ(converted[0].getName(), "_let_1");
  EXPECT_EQ(lbind.convert(n, false), n);
  lbind.popScope();
}

}  // namespace
}  // namespace tovra::internal
