// Free functions over bit-vector terms.
#ifndef TOVRA__THEORY__BV__THEORY_BV_UTILS_H
#define TOVRA__THEORY__BV__THEORY_BV_UTILS_H

#include <cstdint>

#include "expr/node.h"

namespace tovra::internal {

class NodeManager;

namespace theory::bv::utils {

/** The width of the bit-vector type of t. */
uint32_t getSize(TNode t);
/** The constant 0 of width size. */
Node mkZero(NodeManager* nm, uint32_t size);
/** The constant 1 of width size. */
Node mkOne(NodeManager* nm, uint32_t size);

}  // namespace theory::bv::utils
}  // namespace tovra::internal

#endif
