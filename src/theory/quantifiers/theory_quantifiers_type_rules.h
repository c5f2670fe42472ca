// Type rules of the quantifier kinds.
#ifndef TOVRA__THEORY__QUANTIFIERS__THEORY_QUANTIFIERS_TYPE_RULES_H
#define TOVRA__THEORY__QUANTIFIERS__THEORY_QUANTIFIERS_TYPE_RULES_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal {

class NodeManager;

namespace theory::quantifiers {

/** BOUND_VAR_LIST: the type of bound variable lists. */
class QuantifierBoundVarListTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

}  // namespace theory::quantifiers
}  // namespace tovra::internal

#endif
