// The pseudo-random number generator (xorshift64*). Each thread has its
// own generator, reached through getRandom; the solver engine reseeds it.
#ifndef TOVRA__UTIL__RANDOM_H
#define TOVRA__UTIL__RANDOM_H

#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace tovra::internal {

class Random
{
 public:
  using result_type = uint64_t;

  /** Seed 0 is replaced by all ones, a valid xorshift state. */
  explicit Random(uint64_t seed) { setSeed(seed); }
  void setSeed(uint64_t seed);

  /** The calling thread's generator, made with seed 0 on first use. */
  static Random& getRandom();

  /** The next 64-bit number. Every draw advances the state by one step. */
  uint64_t rand();
  // A uniform random bit generator over the whole unsigned 64-bit range.
  uint64_t operator()() { return rand(); }
  static constexpr uint64_t min() { return 0; }
  static constexpr uint64_t max() { return std::numeric_limits<uint64_t>::max(); }

  /** A number in from .. to (from <= to). */
  uint64_t pick(uint64_t from, uint64_t to);
  /** A double in [low, high]. */
  double pickDouble(double low, double high);
  /** True with probability p, in steps of 1/1000. */
  bool pickWithProb(double p);
  /** Fisher-Yates over this generator: the same seed, the same order. */
  template <class T>
  void shuffle(std::vector<T>& v)
  {
    for (std::size_t i = v.size(); i > 1; i--)
    {
      std::swap(v[i - 1], v[pick(0, i - 1)]);
    }
  }

 private:
  uint64_t d_seed;
  uint64_t d_state;
};

}  // namespace tovra::internal

#endif
