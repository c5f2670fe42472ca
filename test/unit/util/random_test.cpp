#include "util/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

namespace tovra::internal {
namespace {

TEST(RandomTest, XorshiftStep)
{
  Random r(1);
  uint64_t state = (uint64_t{1} << 25) + 1;
  EXPECT_EQ(r.rand(), state * 0x2545F4914F6CDD1DULL);
  // The next step starts from that state.
  uint64_t x = state;
  x ^= x >> 12;
  x ^= x << 25;
  x ^= x >> 27;
  EXPECT_EQ(r(), x * 0x2545F4914F6CDD1DULL);
}

TEST(RandomTest, SeedZeroIsAllOnes)
{
  Random zero(0), ones(std::numeric_limits<uint64_t>::max());
  for (int i = 0; i < 5; ++i)
  {
    EXPECT_EQ(zero.rand(), ones.rand());
  }
  Random reseeded(7);
  reseeded.rand();
  reseeded.setSeed(0);
  Random fresh(0);
  EXPECT_EQ(reseeded.rand(), fresh.rand());
}

TEST(RandomTest, Draws)
{
  Random r(42), twin(42);
  for (int i = 0; i < 200; ++i)
  {
    EXPECT_FALSE(r.pickWithProb(0));
    EXPECT_TRUE(r.pickWithProb(1));
    uint64_t v = r.pick(3, 9);
    EXPECT_GE(v, 3u);
    EXPECT_LE(v, 9u);
    double d = r.pickDouble(-1.5, 2.5);
    EXPECT_GE(d, -1.5);
    EXPECT_LE(d, 2.5);
  }
  // Every draw takes exactly one step, even a degenerate one.
  for (int i = 0; i < 800; ++i)
  {
    twin.rand();
  }
  EXPECT_EQ(r.pick(5, 5), 5u);
  twin.rand();
  EXPECT_EQ(r.rand(), twin.rand());

  // The whole range is not a division by zero.
  Random a(9), b(9);
  EXPECT_EQ(a.pick(0, std::numeric_limits<uint64_t>::max()), b.rand());
  EXPECT_DEATH(a.pick(2, 1), "random pick from 2 to 1");
}

TEST(RandomTest, ThreadGeneratorAndShuffling)
{
  Random& mine = Random::getRandom();
  EXPECT_EQ(&mine, &Random::getRandom());
  uint64_t otherFirst = 0;
  std::thread t([&otherFirst] { otherFirst = Random::getRandom().rand(); });
  t.join();
  // Another thread starts from the fresh seed-0 generator.
  EXPECT_EQ(otherFirst, Random(0).rand());

  std::vector<int> sorted(20);
  std::iota(sorted.begin(), sorted.end(), 0);
  std::vector<int> v = sorted;
  Random r(3);
  std::shuffle(v.begin(), v.end(), r);
  EXPECT_TRUE(std::is_permutation(v.begin(), v.end(), sorted.begin()));
  EXPECT_NE(v, sorted);
}

}  // namespace
}  // namespace tovra::internal
