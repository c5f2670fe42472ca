#include "expr/node_traversal.h"

#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

#include "expr/node_manager.h"
#include "expr/node_visitor.h"

namespace tovra::internal {
namespace {

class NodeTraversalTest : public ::testing::Test
{
 protected:
  std::vector<TNode> walk(VisitOrder order,
                          std::function<bool(TNode)> skip = [](TNode) {
                            return false;
                          })
  {
    std::vector<TNode> seen;
    for (TNode n : NodeDfsIterable(d_fga, order, skip))
    {
      seen.push_back(n);
    }
    return seen;
  }

  NodeManager d_nm;
  TypeNode d_int = d_nm.integerType();
  Node d_f = d_nm.mkVar("f", d_nm.mkFunctionType({d_int, d_int}, d_int));
  Node d_g = d_nm.mkVar("g", d_nm.mkFunctionType(d_int, d_int));
  Node d_a = d_nm.mkVar("a", d_int);
  Node d_ga = d_nm.mkNode(kind::APPLY_UF, {d_g, d_a});
  Node d_fga = d_nm.mkNode(kind::APPLY_UF, {d_f, d_ga, d_a});
};

TEST_F(NodeTraversalTest, OrdersVisitEachSubtermOnce)
{
  // Function symbols of applications are not visited.
  EXPECT_EQ(walk(VisitOrder::PRE_ORDER), (std::vector<TNode>{d_fga, d_ga, d_a}));
  EXPECT_EQ(walk(VisitOrder::POST_ORDER),
            (std::vector<TNode>{d_a, d_ga, d_fga}));
}

TEST_F(NodeTraversalTest, SkippedSubterms)
{
  Node ga = d_ga;
  EXPECT_EQ(walk(VisitOrder::PRE_ORDER, [ga](TNode n) { return n == ga; }),
            (std::vector<TNode>{d_fga, d_a}));
  Node root = d_fga;
  NodeDfsIterable none(d_fga, VisitOrder::PRE_ORDER, [root](TNode n) {
    return n == root;
  });
  NodeDfsIterator b = none.begin();
  NodeDfsIterator e = none.end();
  EXPECT_TRUE(b == e);
  EXPECT_TRUE((*b).isNull());
}

TEST_F(NodeTraversalTest, IteratorSteps)
{
  NodeDfsIterable pre(d_fga, VisitOrder::PRE_ORDER);
  NodeDfsIterable post(d_fga, VisitOrder::POST_ORDER);
  // The first node is found on first use.
  EXPECT_EQ(*pre.begin(), d_fga);
  EXPECT_EQ(*post.begin(), d_a);

  NodeDfsIterator it = pre.begin();
  NodeDfsIterator old = it++;
  EXPECT_EQ(*old, d_fga);
  EXPECT_EQ(*it, d_ga);
  NodeDfsIterator copy = it;
  EXPECT_TRUE(copy == it);
  ++copy;
  EXPECT_TRUE(copy != it);
  NodeDfsIterator end = pre.end();
  ++copy;
  ++it;
  ++it;
  EXPECT_TRUE(copy == end);
  EXPECT_TRUE(it == end);
  EXPECT_TRUE(copy == it);
}

/** Records its calls; counts everything but the root as visited. */
struct RootOnly
{
  void start(TNode n) { d_calls.push_back(n); }
  bool alreadyVisited(TNode current, TNode parent)
  {
    return current != parent;
  }
  void visit(TNode current, TNode) { d_visited.push_back(current); }
  void done(TNode n) { d_calls.push_back(n); }

  std::vector<TNode> d_calls;
  std::vector<TNode> d_visited;
};

/** Visits each term once, whatever its parent, and returns their number. */
struct Counter
{
  void start(TNode) {}
  bool alreadyVisited(TNode current, TNode)
  {
    return d_seen.find(current) != d_seen.end();
  }
  void visit(TNode current, TNode parent)
  {
    d_seen.insert(current);
    d_order.emplace_back(current, parent);
  }
  size_t done(TNode) { return d_seen.size(); }

  std::unordered_set<TNode> d_seen;
  std::vector<std::pair<TNode, TNode>> d_order;
};

TEST_F(NodeTraversalTest, Visitors)
{
  RootOnly r;
  NodeVisitor<RootOnly>::run(r, d_fga);
  EXPECT_EQ(r.d_calls, (std::vector<TNode>{d_fga, d_fga}));
  EXPECT_EQ(r.d_visited, std::vector<TNode>{d_fga});

  Counter c;
  EXPECT_EQ(NodeVisitor<Counter>::run(c, d_fga), 3u);
  // Post-order, children from the last to the first; a is visited once,
  // through the parent that reached it first.
  using Visits = std::vector<std::pair<TNode, TNode>>;
  EXPECT_EQ(c.d_order,
            (Visits{{d_a, d_fga}, {d_ga, d_fga}, {d_fga, d_fga}}));
}

}  // namespace
}  // namespace tovra::internal
