#include "context/cdinsert_hashmap.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "context/cdhashset.h"
#include "counted.h"

namespace tovra::context {
namespace {

using test::Counted;
using test::CountedHash;

std::string printTopScope(const Context& ctx)
{
  std::ostringstream out;
  out << *ctx.getTopScope();
  return out.str();
}

TEST(CDInsertHashMapTest, PopRemovesEntriesOfItsLevel)
{
  Context ctx;
  CDInsertHashMap<std::string, int> map(&ctx);
  map.insert("a", 1);
  map.insert("b", 2);
  ctx.push();
  map.insert("c", 3);
  EXPECT_EQ(map.size(), 3u);
  EXPECT_EQ(map["c"], 3);
  ctx.pop();
  EXPECT_EQ(map.size(), 2u);
  EXPECT_TRUE(map.contains("a"));
  EXPECT_EQ(map.find("b")->second, 2);
  EXPECT_FALSE(map.contains("c"));
  EXPECT_EQ(map.find("c"), map.end());
  map.insert("c", 4);
  EXPECT_EQ(map["c"], 4);
  EXPECT_THROW(map["z"], std::out_of_range);
}

TEST(CDInsertHashMapTest, InsertSafeOfPresentKeySavesNothing)
{
  Context ctx;
  CDInsertHashMap<int, int> map(&ctx);
  map.insert(1, 10);
  ctx.push();
  EXPECT_FALSE(map.insert_safe(1, 11));
  EXPECT_EQ(map[1], 10);
  EXPECT_EQ(printTopScope(ctx).find("<-->"), std::string::npos);
  EXPECT_TRUE(map.insert_safe(2, 20));
  EXPECT_NE(printTopScope(ctx).find("<-->"), std::string::npos);
  ctx.pop();
  EXPECT_EQ(map.size(), 1u);
}

TEST(CDInsertHashMapTest, PoptoRemovesTheLevelsAbove)
{
  int baseline = Counted::s_live;
  {
    Context ctx;
    CDInsertHashMap<Counted, Counted, CountedHash> map(&ctx);
    for (int level = 1; level <= 3; ++level)
    {
      ctx.push();
      map.insert(Counted(level), Counted(level));
      map.insert(Counted(10 * level), Counted(level));
    }
    ctx.popto(1);
    EXPECT_EQ(map.size(), 2u);
    EXPECT_TRUE(map.contains(Counted(1)));
    EXPECT_TRUE(map.contains(Counted(10)));
    EXPECT_FALSE(map.contains(Counted(2)));
    EXPECT_FALSE(map.contains(Counted(30)));
  }
  EXPECT_EQ(Counted::s_live, baseline);
}

TEST(CDInsertHashMapTest, MapCreatedAboveLevelZeroIsEmptyAfterItsLevel)
{
  Context ctx;
  ctx.push();
  ctx.push();
  CDInsertHashMap<int, int> map(&ctx);
  map.insert(1, 1);
  ctx.pop();
  EXPECT_TRUE(map.empty());
  map.insert(1, 2);
  EXPECT_EQ(map[1], 2);
  ctx.pop();
  EXPECT_TRUE(map.empty());
}

TEST(CDHashSetTest, MembershipFollowsTheContext)
{
  Context ctx;
  CDHashSet<std::string> set(&ctx);
  EXPECT_TRUE(set.insert("x"));
  ctx.push();
  EXPECT_TRUE(set.insert("y"));
  EXPECT_FALSE(set.insert("y"));
  EXPECT_FALSE(set.insert("x"));
  ctx.push();
  EXPECT_FALSE(set.insert("y"));
  EXPECT_EQ(std::set<std::string>(set.begin(), set.end()),
            (std::set<std::string>{"x", "y"}));
  EXPECT_EQ(*set.find("y"), "y");
  ctx.pop();
  ctx.pop();
  EXPECT_FALSE(set.contains("y"));
  EXPECT_EQ(set.find("y"), set.end());
  EXPECT_EQ(set.size(), 1u);
  EXPECT_TRUE(set.insert("y"));
  EXPECT_FALSE(set.empty());
}

using CDInsertHashMapDeathTest = ::testing::Test;

TEST_F(CDInsertHashMapDeathTest, OrdinaryDeleteIsFatal)
{
  Context ctx;
  auto* set = new CDHashSet<int>(&ctx);
  EXPECT_DEATH(delete set,
               "Fatal failure within .*operator delete.* at "
               ".*src/context/cdhashset\\.h:[0-9]+\nCheck failure\n\n false\n"
               "It is not allowed to delete a ContextObj this way!");
  set->deleteObject();
  auto* map = new CDInsertHashMap<int, int>(&ctx);
  EXPECT_DEATH(delete map,
               "at .*src/context/context\\.cpp:[0-9]+\nCheck failure\n\n false\n"
               "It is not allowed to delete a ContextObj this way!");
  map->deleteObject();
}

TEST_F(CDInsertHashMapDeathTest, InsertOfPresentKeyIsFatal)
{
  Context ctx;
  CDInsertHashMap<int, int> map(&ctx);
  map.insert(1, 1);
  EXPECT_DEATH(map.insert(1, 2), "key inserted twice into an insert-only map");
}

}  // namespace
}  // namespace tovra::context
