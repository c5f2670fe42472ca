#include "util/rounding_mode.h"

#include <ostream>

#include "util/fatal_stream.h"

namespace tovra::internal {

std::ostream& operator<<(std::ostream& os, RoundingMode rm)
{
  switch (rm)
  {
    case RoundingMode::ROUND_NEAREST_TIES_TO_EVEN:
      return os << "ROUND_NEAREST_TIES_TO_EVEN";
    case RoundingMode::ROUND_NEAREST_TIES_TO_AWAY:
      return os << "ROUND_NEAREST_TIES_TO_AWAY";
    case RoundingMode::ROUND_TOWARD_NEGATIVE:
      return os << "ROUND_TOWARD_NEGATIVE";
    case RoundingMode::ROUND_TOWARD_POSITIVE:
      return os << "ROUND_TOWARD_POSITIVE";
    case RoundingMode::ROUND_TOWARD_ZERO: return os << "ROUND_TOWARD_ZERO";
  }
  Unreachable();
}

}  // namespace tovra::internal
