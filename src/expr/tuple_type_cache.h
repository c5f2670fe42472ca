// The trie over component types under which the node manager keeps its
// tuple types, so that each tuple type is declared once.
#ifndef TOVRA__EXPR__TUPLE_TYPE_CACHE_H
#define TOVRA__EXPR__TUPLE_TYPE_CACHE_H

#include <map>
#include <memory>
#include <vector>

#include "expr/node_manager.h"

namespace tovra::internal {

class NodeManager::TupleTypeCache
{
 public:
  TupleTypeCache() {}
  ~TupleTypeCache();
  TupleTypeCache(const TupleTypeCache&) = delete;
  TupleTypeCache& operator=(const TupleTypeCache&) = delete;

  /** The tuple type of types, declared on first request. */
  TypeNode getTupleType(NodeManager* nm, const std::vector<TypeNode>& types);

 private:
  std::map<TypeNode, std::unique_ptr<TupleTypeCache>> d_children;
  /** The tuple type whose component list ends here. */
  TypeNode d_data;
};

}  // namespace tovra::internal

#endif
