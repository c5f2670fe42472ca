// Why an answer is unknown.
#ifndef TOVRA__TOVRA_UNKNOWN_EXPLANATION_H
#define TOVRA__TOVRA_UNKNOWN_EXPLANATION_H

#include <cstdint>
#include <iosfwd>

namespace tovra {

enum class UnknownExplanation : int32_t
{
  REQUIRES_FULL_CHECK = 0,
  INCOMPLETE = 1,
  TIMEOUT = 2,
  RESOURCEOUT = 3,
  MEMOUT = 4,
  INTERRUPTED = 5,
  UNSUPPORTED = 6,
  OTHER = 7,
  REQUIRES_CHECK_AGAIN = 8,
  UNKNOWN_REASON = 9,
};

/**
 * Writes the enumerator name; throws TOVRAApiException for a value that is
 * none, writing nothing.
 */
std::ostream& operator<<(std::ostream& out, UnknownExplanation e);

}  // namespace tovra

#endif
