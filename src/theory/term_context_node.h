// A term together with its value in a term context.
#ifndef TOVRA__THEORY__TERM_CONTEXT_NODE_H
#define TOVRA__THEORY__TERM_CONTEXT_NODE_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "expr/node.h"

namespace tovra::internal {

class TermContext;

/** A term with its value: the key of caches of term-context traversals. */
using TCtxKey = std::pair<Node, uint32_t>;

struct TCtxKeyHash
{
  size_t operator()(const TCtxKey& key) const
  {
    return std::hash<Node>()(key.first) * 31 + key.second;
  }
};

class TCtxNode
{
 public:
  /** n at the root: the context's initial value. */
  TCtxNode(Node n, const TermContext* tctx);
  TCtxNode(Node n, uint32_t val, const TermContext* tctx);

  size_t getNumChildren() const;
  /** Child i with the value the context computes for it. */
  TCtxNode getChild(size_t i) const;
  Node getNode() const { return d_term; }
  uint32_t getContextId() const { return d_value; }
  const TermContext* getTermContext() const { return d_termContext; }
  /** The node that stands for this pair in caches keyed by nodes. */
  Node getNodeHash() const;

  /** (SEXPR n v), v as an integer constant. */
  static Node computeNodeHash(Node n, uint32_t val);
  /**
   * The term of a node made by computeNodeHash, storing its value in val;
   * the null node (val untouched) for any other node.
   */
  static Node decomposeNodeHash(Node h, uint32_t& val);

 private:
  Node d_term;
  uint32_t d_value;
  const TermContext* d_termContext;
};

}  // namespace tovra::internal

#endif
