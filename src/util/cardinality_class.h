// The coarse size classes that types and datatypes report.
#ifndef TOVRA__UTIL__CARDINALITY_CLASS_H
#define TOVRA__UTIL__CARDINALITY_CLASS_H

#include <cstdint>
#include <iosfwd>

namespace tovra::internal {

/**
 * The interpreted classes belong to types whose size depends on the
 * uninterpreted sorts in them: they are finite only when uninterpreted
 * sorts are treated as finite.
 */
enum class CardinalityClass : uint32_t
{
  /** Exactly one value. */
  ONE,
  /** One value when uninterpreted sorts have one. */
  INTERPRETED_ONE,
  FINITE,
  /** Finite when uninterpreted sorts are. */
  INTERPRETED_FINITE,
  INFINITE,
  UNKNOWN
};

/** The enumerator's name, "?CardinalityClass?" for any other value. */
const char* toString(CardinalityClass c);
std::ostream& operator<<(std::ostream& os, CardinalityClass c);

/**
 * INTERPRETED_FINITE for INTERPRETED_ONE with FINITE (either order), else
 * the larger class.
 */
CardinalityClass maxCardinalityClass(CardinalityClass c1, CardinalityClass c2);

/**
 * Whether the class is finite; the interpreted classes are finite exactly
 * when interpretedFinite holds.
 */
bool isCardinalityClassFinite(CardinalityClass c, bool interpretedFinite);

}  // namespace tovra::internal

#endif
