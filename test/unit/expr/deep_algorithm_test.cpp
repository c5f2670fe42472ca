// Term algorithms on terms far deeper than the native stack: every walk,
// conversion and trie operation must use explicit stacks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "expr/algorithm/flatten.h"
#include "expr/node_algorithm.h"
#include "expr/node_converter.h"
#include "expr/node_manager.h"
#include "expr/node_traversal.h"
#include "expr/node_trie.h"
#include "expr/node_trie_algorithm.h"
#include "expr/node_visitor.h"
#include "expr/subs.h"
#include "expr/variadic_trie.h"

namespace tovra::internal {
namespace {

using namespace expr;

constexpr uint32_t s_depth = 1000000;

class DeepAlgorithmTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    d_nm = std::make_unique<NodeManager>();
    TypeNode i = d_nm->integerType();
    d_p = d_nm->mkVar("P", d_nm->mkFunctionType(i, d_nm->booleanType()));
    d_y = d_nm->mkBoundVar("y", i);
    d_z = d_nm->mkBoundVar("z", i);
    d_leaf = d_nm->mkNode(kind::APPLY_UF, {d_p, d_y});
    d_deep = d_leaf;
    for (uint32_t k = 0; k < s_depth; ++k)
    {
      d_deep = d_nm->mkNode(kind::NOT, d_deep);
    }
  }
  void TearDown() override
  {
    d_deep = d_leaf = d_p = d_y = d_z = Node::null();
    d_nm.reset();
  }

  std::unique_ptr<NodeManager> d_nm;
  Node d_p;
  Node d_y;
  Node d_z;
  Node d_leaf;
  Node d_deep;
};

TEST_F(DeepAlgorithmTest, Queries)
{
  EXPECT_TRUE(hasSubterm(d_deep, d_y));
  EXPECT_TRUE(hasSubterm(d_deep, std::vector<Node>{d_z, d_leaf}));
  EXPECT_FALSE(hasSubtermMulti(d_deep, d_y));
  EXPECT_TRUE(hasSubtermKind(kind::APPLY_UF, d_deep));
  NodeSet apps;
  getSubtermsKind(kind::APPLY_UF, d_deep, apps);
  EXPECT_EQ(apps, NodeSet{d_leaf});
  NodeSet nots;
  getKindSubterms(d_deep, kind::NOT, false, nots);
  EXPECT_EQ(nots.size(), s_depth);
  EXPECT_TRUE(hasBoundVar(d_deep));
  EXPECT_FALSE(hasClosure(d_deep));
  EXPECT_FALSE(hasAbstractSubterm(d_deep));
  EXPECT_TRUE(hasFreeVar(d_deep));
  NodeSet fvs;
  EXPECT_TRUE(getFreeVariables(d_deep, fvs));
  EXPECT_EQ(fvs, NodeSet{d_y});
  NodeSet vars;
  EXPECT_TRUE(getVariables(d_deep, vars));
  EXPECT_EQ(vars, (NodeSet{d_p, d_y}));
  NodeSet syms;
  getSymbols(d_deep, syms);
  EXPECT_EQ(syms, NodeSet{d_p});
  EXPECT_TRUE(isBooleanConnective(d_deep));
}

TEST_F(DeepAlgorithmTest, NestedBinders)
{
  // Every level binds y again: each body is its own scope.
  Node bvl = d_nm->mkNode(kind::BOUND_VAR_LIST, d_y);
  Node q = d_leaf;
  for (uint32_t k = 0; k < s_depth; ++k)
  {
    q = d_nm->mkNode(kind::FORALL, bvl, q);
  }
  EXPECT_FALSE(hasFreeVar(q));
  bool wasShadow = false;
  EXPECT_TRUE(hasFreeOrShadowedVar(q, wasShadow));
  EXPECT_TRUE(wasShadow);
  NodeSet fvs;
  EXPECT_FALSE(getFreeVariables(q, fvs));
  EXPECT_TRUE(hasBoundVar(q, NodeSet{d_y}));
}

/** Replaces y by z. */
class Renamer : public NodeConverter
{
 public:
  Renamer(NodeManager* nm, Node from, Node to)
      : NodeConverter(nm), d_from(from), d_to(to)
  {
  }
  Node postConvert(Node n) override { return n == d_from ? d_to : n; }

 private:
  Node d_from;
  Node d_to;
};

TEST_F(DeepAlgorithmTest, ConversionAndSubstitution)
{
  Node expected;
  {
    Renamer r(d_nm.get(), d_y, d_z);
    expected = r.convert(d_deep);
  }
  EXPECT_EQ(expected.getKind(), kind::NOT);
  EXPECT_TRUE(hasSubterm(expected, d_z));
  EXPECT_FALSE(hasSubterm(expected, d_y));
  Subs s;
  s.add(d_y, d_z);
  EXPECT_EQ(s.apply(d_deep), expected);
  EXPECT_EQ(s.rapply(expected), d_deep);
}

TEST_F(DeepAlgorithmTest, Traversals)
{
  uint32_t count = 0;
  TNode last;
  for (TNode n : NodeDfsIterable(d_deep, VisitOrder::POST_ORDER))
  {
    if (count == 0)
    {
      EXPECT_EQ(n, d_y);
    }
    last = n;
    ++count;
  }
  EXPECT_EQ(count, s_depth + 2);
  EXPECT_EQ(last, d_deep);

  struct Counter
  {
    void start(TNode) {}
    bool alreadyVisited(TNode n, TNode) { return d_seen.count(n) > 0; }
    void visit(TNode n, TNode) { d_seen.insert(n); }
    size_t done(TNode) { return d_seen.size(); }
    std::unordered_set<TNode> d_seen;
  } counter;
  EXPECT_EQ(NodeVisitor<Counter>::run(counter, d_deep), s_depth + 2);
}

TEST_F(DeepAlgorithmTest, Flatten)
{
  TypeNode b = d_nm->booleanType();
  Node u = d_nm->mkVar("u", b);
  Node v = d_nm->mkVar("v", b);
  Node chain = v;
  for (uint32_t k = 0; k < s_depth; ++k)
  {
    chain = d_nm->mkNode(kind::AND, u, chain);
  }
  std::vector<TNode> out;
  algorithm::flatten(chain, out);
  ASSERT_EQ(out.size(), s_depth + 1);
  EXPECT_EQ(out.front(), u);
  EXPECT_EQ(out.back(), v);
}

/** Accepts every pair; counts the reported pairs. */
class PairCounter : public NodeTriePathPairProcessCallback
{
 public:
  bool considerPath(TNode, TNode) override { return true; }
  void processData(TNode, TNode) override { ++d_count; }
  size_t d_count = 0;
};

TEST_F(DeepAlgorithmTest, Tries)
{
  // The deep term as a key and as a stored term, under a path as long as
  // the term is deep.
  std::vector<Node> keys;
  keys.reserve(s_depth);
  for (TNode n : NodeDfsIterable(d_deep, VisitOrder::PRE_ORDER))
  {
    if (n.getKind() == kind::NOT)
    {
      keys.push_back(n);
    }
  }
  ASSERT_EQ(keys.size(), s_depth);
  NodeTrie t;
  EXPECT_TRUE(t.addTerm(d_deep, keys));
  EXPECT_EQ(t.existsTerm(keys), d_deep);
  EXPECT_EQ(t.getLeaves(s_depth), std::vector<Node>{d_deep});

  TNodeTrie tt;
  std::vector<TNode> tkeys(keys.begin(), keys.end());
  tt.addOrGetTerm(d_deep, tkeys);
  tkeys.back() = d_leaf;
  tt.addOrGetTerm(d_leaf, tkeys);
  PairCounter pc;
  nodeTriePathPairProcess(&tt, s_depth, pc);
  EXPECT_EQ(pc.d_count, 1u);

  VariadicTrie vt;
  EXPECT_TRUE(vt.add(d_deep, keys));
  EXPECT_TRUE(vt.hasSubset(keys));
  keys.pop_back();
  EXPECT_FALSE(vt.hasSubset(keys));
}

}  // namespace
}  // namespace tovra::internal
