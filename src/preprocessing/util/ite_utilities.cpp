#include "preprocessing/util/ite_utilities.h"

#include <vector>

#include "expr/type_node.h"

namespace tovra::internal::preprocessing::util {

bool ContainsTermITEVisitor::containsTermITE(TNode e)
{
  std::vector<std::pair<TNode, bool>> stack{{e, false}};
  while (!stack.empty())
  {
    auto [n, expanded] = stack.back();
    if (d_cache.find(n) != d_cache.end())
    {
      stack.pop_back();
      continue;
    }
    if (n.getNumChildren() == 0)
    {
      d_cache[n] = false;
      stack.pop_back();
      continue;
    }
    if (n.getKind() == kind::ITE && !n.getType().isBoolean())
    {
      d_cache[n] = true;
      stack.pop_back();
      continue;
    }
    if (!expanded)
    {
      stack.back().second = true;
      for (TNode c : n)
      {
        stack.emplace_back(c, false);
      }
      continue;
    }
    bool found = false;
    for (TNode c : n)
    {
      found = found || d_cache.at(c);
    }
    d_cache[n] = found;
    stack.pop_back();
  }
  return d_cache.at(e);
}

}  // namespace tovra::internal::preprocessing::util
