#include "expr/node_trie.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "expr/node_manager.h"
#include "expr/node_trie_algorithm.h"
#include "expr/variadic_trie.h"

namespace tovra::internal {
namespace {

class NodeTrieTest : public ::testing::Test
{
 protected:
  Node app(Node f, std::vector<Node> args)
  {
    args.insert(args.begin(), f);
    return d_nm.mkNode(kind::APPLY_UF, args);
  }

  NodeManager d_nm;
  TypeNode d_int = d_nm.integerType();
  // Made in this order, so their ids are in alphabetical order.
  Node d_a = d_nm.mkVar("a", d_int);
  Node d_b = d_nm.mkVar("b", d_int);
  Node d_c = d_nm.mkVar("c", d_int);
  Node d_d = d_nm.mkVar("d", d_int);
  Node d_e = d_nm.mkVar("e", d_int);
  Node d_f = d_nm.mkVar("f", d_nm.mkFunctionType({d_int, d_int}, d_int));
  Node d_fab = app(d_f, {d_a, d_b});
  Node d_fac = app(d_f, {d_a, d_c});
  Node d_fde = app(d_f, {d_d, d_e});
};

TEST_F(NodeTrieTest, StoresTheFirstTermOfAPath)
{
  NodeTrie t;
  EXPECT_TRUE(t.existsTerm({}).isNull());
  EXPECT_EQ(t.addOrGetTerm(d_fab, {d_a, d_b}), d_fab);
  EXPECT_EQ(t.addOrGetTerm(d_fac, {d_a, d_b}), d_fab);
  EXPECT_EQ(t.existsTerm({d_a, d_b}), d_fab);
  // Short of a path's end, the smallest key is what is "stored".
  EXPECT_EQ(t.existsTerm({d_a}), d_b);
  EXPECT_EQ(t.existsTerm({}), d_a);
  EXPECT_TRUE(t.existsTerm({d_a, d_c}).isNull());
  EXPECT_TRUE(t.existsTerm({d_a, d_b, d_fab}).isNull());

  EXPECT_TRUE(t.addTerm(d_fab, {d_a, d_b}));
  EXPECT_FALSE(t.addTerm(d_fac, {d_a, d_b}));
  EXPECT_TRUE(t.addTerm(d_fac, {d_a, d_c}));
}

TEST_F(NodeTrieTest, Leaves)
{
  TNodeTrie t;
  t.addOrGetTerm(d_fab, {d_a, d_b});
  t.addOrGetTerm(d_fac, {d_a, d_c});
  t.addOrGetTerm(d_fde, {d_d, d_e});
  // Subtrees with larger keys come first.
  EXPECT_EQ(t.getLeaves(2), (std::vector<Node>{d_fde, d_fac, d_fab}));
  EXPECT_EQ(t.getLeaves(0), std::vector<Node>{d_a});
  EXPECT_TRUE(t.getLeaves(3).empty());
}

/** Accepts every pair of keys but those refused; records the calls. */
class Recorder : public NodeTriePathPairProcessCallback
{
 public:
  bool considerPath(TNode a, TNode b) override
  {
    d_considered.emplace_back(a, b);
    return d_refused.find({a, b}) == d_refused.end();
  }
  void processData(TNode fa, TNode fb) override
  {
    d_processed.emplace_back(fa, fb);
  }

  std::set<std::pair<Node, Node>> d_refused;
  std::vector<std::pair<Node, Node>> d_considered;
  std::vector<std::pair<Node, Node>> d_processed;
};

TEST_F(NodeTrieTest, PathPairs)
{
  TNodeTrie t;
  t.addOrGetTerm(d_fab, {d_a, d_b});
  t.addOrGetTerm(d_fac, {d_a, d_c});
  t.addOrGetTerm(d_fde, {d_d, d_e});
  using Pairs = std::vector<std::pair<Node, Node>>;

  Recorder all;
  nodeTriePathPairProcess(&t, 2, all);
  EXPECT_EQ(all.d_processed,
            (Pairs{{d_fac, d_fde}, {d_fab, d_fde}, {d_fab, d_fac}}));
  EXPECT_EQ(all.d_considered,
            (Pairs{{d_a, d_d}, {d_b, d_e}, {d_c, d_e}, {d_b, d_c}}));

  Recorder noBC;
  noBC.d_refused.insert({d_b, d_c});
  nodeTriePathPairProcess(&t, 2, noBC);
  EXPECT_EQ(noBC.d_processed, (Pairs{{d_fac, d_fde}, {d_fab, d_fde}}));

  Recorder noAD;
  noAD.d_refused.insert({d_a, d_d});
  nodeTriePathPairProcess(&t, 2, noAD);
  EXPECT_EQ(noAD.d_processed, (Pairs{{d_fab, d_fac}}));

  Recorder none;
  nodeTriePathPairProcess(&t, 0, none);
  EXPECT_TRUE(none.d_processed.empty());
  TNodeTrie single;
  single.addOrGetTerm(d_fab, {d_a, d_b});
  nodeTriePathPairProcess(&single, 2, none);
  EXPECT_TRUE(none.d_processed.empty());
}

TEST_F(NodeTrieTest, VariadicSubsets)
{
  VariadicTrie t;
  EXPECT_FALSE(t.hasSubset({d_a}));
  EXPECT_TRUE(t.add(d_fab, {d_a, d_b}));
  EXPECT_TRUE(t.hasSubset({d_b, d_c, d_a}));
  EXPECT_FALSE(t.hasSubset({d_a}));
  EXPECT_FALSE(t.add(d_fac, {d_a, d_b}));
  EXPECT_EQ(t.d_branches[d_a].d_branches[d_b].d_term, d_fab);
  EXPECT_TRUE(t.add(d_fde, {}));
  EXPECT_TRUE(t.hasSubset({}));
}

}  // namespace
}  // namespace tovra::internal
