// Removes shadowing: a binder inside a term that binds again a variable of
// a given outer binder (or of a given set) gets fresh variables. The fresh
// variables are keyed by the outer term, the inner binder and the position,
// so eliminating shadows twice gives the same term.
#ifndef TOVRA__EXPR__ELIM_SHADOW_NODE_CONVERTER_H
#define TOVRA__EXPR__ELIM_SHADOW_NODE_CONVERTER_H

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "expr/node.h"
#include "expr/node_converter.h"

namespace tovra::internal {

class ElimShadowNodeConverter : public NodeConverter
{
 public:
  /** Protects the variables that the binder q binds. */
  ElimShadowNodeConverter(NodeManager* nm, const Node& q);
  /** Protects vars; fresh variables are keyed by n. */
  ElimShadowNodeConverter(NodeManager* nm,
                          const Node& n,
                          const std::unordered_set<Node>& vars);

  /** Renames the protected variables that the binder n binds again. */
  Node postConvert(Node n) override;

  /** The fresh variable for position i of the binder n inside q. */
  static Node getElimShadowVar(const Node& q, const Node& n, size_t i);
  /**
   * The binder q with shadowing removed below it; a variable that occurs
   * again in q's own list is renamed at its later positions.
   */
  static Node eliminateShadow(const Node& q);

 private:
  Node d_outerTerm;
  std::vector<Node> d_outerVars;
};

}  // namespace tovra::internal

#endif
