// What the evaluation state knows of one watched variable: the watched
// formulas that bind it.
#ifndef TOVRA__THEORY__QUANTIFIERS__IEVAL__FREE_VAR_INFO_H
#define TOVRA__THEORY__QUANTIFIERS__IEVAL__FREE_VAR_INFO_H

#include "context/cdlist.h"
#include "expr/node.h"

namespace tovra::internal::theory::quantifiers::ieval {

class FreeVarInfo
{
 public:
  explicit FreeVarInfo(context::Context* c) : d_quantList(c) {}
  context::CDList<Node> d_quantList;
};

}  // namespace tovra::internal::theory::quantifiers::ieval

#endif
