// Lazy depth-first iteration over the distinct subterms of a term, in pre-
// or post-order, skipping chosen subterms with everything below them. Only
// children are walked: the operator of a parameterized kind is not visited.
#ifndef TOVRA__EXPR__NODE_TRAVERSAL_H
#define TOVRA__EXPR__NODE_TRAVERSAL_H

#include <cstddef>
#include <functional>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "expr/node.h"

namespace tovra::internal {

enum class VisitOrder
{
  /** A node is produced when first reached, before its subterms. */
  PRE_ORDER,
  /** A node is produced after all its subterms. */
  POST_ORDER
};

class NodeDfsIterator
{
 public:
  using value_type = TNode;
  using pointer = TNode*;
  using reference = TNode&;
  using iterator_category = std::forward_iterator_tag;
  using difference_type = std::ptrdiff_t;

  /** Does no work: the first node is found when the iterator is first used. */
  NodeDfsIterator(TNode n, VisitOrder order, std::function<bool(TNode)> skipIf);
  /** The end iterator. */
  explicit NodeDfsIterator(VisitOrder order);

  NodeDfsIterator& operator++();
  NodeDfsIterator operator++(int);
  /** The current node; the null node after the end. */
  TNode& operator*();
  /** Equal when the stacks and the current nodes are the same. */
  bool operator==(NodeDfsIterator& other);
  bool operator!=(NodeDfsIterator& other);

 private:
  void initializeIfUninitialized();
  void advanceToNextVisit();

  /** Nodes still to be handled, top at the end. */
  std::vector<TNode> d_stack;
  /** Absent: not met yet; false: children pushed; true: produced. */
  std::unordered_map<TNode, bool> d_visited;
  VisitOrder d_order;
  TNode d_current;
  /** True for a node to skip with everything below it. */
  std::function<bool(TNode)> d_skipIf;
};

class NodeDfsIterable
{
 public:
  NodeDfsIterable(
      TNode n,
      VisitOrder order = VisitOrder::POST_ORDER,
      std::function<bool(TNode)> skipIf = [](TNode) { return false; });

  NodeDfsIterator begin() const;
  NodeDfsIterator end() const;

 private:
  TNode d_node;
  VisitOrder d_order;
  std::function<bool(TNode)> d_skipIf;
};

}  // namespace tovra::internal

#endif
