// Bounded integers: the quantifiers module that bounds integer variables
// of quantified formulas. Only the test of its marker exists so far; the
// module itself is not built, so no formula carries the marker.
#ifndef TOVRA__THEORY__QUANTIFIERS__FMF__BOUNDED_INTEGERS_H
#define TOVRA__THEORY__QUANTIFIERS__FMF__BOUNDED_INTEGERS_H

#include "expr/node.h"
#include "expr/node_manager.h"
#include "expr/quantifiers_attributes.h"

namespace tovra::internal::theory::quantifiers {

class BoundedIntegers
{
 public:
  /** Whether n is the marker that bounded integers put on its formulas. */
  static bool isBoundedForallAttribute(Node n)
  {
    return n.getAttribute(BoundedQuantAttribute());
  }
};

}  // namespace tovra::internal::theory::quantifiers

#endif
