// Facts about floating-point sorts shared by the theory and the type layer.
#ifndef TOVRA__THEORY__FP__THEORY_FP_UTILS_H
#define TOVRA__THEORY__FP__THEORY_FP_UTILS_H

#include "util/integer.h"

namespace tovra::internal {

class TypeNode;

namespace theory::fp::utils {

/**
 * The number of distinct values of a floating-point sort: the two
 * infinities, one NaN, both zeros and the finite nonzero values.
 */
Integer getCardinality(const TypeNode& type);

}  // namespace theory::fp::utils
}  // namespace tovra::internal

#endif
