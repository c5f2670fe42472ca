// A trie of terms stored under lists of key terms that answers whether
// some stored list is a subset of a given list, as when looking for a known
// unsatisfiable core inside a larger set of formulas.
#ifndef TOVRA__EXPR__VARIADIC_TRIE_H
#define TOVRA__EXPR__VARIADIC_TRIE_H

#include <map>
#include <vector>

#include "expr/node.h"

namespace tovra::internal {

class VariadicTrie
{
 public:
  VariadicTrie() = default;
  /** Frees long paths without one native call per key. */
  ~VariadicTrie();
  VariadicTrie(VariadicTrie&&) = default;
  VariadicTrie& operator=(VariadicTrie&&) = default;
  VariadicTrie(const VariadicTrie&) = delete;
  VariadicTrie& operator=(const VariadicTrie&) = delete;

  /**
   * Stores n under the keys, in the given order, unless a term is stored
   * there already; returns whether n was stored.
   */
  bool add(Node n, const std::vector<Node>& i);
  /** Whether some path to a stored term uses only keys that occur in is. */
  bool hasSubset(const std::vector<Node>& is) const;

  std::map<Node, VariadicTrie> d_branches;
  /** The term stored at this node; null when none. */
  Node d_term;
};

}  // namespace tovra::internal

#endif
