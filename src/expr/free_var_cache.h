// Numbered variables per type: the i-th variable of a type is always the
// same node, so terms built over them can be compared and cached.
#ifndef TOVRA__EXPR__FREE_VAR_CACHE_H
#define TOVRA__EXPR__FREE_VAR_CACHE_H

#include <map>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal {

class FreeVarCache
{
 public:
  /** The unnamed bound variable of index i of type tn, made on demand. */
  Node getFreeVar(const TypeNode& tn, size_t i);
  /** The variable whose index is the count of tn in counts, then +1. */
  Node getFreeVarInc(const TypeNode& tn, std::map<TypeNode, size_t>& counts);
  bool isFreeVar(const Node& n) const;
  /** The index of n among the variables of its type; 0 if none. */
  size_t getFreeVarId(const Node& n) const;
  /** Whether a variable of this cache occurs in n (n itself counts). */
  bool hasFreeVar(const Node& n) const;

 private:
  std::map<TypeNode, std::vector<Node>> d_fv;
  std::map<Node, size_t> d_fvId;
  std::vector<Node> d_allVars;
};

}  // namespace tovra::internal

#endif
