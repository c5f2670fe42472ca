// Reporting pairs of terms stored in a trie whose key lists differ, under
// the control of a callback: the care-pair computations of the theories
// use it to find pairs of applications whose arguments should be compared.
#ifndef TOVRA__EXPR__NODE_TRIE_ALGORITHM_H
#define TOVRA__EXPR__NODE_TRIE_ALGORITHM_H

#include <cstddef>

#include "expr/node.h"
#include "expr/node_trie.h"

namespace tovra::internal {

class NodeTriePathPairProcessCallback
{
 public:
  virtual ~NodeTriePathPairProcessCallback() {}
  /** Whether to follow key a of the first path together with key b. */
  virtual bool considerPath(TNode a, TNode b) = 0;
  /** Receives the terms at the ends of two followed paths. */
  virtual void processData(TNode fa, TNode fb) = 0;
};

/**
 * Reports, through callback, each pair of terms of t whose key lists share
 * a prefix, then differ in a pair of keys accepted by considerPath, and
 * have every later pair of keys accepted too; the term whose path takes
 * the smaller key at the split comes first. Every path of t must have
 * exactly arity keys.
 */
void nodeTriePathPairProcess(const TNodeTrie* t,
                             size_t arity,
                             NodeTriePathPairProcessCallback& callback);

}  // namespace tovra::internal

#endif
