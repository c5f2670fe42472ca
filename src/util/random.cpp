#include "util/random.h"

#include "util/fatal_stream.h"

namespace tovra::internal {

void Random::setSeed(uint64_t seed)
{
  d_seed = seed == 0 ? std::numeric_limits<uint64_t>::max() : seed;
  d_state = d_seed;
}

Random& Random::getRandom()
{
  thread_local Random s_current(0);
  return s_current;
}

uint64_t Random::rand()
{
  uint64_t x = d_state;
  x ^= x >> 12;
  x ^= x << 25;
  x ^= x >> 27;
  d_state = x;
  return x * 0x2545F4914F6CDD1DULL;
}

uint64_t Random::pick(uint64_t from, uint64_t to)
{
  AlwaysAssert(from <= to) << "random pick from " << from << " to " << to;
  uint64_t x = rand();
  uint64_t range = to - from + 1;
  // The whole 64-bit range wraps to 0: every draw is then in range.
  return range == 0 ? x : from + x % range;
}

double Random::pickDouble(double low, double high)
{
  double unit = static_cast<double>(rand()) / static_cast<double>(max());
  return low + (high - low) * unit;
}

bool Random::pickWithProb(double p)
{
  return rand() % 1000 < static_cast<uint64_t>(p * 1000);
}

}  // namespace tovra::internal
