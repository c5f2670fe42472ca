#include "context/cdhashmap.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "counted.h"

namespace tovra::context {
namespace {

using test::Counted;
using test::CountedHash;

using Entries = std::vector<std::pair<int, std::string>>;

template <class Map>
Entries entries(const Map& map)
{
  Entries result;
  for (const auto& [key, data] : map)
  {
    result.emplace_back(key, data);
  }
  return result;
}

class CDHashMapTest : public ::testing::Test
{
 protected:
  Context d_ctx;
  CDHashMap<int, std::string> d_map{&d_ctx};
};

TEST_F(CDHashMapTest, EntryInsertedAtLevelZeroSurvivesPops)
{
  EXPECT_TRUE(d_map.insert(1, "a"));
  for (int i = 0; i < 3; ++i)
  {
    d_ctx.push();
    d_ctx.pop();
  }
  ASSERT_NE(d_map.find(1), d_map.end());
  EXPECT_EQ(d_map.find(1)->second, "a");
}

TEST_F(CDHashMapTest, EntryInsertedAtALevelGoesWithIt)
{
  d_map.insert(1, "a");
  d_map.insert(2, "b");
  d_ctx.push();
  EXPECT_TRUE(d_map.insert(3, "c"));
  EXPECT_FALSE(d_map.insert(1, "x"));
  EXPECT_EQ(d_map.size(), 3u);
  EXPECT_EQ(entries(d_map), (Entries{{1, "x"}, {2, "b"}, {3, "c"}}));
  d_ctx.pop();
  EXPECT_EQ(d_map.find(3), d_map.end());
  EXPECT_EQ(d_map.size(), 2u);
  // The changed key keeps its place in the order.
  EXPECT_EQ(entries(d_map), (Entries{{1, "a"}, {2, "b"}}));
}

TEST_F(CDHashMapTest, ChangesUndoneLevelByLevel)
{
  d_ctx.push();
  d_map.insert(1, "a");
  d_ctx.push();
  d_map.insert(1, "x");
  d_map.insert(1, "b");
  d_ctx.push();
  d_map.insert(1, "c");
  EXPECT_EQ(d_map.find(1)->second, "c");
  d_ctx.pop();
  EXPECT_EQ(d_map.find(1)->second, "b");
  d_ctx.pop();
  EXPECT_EQ(d_map.find(1)->second, "a");
  d_ctx.pop();
  EXPECT_EQ(d_map.find(1), d_map.end());
  EXPECT_TRUE(d_map.empty());
  EXPECT_EQ(d_map.begin(), d_map.end());
}

TEST_F(CDHashMapTest, InsertOfEqualDataStillMakesARestorePoint)
{
  d_map.insert(1, "a");
  d_ctx.push();
  EXPECT_FALSE(d_map.insert(1, "a"));
  EXPECT_TRUE(d_map[1].isAtTopScope());
  d_ctx.pop();
  EXPECT_EQ(d_map.find(1)->second, "a");
}

TEST_F(CDHashMapTest, SubscriptCreatesWithDefaultAndAssignsWithRestorePoint)
{
  d_map.insert(1, "a");
  d_ctx.push();
  d_ctx.push();
  EXPECT_EQ(d_map[2].get(), "");
  EXPECT_EQ(d_map.size(), 2u);
  // A present element is returned without a restore point.
  EXPECT_EQ(d_map[1].get(), "a");
  EXPECT_FALSE(d_map[1].isAtTopScope());
  d_map[1] = "b";
  EXPECT_EQ(d_map[1].getKey(), 1);
  EXPECT_EQ(d_map.find(1)->second, "b");
  d_ctx.pop();
  EXPECT_EQ(d_map.find(2), d_map.end());
  EXPECT_EQ(d_map.find(1)->second, "a");
}

TEST_F(CDHashMapTest, IterationFollowsFirstInsertion)
{
  d_ctx.push();
  d_map.insert(5, "first");
  d_map.insert(3, "second");
  d_map.insert(9, "third");
  d_ctx.pop();
  EXPECT_EQ(d_map.begin(), d_map.end());

  d_map.insert(5, "a");
  d_ctx.push();
  d_map.insert(3, "b");
  d_ctx.pop();
  d_map.insert(9, "c");
  d_map.insert(3, "d");
  EXPECT_EQ(entries(d_map), (Entries{{5, "a"}, {9, "c"}, {3, "d"}}));
}

TEST_F(CDHashMapTest, PopOfTheFirstEntryMakesTheNextOneFirst)
{
  d_ctx.push();
  d_map.insert(1, "a");
  d_ctx.push();
  d_map.insert(2, "b");
  d_map.insert(3, "c");
  d_ctx.pop();
  EXPECT_EQ(entries(d_map), (Entries{{1, "a"}}));
  d_map.insert(4, "d");
  d_ctx.pop();
  EXPECT_TRUE(d_map.empty());
}

TEST_F(CDHashMapTest, EntriesAppendedDuringIterationAreReached)
{
  d_map.insert(1, "a");
  int visited = 0;
  for (auto it = d_map.begin(); it != d_map.end(); ++it)
  {
    if (it->first < 4)
    {
      d_map.insert(it->first + 1, "n");
    }
    ++visited;
  }
  EXPECT_EQ(visited, 4);
}

TEST_F(CDHashMapTest, ClearIsForGood)
{
  d_map.insert(1, "a");
  d_ctx.push();
  d_map.insert(2, "b");
  d_ctx.push();
  d_map.insert(1, "c");
  d_ctx.push();
  d_map.clear();
  EXPECT_TRUE(d_map.empty());
  d_ctx.popto(0);
  EXPECT_TRUE(d_map.empty());
  EXPECT_EQ(d_map.begin(), d_map.end());
  d_map.insert(3, "d");
  EXPECT_EQ(entries(d_map), (Entries{{3, "d"}}));
}

TEST(CDHashMapReleaseTest, DestructionReleasesSavedKeysAndData)
{
  int baseline = Counted::s_live;
  auto key = std::make_shared<int>(0);
  Context ctx;
  {
    CDHashMap<Counted, std::shared_ptr<int>, CountedHash> map(&ctx);
    map.insert(Counted(0), key);
    for (int level = 1; level <= 3; ++level)
    {
      ctx.push();
      map.insert(Counted(0), std::make_shared<int>(level));
      map.insert(Counted(level), key);
    }
    EXPECT_GT(key.use_count(), 1);
  }
  EXPECT_EQ(Counted::s_live, baseline);
  EXPECT_EQ(key.use_count(), 1);
  ctx.popto(0);
}

TEST(CDHashMapReleaseTest, PopsFreeRemovedElements)
{
  int baseline = Counted::s_live;
  {
    Context ctx;
    CDHashMap<int, Counted> map(&ctx);
    for (int round = 0; round < 3; ++round)
    {
      ctx.push();
      for (int i = 0; i < 100; ++i)
      {
        map.insert(i, Counted(i));
      }
      ctx.push();
      for (int i = 0; i < 200; i += 2)
      {
        map[i] = Counted(-i);
      }
      ctx.pop();
      EXPECT_EQ(map.find(10)->second.value(), 10);
      ctx.pop();
      EXPECT_TRUE(map.empty());
      EXPECT_EQ(Counted::s_live, baseline);
    }
  }
  EXPECT_EQ(Counted::s_live, baseline);
}

/** Sends many keys to few hash values, so that probes run long. */
struct ClusteringHash
{
  size_t operator()(int key) const { return static_cast<size_t>(key % 5); }
};

/**
 * Random inserts, assignments, pushes and pops checked against a model:
 * a stack of snapshots of the entries in insertion order.
 */
template <class Hash>
void checkAgainstModel(int keyCount, int keyStride, uint32_t seed)
{
  Context ctx;
  CDHashMap<int, std::string, Hash> map(&ctx);
  std::vector<Entries> snapshots;
  Entries model;
  std::mt19937 rng(seed);
  auto set = [&model](int key, const std::string& data) {
    for (auto& entry : model)
    {
      if (entry.first == key)
      {
        entry.second = data;
        return false;
      }
    }
    model.emplace_back(key, data);
    return true;
  };
  for (int step = 0; step < 5000; ++step)
  {
    int op = static_cast<int>(rng() % 10);
    int key = static_cast<int>(rng() % keyCount) * keyStride;
    std::string data = std::to_string(step);
    if (op < 4)
    {
      ASSERT_EQ(map.insert(key, data), set(key, data)) << "step " << step;
    }
    else if (op < 6)
    {
      map[key] = data;
      set(key, data);
    }
    else if (op < 8 && snapshots.size() < 8)
    {
      ctx.push();
      snapshots.push_back(model);
    }
    else if (!snapshots.empty())
    {
      ctx.pop();
      model = snapshots.back();
      snapshots.pop_back();
    }
    ASSERT_EQ(entries(map), model) << "step " << step;
    ASSERT_EQ(map.size(), model.size());
    for (const auto& [k, d] : model)
    {
      ASSERT_NE(map.find(k), map.end()) << "step " << step;
      ASSERT_EQ(map.find(k)->second, d);
    }
    ASSERT_EQ(map.find(-1), map.end());
  }
}

TEST(CDHashMapModelTest, RandomOperationsMatchModel)
{
  checkAgainstModel<std::hash<int>>(40, 1, 20240611);
  // Keys with a common factor and a hash with few values.
  checkAgainstModel<std::hash<int>>(300, 1024, 7);
  checkAgainstModel<ClusteringHash>(200, 3, 11);
}

using CDHashMapDeathTest = ::testing::Test;

TEST_F(CDHashMapDeathTest, OrdinaryDeleteIsFatal)
{
  Context ctx;
  auto* map = new CDHashMap<int, int>(&ctx);
  map->insert(1, 1);
  EXPECT_DEATH(delete map, "It is not allowed to delete a ContextObj this way!");
  map->deleteObject();
}

}  // namespace
}  // namespace tovra::context
