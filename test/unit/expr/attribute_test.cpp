#include <gtest/gtest.h>

#include "expr/attribute.h"
#include "expr/node_manager.h"

namespace tovra::internal {
namespace {

struct TestIntTag1
{
};
struct TestIntTag2
{
};
struct TestIntTag3
{
};
struct TestBoolTag
{
};
struct TestNodeTag
{
};
struct TestStringTag
{
};
using Int1 = expr::Attribute<TestIntTag1, uint64_t>;
using Int2 = expr::Attribute<TestIntTag2, uint64_t>;
using Int3 = expr::Attribute<TestIntTag3, uint64_t>;
using Flag = expr::Attribute<TestBoolTag, bool>;
using NodeAttr = expr::Attribute<TestNodeTag, Node>;
using StringAttr = expr::Attribute<TestStringTag, std::string>;

class AttributeTest : public ::testing::Test
{
 protected:
  NodeManager d_nm;
  expr::attr::AttributeManager* d_am = d_nm.getAttributeManager();
  TypeNode d_bool = d_nm.booleanType();
  Node d_x = d_nm.mkVar("x", d_bool);
  expr::NodeValue* d_xv = d_x.getNodeValue();
};

TEST_F(AttributeTest, IdentifiersAreDensePerValueType)
{
  EXPECT_NE(Int1::s_id, Int2::s_id);
  EXPECT_NE(Int2::s_id, Int3::s_id);
  EXPECT_LT(Flag::s_id, 64u);
  EXPECT_EQ(Int1::getUniqueId().d_tableId, 1u);
  EXPECT_EQ(StringAttr::getUniqueId().d_tableId, 5u);
}

TEST_F(AttributeTest, DefaultsAndOverwrite)
{
  size_t ints = d_am->tableSize<uint64_t>();
  EXPECT_EQ(d_x.getAttribute(Int1()), 0u);
  EXPECT_TRUE(d_x.getAttribute(NodeAttr()).isNull());
  EXPECT_EQ(d_x.getAttribute(StringAttr()), "");
  EXPECT_FALSE(d_x.getAttribute(Flag()));
  EXPECT_EQ(d_am->tableSize<uint64_t>(), ints);
  d_nm.setAttribute(d_x, Int1(), 5);
  d_nm.setAttribute(d_x, Int1(), 7);
  EXPECT_EQ(d_x.getAttribute(Int1()), 7u);
  EXPECT_EQ(d_am->tableSize<uint64_t>(), ints + 1);
  uint64_t out = 42;
  EXPECT_FALSE(d_am->hasAttribute(d_xv, Int2(), &out));
  EXPECT_EQ(out, 42u);
  EXPECT_TRUE(d_am->hasAttribute(d_xv, Int1(), &out));
  EXPECT_EQ(out, 7u);
}

TEST_F(AttributeTest, BooleanWordIsKeptWhenCleared)
{
  size_t words = d_am->tableSize<bool>();
  Node y = d_nm.mkVar("y", d_bool);
  d_nm.setAttribute(y, Flag(), false);
  EXPECT_EQ(d_am->tableSize<bool>(), words + 1);
  EXPECT_FALSE(y.getAttribute(Flag()));
  d_nm.setAttribute(y, Flag(), true);
  EXPECT_TRUE(y.getAttribute(Flag()));
  d_am->deleteAllAttributes(y.getNodeValue());
  EXPECT_EQ(d_am->tableSize<bool>(), words);
}

TEST_F(AttributeTest, NodeValuesAreCounted)
{
  Node n = d_nm.mkNode(kind::NOT, d_x);
  uint32_t rc = n.getNodeValue()->getRefCount();
  d_nm.setAttribute(d_x, NodeAttr(), n);
  EXPECT_EQ(n.getNodeValue()->getRefCount(), rc + 1);
  d_nm.setAttribute(d_x, NodeAttr(), n);
  EXPECT_EQ(n.getNodeValue()->getRefCount(), rc + 1);
  d_am->deleteAllAttributes(d_xv);
  EXPECT_EQ(n.getNodeValue()->getRefCount(), rc);
  EXPECT_FALSE(d_x.hasName());
}

TEST_F(AttributeTest, IdMapStaysSorted)
{
  expr::attr::AttrHash<uint64_t> table;
  table[d_xv][5] = 50;
  table[d_xv][1] = 10;
  table[d_xv][3] = 30;
  std::vector<uint64_t> ids;
  for (auto it = table.begin(); it != table.end(); ++it)
  {
    ids.push_back((*it).first.first);
  }
  EXPECT_EQ(ids, (std::vector<uint64_t>{1, 3, 5}));
  EXPECT_EQ(table.size(), 3u);
  auto it = table.find({3, d_xv});
  ASSERT_NE(it, table.end());
  it = table.erase(it);
  EXPECT_EQ((*it).second, 50u);
  table.erase(table.find({1, d_xv}));
  table.erase(table.find({5, d_xv}));
  EXPECT_TRUE(table.empty());
  EXPECT_EQ(table.find({5, d_xv}), table.end());
}

TEST_F(AttributeTest, BulkInsertKeepsExistingValues)
{
  expr::attr::AttrHash<uint64_t> source;
  expr::attr::AttrHash<uint64_t> target;
  source[d_xv][1] = 10;
  source[d_xv][2] = 20;
  target[d_xv][2] = 99;
  target.insert(source.begin(), source.end());
  EXPECT_EQ(*target.lookup(1, d_xv), 10u);
  EXPECT_EQ(*target.lookup(2, d_xv), 99u);
}

TEST_F(AttributeTest, DeleteAttributesByKind)
{
  std::vector<Node> vars;
  for (int i = 0; i < 16; ++i)
  {
    vars.push_back(d_nm.mkVar(d_bool));
    d_nm.setAttribute(vars.back(), Int1(), i + 1);
  }
  d_nm.setAttribute(d_x, Int2(), 3);
  d_nm.deleteAttributes({&Int1::getUniqueId()});
  EXPECT_EQ(vars[0].getAttribute(Int1()), 0u);
  EXPECT_EQ(d_x.getAttribute(Int2()), 3u);
  d_nm.deleteAttributes({});
  EXPECT_FALSE(d_am->inGarbageCollection());
  EXPECT_DEATH(d_nm.deleteAttributes({&Flag::getUniqueId()}),
               "delete attributes is unimplemented for bools");
}

TEST_F(AttributeTest, TooManyBooleanKinds)
{
  // The 65th boolean registration fails.
  EXPECT_DEATH(
      {
        while (true)
        {
          Flag::registerAttribute();
        }
      },
      "Too many boolean node attributes registered during initialization !");
}

}  // namespace
}  // namespace tovra::internal
