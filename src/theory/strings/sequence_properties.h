// The type properties of sequence types.
#ifndef TOVRA__THEORY__STRINGS__SEQUENCE_PROPERTIES_H
#define TOVRA__THEORY__STRINGS__SEQUENCE_PROPERTIES_H

#include "expr/node.h"
#include "util/cardinality.h"

namespace tovra::internal {

class TypeNode;

namespace theory::strings {

class SequenceProperties
{
 public:
  /** Countably infinite, whatever the element type. */
  static Cardinality computeCardinality(const TypeNode& type);
  /** The empty sequence of the sequence type. */
  static Node mkGroundTerm(const TypeNode& type);
};

}  // namespace theory::strings
}  // namespace tovra::internal

#endif
