// Type rules of the Boolean connectives and if-then-else.
#ifndef TOVRA__THEORY__BOOLEANS__THEORY_BOOL_TYPE_RULES_H
#define TOVRA__THEORY__BOOLEANS__THEORY_BOOL_TYPE_RULES_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal {

class NodeManager;

namespace theory::boolean {

/** The Boolean type or the fully abstract type. */
bool isMaybeBoolean(const TypeNode& tn);

/** CONST_BOOLEAN, NOT, AND, IMPLIES, OR, XOR: Boolean. */
class BooleanTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

/** ITE: the least upper bound of the branch types. */
class IteTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

}  // namespace theory::boolean
}  // namespace tovra::internal

#endif
