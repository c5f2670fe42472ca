// Facts about floating-point sorts shared by the theory and the type layer.
#ifndef TOVRA__THEORY__FP__THEORY_FP_UTILS_H
#define TOVRA__THEORY__FP__THEORY_FP_UTILS_H

#include <cstdint>

#include "expr/node.h"
#include "util/integer.h"

namespace tovra::internal {

class TypeNode;

namespace theory::fp::utils {

/**
 * The largest exponent and significand widths handled at all. Beyond them
 * values, cardinalities and circuits outgrow any machine; Float256 (19/237)
 * is well inside.
 */
constexpr uint32_t s_maxExponentWidth = 24;
constexpr uint32_t s_maxSignificandWidth = 4096;

/**
 * The number of distinct values of a floating-point sort: the two
 * infinities, one NaN, both zeros and the finite nonzero values. Throws
 * SafeLogicException for a sort above the size cap.
 */
Integer getCardinality(const TypeNode& type);

/**
 * Throws SafeLogicException when n has a floating-point sort other than
 * Float32 and Float64 (used while the experimental solver is off).
 */
void checkForExperimentalFloatingPointType(const Node& n);

/** Throws SafeLogicException when type is a floating-point sort above the
 * size cap. */
void checkFloatingPointSizeCap(const TypeNode& type);

}  // namespace theory::fp::utils
}  // namespace tovra::internal

#endif
