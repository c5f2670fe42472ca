// The type properties of function types and of the other function-like
// types (selector, tester and updater types). The callers pass the answers
// for the component types, so that no computation here goes as deep as the
// type.
#ifndef TOVRA__THEORY__UF__FUNCTION_PROPERTIES_H
#define TOVRA__THEORY__UF__FUNCTION_PROPERTIES_H

#include <vector>

#include "expr/node.h"
#include "util/cardinality.h"

namespace tovra::internal {

class TypeNode;

namespace theory::uf {

class FunctionProperties
{
 public:
  /**
   * The range cardinality raised to the product of the argument
   * cardinalities. childCards holds the cardinality of each child of type,
   * in order. A tester maps its one child to the Booleans; an updater maps
   * its two children (the datatype and the field) to the datatype.
   */
  static Cardinality computeCardinality(
      const TypeNode& type, const std::vector<Cardinality>& childCards);
  /**
   * The lambda over the bound variables that the node manager keeps for
   * the function type, with rangeGroundTerm as its body.
   */
  static Node mkGroundTerm(const TypeNode& type, const Node& rangeGroundTerm);
};

}  // namespace theory::uf
}  // namespace tovra::internal

#endif
