// Random bit-vector and floating-point values drawn from the calling
// thread's generator: uniform bit patterns, and floating-point values biased
// towards the special and boundary values of their format.
#ifndef TOVRA__UTIL__SAMPLER_H
#define TOVRA__UTIL__SAMPLER_H

#include <cstdint>

#include "util/bitvector.h"
#include "util/floating_point.h"

namespace tovra::internal {

class Sampler
{
 public:
  /** Bits drawn from the most significant down, each a fair coin. */
  static BitVector pickBvUniform(uint32_t width);
  /** The value whose IEEE encoding is uniform over e + s bits. */
  static FloatingPoint pickFpUniform(uint32_t e, uint32_t s);
  /**
   * With probability 0.2 one of the 13 special values of the format,
   * otherwise a value with a random sign and exponent and significand
   * fields of random shapes; never NaN or infinite in that case.
   * Needs e >= 2 and s >= 2.
   */
  static FloatingPoint pickFpBiased(uint32_t e, uint32_t s);
};

}  // namespace tovra::internal

#endif
