#include "context/undo_hash_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

namespace tovra::context {
namespace {

/** A poor hash, so that probe sequences collide and pass each other. */
struct ModEight
{
  size_t operator()(uint32_t x) const { return x % 8; }
};

using Map = UndoHashMap<uint32_t, int, ModEight>;

TEST(UndoHashMapTest, UndoRemovesInsertionsAndRestoresChangedValues)
{
  Map map;
  map.set(1, 10);
  map.set(2, 20);
  size_t mark = map.logSize();
  map.set(2, 21);
  map.set(3, 30);
  // Setting the value a key already has logs nothing.
  map.set(3, 30);
  EXPECT_EQ(map.logSize(), mark + 2);
  EXPECT_EQ(*map.find(2), 21);
  map.undoTo(mark);
  EXPECT_EQ(*map.find(2), 20);
  EXPECT_EQ(map.find(3), nullptr);
  EXPECT_EQ(map.size(), 2u);
  map.clear();
  EXPECT_TRUE(map.empty());
  EXPECT_FALSE(map.contains(1));
}

TEST(UndoHashMapTest, FollowsAReferenceMapThroughGrowthAndUndo)
{
  // Random insertions, changes and undos against a copy per undo point.
  std::mt19937 rng(7);
  Map map;
  std::map<uint32_t, int> reference;
  std::vector<std::pair<size_t, std::map<uint32_t, int>>> points;
  for (int round = 0; round < 4000; ++round)
  {
    uint32_t action = rng() % 10;
    if (action < 7)
    {
      uint32_t key = rng() % 500;
      int value = static_cast<int>(rng() % 3);
      map.set(key, value);
      reference[key] = value;
    }
    else if (action < 9 || points.empty())
    {
      points.emplace_back(map.logSize(), reference);
    }
    else
    {
      size_t back = rng() % points.size();
      map.undoTo(points[back].first);
      reference = points[back].second;
      points.resize(back);
    }
    ASSERT_EQ(map.size(), reference.size());
    for (uint32_t key = 0; key < 500; key += 7)
    {
      auto it = reference.find(key);
      const int* found = map.find(key);
      ASSERT_EQ(found != nullptr, it != reference.end()) << key;
      if (found != nullptr)
      {
        ASSERT_EQ(*found, it->second);
      }
    }
  }
}

}  // namespace
}  // namespace tovra::context
