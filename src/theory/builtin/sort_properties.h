// Ground terms of uninterpreted sorts, and of any type that has no ground
// term of its own making.
#ifndef TOVRA__THEORY__BUILTIN__SORT_PROPERTIES_H
#define TOVRA__THEORY__BUILTIN__SORT_PROPERTIES_H

#include "expr/node.h"

namespace tovra::internal {

class TypeNode;

namespace theory::builtin {

class SortProperties
{
 public:
  /**
   * The skolem "ground_term" indexed by the sort-to-term constant of type:
   * the same type always gives the same skolem.
   */
  static Node mkGroundTerm(const TypeNode& type);
};

}  // namespace theory::builtin
}  // namespace tovra::internal

#endif
