// A trie of partially specified term vectors with a covering lookup: the
// failure masks of term-tuple enumeration.
#ifndef TOVRA__THEORY__QUANTIFIERS__INDEX_TRIE_H
#define TOVRA__THEORY__QUANTIFIERS__INDEX_TRIE_H

#include <cstdint>
#include <utility>
#include <vector>

#include "expr/node.h"

namespace tovra::internal::theory::quantifiers {

class IndexTrie
{
 public:
  explicit IndexTrie(bool ignoreFullySpecified = true);
  virtual ~IndexTrie();
  IndexTrie(const IndexTrie&) = delete;
  IndexTrie& operator=(const IndexTrie&) = delete;

  /** Records values at the positions where mask is true, blank elsewhere. */
  void add(const std::vector<bool>& mask, const std::vector<Node>& values);
  /**
   * Whether a recorded vector covers members; nonBlankLength is raised to
   * one past the deepest specified position compared.
   */
  bool find(const std::vector<Node>& members, uint64_t& nonBlankLength) const;

 private:
  struct Node_
  {
    std::vector<std::pair<Node, Node_*>> d_children;
    Node_* d_blank = nullptr;
  };
  /** Null means every continuation is covered. */
  Node_* addRec(Node_* n,
                size_t index,
                size_t cnt,
                const std::vector<bool>& mask,
                const std::vector<Node>& values);
  bool findRec(const Node_* n,
               size_t index,
               const std::vector<Node>& members,
               uint64_t& nonBlankLength) const;
  static void freeRec(Node_* n);

  bool d_ignoreFullySpecified;
  Node_* d_root;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
