// The order in which the theory engine preregisters terms: every subterm
// once, children before their parents, on an explicit stack. The fixtures
// of the theory solvers preregister through it.
#ifndef TOVRA__TEST__UNIT__THEORY__SUBTERM_WALK_H
#define TOVRA__TEST__UNIT__THEORY__SUBTERM_WALK_H

#include <set>
#include <utility>
#include <vector>

#include "expr/node.h"

namespace tovra::internal::test {

/** Calls f on each subterm of n not yet in visited, children first. */
template <class F>
void forSubtermsChildrenFirst(const Node& n, std::set<Node>& visited, F f)
{
  std::vector<std::pair<TNode, bool>> stack{{n, false}};
  while (!stack.empty())
  {
    auto [t, expanded] = stack.back();
    stack.pop_back();
    if (visited.count(t))
    {
      continue;
    }
    if (!expanded)
    {
      stack.emplace_back(t, true);
      for (TNode c : t)
      {
        stack.emplace_back(c, false);
      }
      continue;
    }
    visited.insert(t);
    f(t);
  }
}

}  // namespace tovra::internal::test

#endif
