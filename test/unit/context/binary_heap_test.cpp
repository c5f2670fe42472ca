#include "context/binary_heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace tovra::internal {
namespace {

using IntHeap = BinaryHeap<int, std::less<int>>;

std::vector<int> drain(IntHeap& heap)
{
  std::vector<int> out;
  while (!heap.empty())
  {
    out.push_back(heap.top());
    heap.pop();
  }
  return out;
}

TEST(BinaryHeapTest, TopIsTheHighest)
{
  IntHeap heap;
  for (int x : {5, 1, 9, 3, 7, 9})
  {
    heap.push(x);
  }
  EXPECT_EQ(heap.size(), 6u);
  EXPECT_EQ(drain(heap), (std::vector<int>{9, 9, 7, 5, 3, 1}));
  // An inverted comparator gives the lowest at the top.
  BinaryHeap<int, std::greater<int>> minHeap;
  for (int x : {5, 1, 9})
  {
    minHeap.push(x);
  }
  EXPECT_EQ(minHeap.top(), 1);
}

TEST(BinaryHeapTest, EraseAndUpdateKeepEveryOtherHandle)
{
  IntHeap heap;
  std::map<int, IntHeap::handle> handles;
  for (int x = 0; x < 20; ++x)
  {
    handles[x] = heap.push(x);
  }
  heap.erase(handles[7]);      // a middle entry
  heap.erase(handles[19]);     // the top
  heap.update(handles[3], 50);   // moves up
  heap.update(handles[18], -1);  // moves down
  EXPECT_EQ(heap.size(), 18u);
  // Every remaining handle still names its element.
  for (const auto& [x, h] : handles)
  {
    if (x == 7 || x == 19)
    {
      continue;
    }
    heap.update(h, x == 3 ? 50 : (x == 18 ? -1 : x));
  }
  std::vector<int> expected{50, 17, 16, 15, 14, 13, 12, 11, 10,
                            9,  8,  6,  5,  4,  2,  1,  0,  -1};
  EXPECT_EQ(drain(heap), expected);
}

TEST(BinaryHeapTest, ErasingTheLastEntryMovesNothing)
{
  IntHeap heap;
  heap.push(10);
  heap.push(4);
  IntHeap::handle last = heap.push(2);
  std::vector<int> before(heap.begin(), heap.end());
  heap.erase(last);
  std::vector<int> after(heap.begin(), heap.end());
  before.pop_back();
  EXPECT_EQ(after, before);
}

/** Orders pairs by their first component only. */
struct ByFirst
{
  bool operator()(const std::pair<int, char>& a,
                  const std::pair<int, char>& b) const
  {
    return a.first < b.first;
  }
};

TEST(BinaryHeapTest, EqualChildrenFavourTheLeft)
{
  BinaryHeap<std::pair<int, char>, ByFirst> heap;
  heap.push({9, 't'});
  heap.push({5, 'l'});
  heap.push({5, 'r'});
  heap.push({1, 'x'});
  // The last entry, moved to the top, sinks below two equal children.
  heap.pop();
  EXPECT_EQ(heap.top().second, 'l');
}

TEST(BinaryHeapTest, SwapExchangesEntriesAndComparators)
{
  /** Compares by a flag chosen at construction. */
  struct Flip
  {
    bool d_min = false;
    bool operator()(int a, int b) const { return d_min ? a > b : a < b; }
  };
  BinaryHeap<int, Flip> maxHeap(Flip{false});
  for (int x : {3, 8, 1})
  {
    maxHeap.push(x);
  }
  BinaryHeap<int, Flip> minHeap(Flip{true});
  for (int x : maxHeap)
  {
    minHeap.push(x);
  }
  maxHeap.swap(minHeap);
  EXPECT_EQ(maxHeap.top(), 1);
  EXPECT_EQ(minHeap.top(), 8);
  maxHeap.push(0);
  EXPECT_EQ(maxHeap.top(), 0);
}

TEST(BinaryHeapTest, RandomOperationsMatchASortedModel)
{
  std::mt19937 rng(7);
  IntHeap heap;
  std::vector<std::pair<int, IntHeap::handle>> live;
  for (int step = 0; step < 5000; ++step)
  {
    int op = static_cast<int>(rng() % 4);
    if (live.empty() || op == 0)
    {
      int x = static_cast<int>(rng() % 1000);
      live.push_back({x, heap.push(x)});
      continue;
    }
    size_t i = rng() % live.size();
    if (op == 1)
    {
      heap.erase(live[i].second);
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
    }
    else if (op == 2)
    {
      live[i].first = static_cast<int>(rng() % 1000);
      heap.update(live[i].second, live[i].first);
    }
    else
    {
      auto top = std::max_element(live.begin(), live.end());
      ASSERT_EQ(heap.top(), top->first);
    }
    ASSERT_EQ(heap.size(), live.size());
  }
  heap.clear();
  EXPECT_TRUE(heap.empty());
}

}  // namespace
}  // namespace tovra::internal
