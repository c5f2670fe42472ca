// A term together with its value in a term context.
#ifndef TOVRA__THEORY__TCTX_NODE_H
#define TOVRA__THEORY__TCTX_NODE_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "expr/node.h"
#include "expr/node_builder.h"
#include "theory/term_context.h"

namespace tovra::internal {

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

  /**
   * n, whose value in tctx is val, with every child replaced by what cache
   * holds for the child and its value; n itself when no child changes.
   * cache maps a TCtxKey to a Node and holds every child of n.
   */
  template <class Cache>
  static Node rebuildFromChildren(NodeManager* nm,
                                  TNode n,
                                  uint32_t val,
                                  const TermContext& tctx,
                                  const Cache& cache);

 private:
  Node d_term;
  uint32_t d_value;
  const TermContext* d_termContext;
};

template <class Cache>
Node TCtxNode::rebuildFromChildren(NodeManager* nm,
                                   TNode n,
                                   uint32_t val,
                                   const TermContext& tctx,
                                   const Cache& cache)
{
  NodeBuilder nb(nm, n.getKind());
  if (n.getMetaKind() == kind::metakind::PARAMETERIZED)
  {
    nb << n.getOperator();
  }
  bool childChanged = false;
  for (size_t i = 0, nchild = n.getNumChildren(); i < nchild; ++i)
  {
    Node newChild = cache[TCtxKey(n[i], tctx.computeValue(n, val, i))];
    childChanged = childChanged || newChild != n[i];
    nb << newChild;
  }
  return childChanged ? nb.constructNode() : Node(n);
}

}  // namespace tovra::internal

#endif
