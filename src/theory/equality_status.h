// The answer to whether two terms are equal, shared by the theories, the
// theory engine and the care graph.
#ifndef TOVRA__THEORY__EQUALITY_STATUS_H
#define TOVRA__THEORY__EQUALITY_STATUS_H

#include <cstdint>
#include <iosfwd>

namespace tovra::internal::theory {

enum EqualityStatus : uint32_t
{
  /** Equal, and already known to the propositional level. */
  EQUALITY_TRUE_AND_PROPAGATED,
  /** Disequal, and already known to the propositional level. */
  EQUALITY_FALSE_AND_PROPAGATED,
  EQUALITY_TRUE,
  EQUALITY_FALSE,
  /** Equal in the current candidate model only. */
  EQUALITY_TRUE_IN_MODEL,
  /** Disequal in the current candidate model only. */
  EQUALITY_FALSE_IN_MODEL,
  EQUALITY_UNKNOWN,
};

/**
 * Whether both statuses say equal, or both say disequal, whatever their
 * degree; EQUALITY_UNKNOWN agrees with nothing, not even with itself.
 */
bool equalityStatusCompatible(EqualityStatus s1, EqualityStatus s2);

/** Writes the enumerator name; any other value is a fatal error. */
std::ostream& operator<<(std::ostream& out, EqualityStatus s);

}  // namespace tovra::internal::theory

#endif
