// Computes, and on request checks, the type of a term by the type rule of
// its kind. It caches nothing: the node manager's type walk does.
#ifndef TOVRA__EXPR__TYPE_CHECKER_H
#define TOVRA__EXPR__TYPE_CHECKER_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal {

class NodeManager;

namespace expr {

class TypeChecker
{
 public:
  /** The type of n when its kind alone fixes it; otherwise the null type. */
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  /**
   * The type of n from its children's cached types; with check, the rule
   * also verifies them. An ill-typed term gives the null type and one
   * complaint on errOut when that is given.
   */
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut = nullptr);
  /** Whether the operator application n is a constant value. */
  static bool computeIsConst(NodeManager* nm, TNode n);

 private:
  /** The type recorded on a leaf when it was made. */
  static TypeNode storedType(TNode n);
};

}  // namespace expr
}  // namespace tovra::internal

#endif
