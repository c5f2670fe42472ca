#include "expr/type_collections.h"

#include <vector>

namespace tovra::internal {

namespace expr {

void getComponentTypes(
    const TypeNode& t,
    std::unordered_set<TypeNode, TypeNodeHashFunction>& types)
{
  std::vector<TypeNode> stack{t};
  while (!stack.empty())
  {
    TypeNode c = stack.back();
    stack.pop_back();
    if (!types.insert(c).second)
    {
      continue;
    }
    for (const TypeNode& child : c)
    {
      stack.push_back(child);
    }
  }
}

}  // namespace expr

Node getSubtermWithType(const Node& e, const TypeNode& t, bool isTop)
{
  // Children are pushed last first, so the walk is left to right. A shared
  // subterm that was searched once holds no answer, so it is skipped when
  // met again.
  std::vector<std::pair<TNode, bool>> stack{{e, isTop}};
  std::unordered_set<TNode, TNodeHashFunction> visited;
  while (!stack.empty())
  {
    auto [cur, skip] = stack.back();
    stack.pop_back();
    if (!skip)
    {
      if (!visited.insert(cur).second)
      {
        continue;
      }
      if (cur.getType() == t)
      {
        return cur;
      }
    }
    for (size_t i = cur.getNumChildren(); i > 0; --i)
    {
      stack.emplace_back(cur[i - 1], false);
    }
  }
  return Node::null();
}

}  // namespace tovra::internal
