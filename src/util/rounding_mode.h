// The five IEEE 754 rounding modes of the floating-point theory. A rounding
// mode is the payload of a rounding-mode constant.
#ifndef TOVRA__UTIL__ROUNDING_MODE_H
#define TOVRA__UTIL__ROUNDING_MODE_H

#include <cstdint>
#include <iosfwd>

namespace tovra::internal {

// Nearest-even and the directed modes carry the values of the x86
// floating-point environment's FE_ constants; nearest-away, which that
// environment lacks, has a value of its own.
enum class RoundingMode : uint32_t
{
  ROUND_NEAREST_TIES_TO_EVEN = 0,
  ROUND_NEAREST_TIES_TO_AWAY = 15,
  ROUND_TOWARD_NEGATIVE = 1024,
  ROUND_TOWARD_POSITIVE = 2048,
  ROUND_TOWARD_ZERO = 3072,
};

/** Hashes a rounding mode to its value. */
struct RoundingModeHashFunction
{
  uint64_t operator()(RoundingMode rm) const
  {
    return static_cast<uint64_t>(rm);
  }
};

/** Writes the enumerator's name, e.g. "ROUND_TOWARD_ZERO". */
std::ostream& operator<<(std::ostream& os, RoundingMode rm);

}  // namespace tovra::internal

#endif
