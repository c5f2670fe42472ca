#include "context/dense_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tovra::internal {
namespace {

template <class C>
std::vector<uint32_t> keys(const C& c)
{
  return std::vector<uint32_t>(c.begin(), c.end());
}

TEST(DenseMapTest, GrowsToTheLargestKeyOnly)
{
  DenseMap<int> map;
  map.set(1000, 7);
  EXPECT_EQ(map.size(), 1u);
  EXPECT_TRUE(map.contains(1000));
  EXPECT_FALSE(map.contains(5));
  EXPECT_FALSE(map.contains(2000));
  EXPECT_EQ(map.get(1000), 7);
  // Absent keys below the allocated size hold the default value.
  map.set(5, 3);
  EXPECT_EQ(keys(map), (std::vector<uint32_t>{1000, 5}));
}

TEST(DenseMapTest, RemovalMovesTheLastKeyIntoTheGap)
{
  DenseMap<int> map;
  map.set(3, 30);
  map.set(7, 70);
  map.set(5, 50);
  map.remove(3);
  EXPECT_EQ(keys(map), (std::vector<uint32_t>{5, 7}));
  EXPECT_FALSE(map.contains(3));
  EXPECT_EQ(map.get(5), 50);
  EXPECT_EQ(map.get(7), 70);
  // Removing the last key and setting a present one keep the others' places.
  map.set(7, 71);
  EXPECT_EQ(keys(map), (std::vector<uint32_t>{5, 7}));
  EXPECT_EQ(map.get(7), 71);
  map.remove(7);
  EXPECT_EQ(keys(map), (std::vector<uint32_t>{5}));
  EXPECT_EQ(map.back(), 5u);
}

TEST(DenseMapTest, PoppedValuesAreReleased)
{
  DenseMap<std::shared_ptr<int>> map;
  auto value = std::make_shared<int>(1);
  map.set(4, value);
  map.set(9, value);
  EXPECT_EQ(value.use_count(), 3);
  map.pop_back();
  EXPECT_FALSE(map.contains(9));
  EXPECT_EQ(value.use_count(), 2);
  map.removeAll();
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(value.use_count(), 1);
  // Refilling after removeAll starts a fresh key list.
  map.set(9, value);
  EXPECT_EQ(keys(map), (std::vector<uint32_t>{9}));
}

TEST(DenseMapTest, CopiesAreIndependent)
{
  DenseMap<int> map;
  map.set(2, 20);
  DenseMap<int> copy(map);
  copy.set(2, 21);
  copy.set(6, 60);
  EXPECT_EQ(map.get(2), 20);
  EXPECT_FALSE(map.contains(6));
  EXPECT_EQ(keys(copy), (std::vector<uint32_t>{2, 6}));
}

TEST(DenseSetTest, AddIsIdempotentAndRemoveAllClearsTheBits)
{
  DenseSet set;
  set.add(8);
  set.add(2);
  set.add(8);
  EXPECT_EQ(set.size(), 2u);
  EXPECT_EQ(keys(set), (std::vector<uint32_t>{8, 2}));
  EXPECT_TRUE(set.contains(2));
  EXPECT_FALSE(set.contains(3));
  set.removeAll();
  EXPECT_TRUE(set.empty());
  EXPECT_FALSE(set.contains(8));
  EXPECT_FALSE(set.contains(2));
}

TEST(DenseMultisetTest, CountsAndRemovals)
{
  DenseMultiset ms;
  ms.add(4);
  ms.add(4);
  ms.add(9);
  EXPECT_EQ(ms.count(4), 2u);
  EXPECT_EQ(ms.count(9), 1u);
  EXPECT_EQ(ms.count(1), 0u);
  ms.removeOnce(1);  // absent: nothing
  EXPECT_EQ(ms.size(), 2u);
  ms.removeOneOfEverything();
  EXPECT_EQ(ms.count(4), 1u);
  EXPECT_FALSE(ms.contains(9));
  EXPECT_EQ(keys(ms), (std::vector<uint32_t>{4}));
  ms.removeOnce(4);
  EXPECT_TRUE(ms.empty());
}

TEST(DenseMultisetTest, RemoveOneOfEverythingWalksTheStartingKeys)
{
  DenseMultiset ms;
  for (uint32_t k : {1, 2, 3, 2})
  {
    ms.add(k);
  }
  // 1 leaves first and 3 moves into its place; 3 still loses its copy.
  ms.removeOneOfEverything();
  EXPECT_EQ(keys(ms), (std::vector<uint32_t>{2}));
  EXPECT_EQ(ms.count(2), 1u);
}

}  // namespace
}  // namespace tovra::internal
