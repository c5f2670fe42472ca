// Walks either a node itself or its children with one loop: the linear
// normal forms treat a single variable and a product of factors alike.
#ifndef TOVRA__EXPR__NODE_SELF_ITERATOR_H
#define TOVRA__EXPR__NODE_SELF_ITERATOR_H

#include "expr/node.h"
#include "expr/node_value.h"

namespace tovra::internal::expr {

class NodeSelfIterator
{
 public:
  /** Yields n once. */
  static NodeSelfIterator self(TNode n) { return NodeSelfIterator(Node(n)); }
  /** Yields the children from position i. */
  static NodeSelfIterator child(NodeValue* const* i)
  {
    return NodeSelfIterator(i);
  }

  Node operator*() const { return d_node.isNull() ? Node(*d_i) : d_node; }
  NodeSelfIterator& operator++()
  {
    if (d_node.isNull())
    {
      ++d_i;
    }
    else
    {
      d_i = d_node.getNodeValue()->nv_end();
      d_node = Node::null();
    }
    return *this;
  }
  bool operator==(const NodeSelfIterator& i) const
  {
    return d_node == i.d_node && d_i == i.d_i;
  }
  bool operator!=(const NodeSelfIterator& i) const { return !(*this == i); }

 private:
  explicit NodeSelfIterator(Node n) : d_node(n), d_i(nullptr) {}
  explicit NodeSelfIterator(NodeValue* const* i) : d_i(i) {}

  Node d_node;
  NodeValue* const* d_i;
};

}  // namespace tovra::internal::expr

#endif
