// Why an answer is unknown. This is the public enumeration; the public API
// exposes it as it is.
#ifndef TOVRA__UTIL__UNKNOWN_EXPLANATION_H
#define TOVRA__UTIL__UNKNOWN_EXPLANATION_H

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
 * Writes the enumerator name; throws for a value that is none, writing
 * nothing.
 */
std::ostream& operator<<(std::ostream& out, UnknownExplanation e);

}  // namespace tovra

#endif
