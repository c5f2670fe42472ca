#include <gtest/gtest.h>

#include <sstream>

#include "expr/node_manager.h"

namespace tovra::internal {
namespace {

class NodeValueTest : public ::testing::Test
{
 protected:
  NodeManager d_nm;
  TypeNode d_bool = d_nm.booleanType();
};

TEST_F(NodeValueTest, NullNodeValue)
{
  expr::NodeValue& null = expr::NodeValue::null();
  EXPECT_EQ(null.getId(), 0u);
  EXPECT_EQ(null.getKind(), kind::NULL_KIND);
  EXPECT_EQ(null.getNumChildren(), 0u);
  EXPECT_EQ(null.getRefCount(), expr::NodeValue::MAX_RC);
  EXPECT_EQ(null.getNodeManager(), nullptr);
  null.inc();
  null.dec();
  null.dec();
  EXPECT_EQ(null.getRefCount(), expr::NodeValue::MAX_RC);
  EXPECT_TRUE(Node().isNull());
  EXPECT_EQ(Node(), TNode());
  EXPECT_EQ(Node::null(), Node());
  EXPECT_TRUE(TypeNode().isNull());
  EXPECT_EQ(TypeNode::null(), TypeNode());
}

TEST_F(NodeValueTest, HeaderIsThreeWords)
{
  EXPECT_EQ(sizeof(expr::NodeValue), 3 * sizeof(void*));
  EXPECT_EQ(sizeof(Node), sizeof(void*));
  EXPECT_EQ(sizeof(TNode), sizeof(void*));
}

TEST_F(NodeValueTest, SaturatingCount)
{
  Node x = d_nm.mkVar("x", d_bool);
  expr::NodeValue* nv = x.getNodeValue();
  const uint32_t max = expr::NodeValue::MAX_RC;
  std::vector<Node> copies;
  copies.reserve(max);
  while (nv->getRefCount() < max - 2)
  {
    copies.push_back(x);
  }
  copies.push_back(x);
  EXPECT_EQ(nv->getRefCount(), max - 1);
  copies.push_back(x);
  EXPECT_EQ(nv->getRefCount(), max);
  copies.push_back(x);
  copies.clear();
  EXPECT_EQ(nv->getRefCount(), max);
  // The saturated value lives until the node manager ends.
}

TEST_F(NodeValueTest, ParameterizedChildren)
{
  TypeNode ft = d_nm.mkFunctionType({d_bool, d_bool}, d_bool);
  Node f = d_nm.mkVar("f", ft);
  Node a = d_nm.mkVar("a", d_bool);
  Node b = d_nm.mkVar("b", d_bool);
  Node app = d_nm.mkNode(kind::APPLY_UF, {f, a, b});
  expr::NodeValue* nv = app.getNodeValue();
  EXPECT_EQ(nv->getNumChildren(), 2u);
  EXPECT_EQ(nv->getChild(0), a.getNodeValue());
  EXPECT_EQ(nv->getOperator(), f.getNodeValue());
  EXPECT_EQ(nv->nv_end() - nv->nv_begin(), 3);
  EXPECT_EQ(nv->nv_begin()[0], f.getNodeValue());
  EXPECT_EQ(app.getNumChildren(), 2u);
  EXPECT_EQ(app[0], a);
  EXPECT_EQ(app[1], b);
  EXPECT_EQ(app.getOperator(), f);
  EXPECT_TRUE(app.hasOperator());
  std::vector<Node> children(app.begin(), app.end());
  EXPECT_EQ(children, (std::vector<Node>{a, b}));
  std::stringstream ss;
  app.printAst(ss);
  EXPECT_EQ(ss.str(),
            "(APPLY_UF\n (VARIABLE " + std::to_string(f.getId())
                + ")\n (VARIABLE " + std::to_string(a.getId())
                + ")\n (VARIABLE " + std::to_string(b.getId()) + ")\n)");
}

TEST_F(NodeValueTest, PrintingAZombieLeavesItQueuedOnce)
{
  Node x = d_nm.mkVar("x", d_bool);
  TNode t;
  {
    Node n = d_nm.mkNode(kind::NOT, x);
    t = n;
  }
  EXPECT_EQ(t.getNodeValue()->getRefCount(), 0u);
  size_t zombies = d_nm.numZombies();
  EXPECT_EQ(t.toString(), "(not x)");
  std::stringstream ss;
  t.printAst(ss);
  EXPECT_EQ(t.getNodeValue()->getRefCount(), 0u);
  EXPECT_EQ(d_nm.numZombies(), zombies);
}

TEST_F(NodeValueTest, HandleIdentityOrderAndHash)
{
  Node x = d_nm.mkVar("x", d_bool);
  Node y = d_nm.mkVar("y", d_bool);
  Node n1 = d_nm.mkNode(kind::AND, x, y);
  Node n2 = d_nm.mkNode(kind::AND, x, y);
  EXPECT_EQ(n1, n2);
  EXPECT_EQ(std::hash<Node>()(n1), std::hash<Node>()(n2));
  EXPECT_EQ(std::hash<Node>()(n1), n1.getId());
  EXPECT_TRUE(x < y);
  EXPECT_EQ(x < y, x.getId() < y.getId());
  uint32_t rc = x.getNodeValue()->getRefCount();
  Node z = x;
  z = x;
  z = z;
  EXPECT_EQ(x.getNodeValue()->getRefCount(), rc + 1);
  TNode t = x;
  EXPECT_EQ(x.getNodeValue()->getRefCount(), rc + 1);
  EXPECT_EQ(t, x);
}

TEST_F(NodeValueTest, SelfIteratorAndIteratorArithmetic)
{
  Node x = d_nm.mkVar("x", d_bool);
  Node y = d_nm.mkVar("y", d_bool);
  Node n = d_nm.mkNode(kind::OR, x, y);
  Node::iterator b = n.begin();
  EXPECT_EQ(n.end() - b, 2);
  EXPECT_EQ(*(1 + b), y);
  EXPECT_EQ(b[1], y);
  EXPECT_EQ(*(b + 1), y);
  EXPECT_TRUE(b < n.end());
}

}  // namespace
}  // namespace tovra::internal
