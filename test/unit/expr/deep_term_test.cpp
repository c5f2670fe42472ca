#include <gtest/gtest.h>

#include <ostream>
#include <streambuf>

#include "expr/node_manager.h"

namespace tovra::internal {
namespace {

/** A stream that discards what is written to it. */
class NullStream : public std::ostream
{
 public:
  NullStream() : std::ostream(&d_buf) {}

 private:
  class NullBuffer : public std::streambuf
  {
   protected:
    int overflow(int c) override { return c; }
  } d_buf;
};

constexpr int s_depth = 1000000;

// Terms far deeper than the native stack are built, typed, substituted,
// printed and destroyed with explicit stacks.
TEST(DeepTermTest, MillionNestedNegations)
{
  auto nm = std::make_unique<NodeManager>();
  {
    TypeNode b = nm->booleanType();
    Node x = nm->mkVar("x", b);
    Node y = nm->mkVar("y", b);
    Node n = x;
    for (int i = 0; i < s_depth; ++i)
    {
      n = nm->mkNode(kind::NOT, n);
    }
    EXPECT_EQ(n.getType(true), b);
    Node m = n.substitute(x, y);
    EXPECT_NE(m, n);
    std::vector<Node> from{x};
    std::vector<Node> to{y};
    EXPECT_EQ(n.substitute(from.begin(), from.end(), to.begin(), to.end()), m);
    NullStream out;
    out << n;
  }
  // The node manager frees the chain level by level.
  nm.reset();
}

TEST(DeepTermTest, MillionNestedApplications)
{
  auto nm = std::make_unique<NodeManager>();
  {
    TypeNode i = nm->integerType();
    Node f = nm->mkVar("f", nm->mkFunctionType(i, i));
    Node x = nm->mkVar("x", i);
    Node n = x;
    for (int k = 0; k < s_depth; ++k)
    {
      n = nm->mkNode(kind::APPLY_UF, {f, n});
    }
    EXPECT_EQ(n.getType(true), i);
    Node g = nm->mkVar("g", nm->mkFunctionType(i, i));
    Node m = n.substitute(f, g);
    EXPECT_EQ(m.getOperator(), g);
    NullStream out;
    out << m;
    // Dropping the root makes the chain reclaimable one level per pass.
    n = m = Node::null();
    for (int k = 0; k < 10; ++k)
    {
      nm->reclaimZombies();
    }
  }
  nm.reset();
}

}  // namespace
}  // namespace tovra::internal
