// The cardinality of constructor types.
#ifndef TOVRA__THEORY__DATATYPES__CONSTRUCTOR_PROPERTIES_H
#define TOVRA__THEORY__DATATYPES__CONSTRUCTOR_PROPERTIES_H

#include <vector>

#include "util/cardinality.h"

namespace tovra::internal::theory::datatypes {

class ConstructorProperties
{
 public:
  /**
   * The product of the cardinalities of the argument types, given in
   * order; 1 for a constructor without arguments.
   */
  static Cardinality computeCardinality(
      const std::vector<Cardinality>& argCards);
};

}  // namespace tovra::internal::theory::datatypes

#endif
