#include "expr/node_traversal.h"

#include <utility>

namespace tovra::internal {

NodeDfsIterator::NodeDfsIterator(TNode n,
                                 VisitOrder order,
                                 std::function<bool(TNode)> skipIf)
    : d_stack{n},
      d_order(order),
      d_current(TNode::null()),
      d_skipIf(std::move(skipIf))
{
  d_visited.max_load_factor(1.0);
}

NodeDfsIterator::NodeDfsIterator(VisitOrder order)
    : d_order(order),
      d_current(TNode::null()),
      d_skipIf([](TNode) { return false; })
{
}

NodeDfsIterator& NodeDfsIterator::operator++()
{
  initializeIfUninitialized();
  advanceToNextVisit();
  return *this;
}

NodeDfsIterator NodeDfsIterator::operator++(int)
{
  NodeDfsIterator copy = *this;
  ++*this;
  return copy;
}

TNode& NodeDfsIterator::operator*()
{
  initializeIfUninitialized();
  return d_current;
}

bool NodeDfsIterator::operator==(NodeDfsIterator& other)
{
  initializeIfUninitialized();
  other.initializeIfUninitialized();
  return d_stack == other.d_stack && d_current == other.d_current;
}

bool NodeDfsIterator::operator!=(NodeDfsIterator& other)
{
  return !(*this == other);
}

void NodeDfsIterator::initializeIfUninitialized()
{
  if (d_current.isNull())
  {
    advanceToNextVisit();
  }
}

void NodeDfsIterator::advanceToNextVisit()
{
  while (!d_stack.empty())
  {
    TNode back = d_stack.back();
    auto it = d_visited.find(back);
    if (it != d_visited.end())
    {
      d_stack.pop_back();
      if (d_order == VisitOrder::POST_ORDER && !it->second)
      {
        it->second = true;
        d_current = back;
        return;
      }
      continue;
    }
    if (d_skipIf(back))
    {
      d_stack.pop_back();
      continue;
    }
    d_visited.emplace(back, false);
    d_current = back;
    // The first child goes on top, so children are handled in order.
    for (uint32_t i = back.getNumChildren(); i > 0; --i)
    {
      d_stack.push_back(back[i - 1]);
    }
    if (d_order == VisitOrder::PRE_ORDER)
    {
      return;
    }
  }
  d_current = TNode::null();
}

NodeDfsIterable::NodeDfsIterable(TNode n,
                                 VisitOrder order,
                                 std::function<bool(TNode)> skipIf)
    : d_node(n), d_order(order), d_skipIf(std::move(skipIf))
{
}

NodeDfsIterator NodeDfsIterable::begin() const
{
  return NodeDfsIterator(d_node, d_order, d_skipIf);
}

NodeDfsIterator NodeDfsIterable::end() const
{
  return NodeDfsIterator(d_order);
}

}  // namespace tovra::internal
