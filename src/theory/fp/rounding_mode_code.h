// The rounding modes in the order the floating-point theory walks them
// (case splits, enumeration) and their 5-bit one-hot code in word-blasted
// circuits: bit i is set for the i-th mode of that order.
#ifndef TOVRA__THEORY__FP__ROUNDING_MODE_CODE_H
#define TOVRA__THEORY__FP__ROUNDING_MODE_CODE_H

#include <array>
#include <cstdint>

#include "util/rounding_mode.h"

namespace tovra::internal::theory::fp {

constexpr std::array<RoundingMode, 5> s_roundingModes = {
    RoundingMode::ROUND_NEAREST_TIES_TO_EVEN,
    RoundingMode::ROUND_NEAREST_TIES_TO_AWAY,
    RoundingMode::ROUND_TOWARD_POSITIVE,
    RoundingMode::ROUND_TOWARD_NEGATIVE,
    RoundingMode::ROUND_TOWARD_ZERO,
};

/** The width of the one-hot code. */
constexpr uint32_t s_roundingModeCodeWidth = 5;

/**
 * The one-hot code of rm (1, 2, 4, 8, 16 in the order above); 0 for a value
 * that is none of the five modes.
 */
constexpr uint32_t roundingModeCode(RoundingMode rm)
{
  for (uint32_t i = 0; i < s_roundingModes.size(); ++i)
  {
    if (s_roundingModes[i] == rm)
    {
      return uint32_t{1} << i;
    }
  }
  return 0;
}

}  // namespace tovra::internal::theory::fp

#endif
