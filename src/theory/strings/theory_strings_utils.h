// Builders of string and sequence terms shared by the strings theory.
#ifndef TOVRA__THEORY__STRINGS__THEORY_STRINGS_UTILS_H
#define TOVRA__THEORY__STRINGS__THEORY_STRINGS_UTILS_H

#include "expr/node.h"

namespace tovra::internal::theory::strings::utils {

/**
 * The term that builds the constant sequence c from its elements: c itself
 * when it is empty, the unit sequence of its one element, else the
 * concatenation of the unit sequences of its elements in order.
 */
Node mkConcatForConstSequence(const Node& c);

}  // namespace tovra::internal::theory::strings::utils

#endif
