// Flattening of nested applications of associative kinds: the operands of
// (+ a (+ b c)) are a, b and c.
#ifndef TOVRA__EXPR__ALGORITHM__FLATTEN_H
#define TOVRA__EXPR__ALGORITHM__FLATTEN_H

#include <cstdint>
#include <vector>

#include "expr/kind.h"
#include "expr/node.h"
#include "expr/node_builder.h"

namespace tovra::internal::expr::algorithm {

/**
 * Appends to children the maximal subterms of t, from left to right, whose
 * kind is none of kinds (the kind of t when none is given). The entries
 * point into t, which the caller keeps alive; a subterm occurring several
 * times is listed as often as it occurs.
 */
template <class... Kinds>
void flatten(TNode t, std::vector<TNode>& children, Kinds... kinds)
{
  if constexpr (sizeof...(kinds) == 0)
  {
    flatten(t, children, t.getKind());
  }
  else
  {
    std::vector<TNode> stack{t};
    while (!stack.empty())
    {
      TNode cur = stack.back();
      stack.pop_back();
      Kind k = cur.getKind();
      if (((k == kinds) || ...))
      {
        // The first child goes on top, so it is taken next.
        for (uint32_t i = cur.getNumChildren(); i > 0; --i)
        {
          stack.push_back(cur[i - 1]);
        }
      }
      else
      {
        children.push_back(cur);
      }
    }
  }
}

/**
 * t with nested applications of its own kind merged into one; t itself when
 * no child has its kind. Nothing is rewritten.
 */
inline Node flatten(NodeManager* nm, TNode t)
{
  Kind k = t.getKind();
  bool nested = false;
  for (TNode c : t)
  {
    if (c.getKind() == k)
    {
      nested = true;
      break;
    }
  }
  if (!nested)
  {
    return t;
  }
  std::vector<TNode> children;
  flatten(t, children, k);
  NodeBuilder nb(nm, k);
  nb.append(children.begin(), children.end());
  return nb.constructNode();
}

}  // namespace tovra::internal::expr::algorithm

#endif
