#include <gtest/gtest.h>

#include <sstream>

#include "expr/node_builder.h"
#include "expr/node_manager.h"

namespace tovra::internal {
namespace {

class NodeBuilderTest : public ::testing::Test
{
 protected:
  NodeManager d_nm;
  TypeNode d_bool = d_nm.booleanType();
  Node d_a = d_nm.mkVar("a", d_bool);
  Node d_b = d_nm.mkVar("b", d_bool);
  Node d_c = d_nm.mkVar("c", d_bool);
};

TEST_F(NodeBuilderTest, GrowsFromTheInlineRecord)
{
  NodeBuilder nb(&d_nm, kind::AND);
  std::vector<Node> vars;
  for (int i = 0; i < 15; ++i)
  {
    vars.push_back(d_nm.mkVar(d_bool));
    nb << vars.back();
    EXPECT_EQ(nb.getCapacity(), i < 10 ? 10u : 20u);
  }
  EXPECT_EQ(vars[0].getNodeValue()->getRefCount(), 2u);
  NodeBuilder copy(nb);
  EXPECT_EQ(copy.getCapacity(), 20u);
  EXPECT_EQ(copy.getNumChildren(), 15u);
  EXPECT_EQ(vars[0].getNodeValue()->getRefCount(), 3u);
  Node n = nb.constructNode();
  EXPECT_TRUE(nb.isUsed());
  EXPECT_EQ(n.getNumChildren(), 15u);
  EXPECT_EQ(n[14], vars[14]);
  // The copy finds the same node and drops its references.
  EXPECT_EQ(copy.constructNode(), n);
  EXPECT_EQ(vars[0].getNodeValue()->getRefCount(), 2u);
  NodeBuilder usedCopy(nb);
  EXPECT_TRUE(usedCopy.isUsed());
}

TEST_F(NodeBuilderTest, OperatorNodeSetsTheKind)
{
  NodeBuilder nb(&d_nm);
  nb.append(d_nm.operatorOf(kind::AND));
  nb << d_a << d_b;
  EXPECT_EQ(nb.getKind(), kind::AND);
  EXPECT_EQ(nb.getNumChildren(), 2u);
  EXPECT_EQ(nb.constructNode(), d_nm.mkNode(kind::AND, d_a, d_b));
}

TEST_F(NodeBuilderTest, PostfixStreamingNests)
{
  NodeBuilder nb(&d_nm);
  nb << d_a << d_b << kind::AND << d_c << kind::OR;
  Node expected =
      d_nm.mkNode(kind::OR, d_nm.mkNode(kind::AND, d_a, d_b), d_c);
  EXPECT_EQ(nb.constructNode(), expected);

  NodeBuilder kindFirst(&d_nm, kind::AND);
  kindFirst << d_a << d_b << kind::OR;
  EXPECT_EQ(kindFirst.constructNode(), d_nm.mkNode(kind::OR, d_a, d_b));

  NodeBuilder collapse(&d_nm, kind::AND);
  collapse << d_a << d_b;
  collapse.collapseTo(kind::AND);
  EXPECT_EQ(collapse.getNumChildren(), 2u);
  collapse.collapseTo(kind::OR);
  Node nested = collapse.constructNode();
  EXPECT_EQ(nested.getKind(), kind::OR);
  EXPECT_EQ(nested.getNumChildren(), 1u);
  EXPECT_EQ(nested[0], d_nm.mkNode(kind::AND, d_a, d_b));
}

TEST_F(NodeBuilderTest, ParameterizedChildren)
{
  TypeNode ft = d_nm.mkFunctionType({d_bool, d_bool}, d_bool);
  Node f = d_nm.mkVar("f", ft);
  NodeBuilder nb(&d_nm, kind::APPLY_UF);
  nb << f << d_a << d_b;
  EXPECT_EQ(nb.getNumChildren(), 2u);
  EXPECT_EQ(nb.getChild(0), d_a);
  EXPECT_EQ(nb[1], d_b);
  EXPECT_EQ(nb.getOperator(), f);
  std::stringstream ss;
  ss << nb;
  EXPECT_EQ(ss.str(), "(f a b)");
}

TEST_F(NodeBuilderTest, VariablesAreNeverShared)
{
  NodeBuilder nb(&d_nm, kind::VARIABLE);
  Node v1 = nb.constructNode();
  nb.clear(kind::VARIABLE);
  Node v2 = nb.constructNode();
  EXPECT_NE(v1, v2);
  EXPECT_EQ(v2.getId(), v1.getId() + 1);
}

TEST_F(NodeBuilderTest, ClearDropsReferences)
{
  uint32_t rc = d_a.getNodeValue()->getRefCount();
  NodeBuilder nb(&d_nm, kind::AND);
  nb << d_a << d_a;
  EXPECT_EQ(d_a.getNodeValue()->getRefCount(), rc + 2);
  nb.clear();
  EXPECT_EQ(d_a.getNodeValue()->getRefCount(), rc);
  EXPECT_EQ(nb.getKind(), kind::UNDEFINED_KIND);
  EXPECT_FALSE(nb.isUsed());
}

}  // namespace
}  // namespace tovra::internal
