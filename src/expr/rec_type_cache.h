// The trie over fields (type, then name) under which the node manager
// keeps its record types, so that each record type is declared once.
#ifndef TOVRA__EXPR__REC_TYPE_CACHE_H
#define TOVRA__EXPR__REC_TYPE_CACHE_H

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "expr/node_manager.h"

namespace tovra::internal {

class NodeManager::RecTypeCache
{
 public:
  RecTypeCache() {}
  ~RecTypeCache();
  RecTypeCache(const RecTypeCache&) = delete;
  RecTypeCache& operator=(const RecTypeCache&) = delete;

  /** The record type of the fields, declared on first request. */
  TypeNode getRecordType(
      NodeManager* nm,
      const std::vector<std::pair<std::string, TypeNode>>& fields);

 private:
  std::map<TypeNode, std::map<std::string, std::unique_ptr<RecTypeCache>>>
      d_children;
  /** The record type whose field list ends here. */
  TypeNode d_data;
};

}  // namespace tovra::internal

#endif
