// A trie that stores one term under each list of key terms, such as an
// application under the representatives of its arguments. NodeTrie counts
// its references; TNodeTrie does not, for callers that keep every key and
// term alive themselves.
#ifndef TOVRA__EXPR__NODE_TRIE_H
#define TOVRA__EXPR__NODE_TRIE_H

#include <map>
#include <type_traits>
#include <vector>

#include "expr/node.h"

namespace tovra::internal {

template <bool ref_count>
class NodeTemplateTrie
{
 public:
  using NodeT = NodeTemplate<ref_count>;

  NodeTemplateTrie() = default;
  /** Frees long paths without one native call per key. */
  ~NodeTemplateTrie();
  NodeTemplateTrie(NodeTemplateTrie&&) = default;
  NodeTemplateTrie& operator=(NodeTemplateTrie&&) = default;
  NodeTemplateTrie(const NodeTemplateTrie&) = delete;
  NodeTemplateTrie& operator=(const NodeTemplateTrie&) = delete;

  /**
   * The term stored under the keys: at the end of the path, the smallest
   * key of the node reached. Null when the path or the term is missing.
   */
  NodeT existsTerm(const std::vector<NodeT>& reps) const;
  /** The term already stored under the keys, else n, stored now. */
  NodeT addOrGetTerm(NodeT n, const std::vector<NodeT>& reps);
  /** Whether n is the term stored under the keys (now or before). */
  template <bool rc = ref_count, class = std::enable_if_t<rc>>
  bool addTerm(Node n, const std::vector<Node>& reps)
  {
    return addOrGetTerm(n, reps) == n;
  }
  /** The terms at the non-empty nodes exactly depth keys below this one. */
  std::vector<Node> getLeaves(size_t depth) const;
  /** Trace output of the trie under the tag c; it writes nothing. */
  void debugPrint(const char* c, size_t depth = 0) const;

  /** The children by key, in node order; at a path's end the term. */
  std::map<NodeT, NodeTemplateTrie<ref_count>> d_branches;
};

using NodeTrie = NodeTemplateTrie<true>;
using TNodeTrie = NodeTemplateTrie<false>;

}  // namespace tovra::internal

#endif
