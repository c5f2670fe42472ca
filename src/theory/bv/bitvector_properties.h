// The cardinality of bit-vector types.
#ifndef TOVRA__THEORY__BV__BITVECTOR_PROPERTIES_H
#define TOVRA__THEORY__BV__BITVECTOR_PROPERTIES_H

#include "util/cardinality.h"

namespace tovra::internal {

class TypeNode;

namespace theory::bv {

class BitVectorProperties
{
 public:
  /** 2 to the power of the width; 0 for width 0. */
  static Cardinality computeCardinality(const TypeNode& type);
};

}  // namespace theory::bv
}  // namespace tovra::internal

#endif
