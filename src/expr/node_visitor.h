// A post-order walk over a term that leaves every decision to a visitor:
// which nodes count as visited (possibly depending on the parent through
// which they are reached) and what to do at each node. Only children are
// walked: the operator of a parameterized kind is not visited.
#ifndef TOVRA__EXPR__NODE_VISITOR_H
#define TOVRA__EXPR__NODE_VISITOR_H

#include <vector>

#include "expr/node.h"

namespace tovra::internal {

/**
 * Visitor supplies start(root), alreadyVisited(current, parent),
 * visit(current, parent) and done(root); run returns what done returns.
 */
template <class Visitor>
class NodeVisitor
{
 public:
  struct stack_element
  {
    TNode d_node;
    /** The node through which it was pushed; the root is its own parent. */
    TNode d_parent;
    bool d_childrenAdded;
  };

  static decltype(auto) run(Visitor& visitor, TNode node)
  {
    visitor.start(node);
    std::vector<stack_element> stack{{node, node, false}};
    while (!stack.empty())
    {
      stack_element& top = stack.back();
      TNode current = top.d_node;
      TNode parent = top.d_parent;
      if (visitor.alreadyVisited(current, parent))
      {
        stack.pop_back();
      }
      else if (top.d_childrenAdded)
      {
        visitor.visit(current, parent);
        stack.pop_back();
      }
      else
      {
        top.d_childrenAdded = true;
        for (TNode child : current)
        {
          if (!visitor.alreadyVisited(child, current))
          {
            stack.push_back({child, current, false});
          }
        }
      }
    }
    return visitor.done(node);
  }
};

}  // namespace tovra::internal

#endif
