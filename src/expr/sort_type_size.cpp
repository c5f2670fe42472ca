#include "expr/sort_type_size.h"

#include <vector>

namespace tovra::internal {

size_t SortTypeSize::getTypeSize(TypeNode tn)
{
  // Post-order over the component types, with the cache as visited set.
  std::vector<std::pair<TypeNode, bool>> stack{{tn, false}};
  while (!stack.empty())
  {
    auto [cur, childrenDone] = stack.back();
    stack.pop_back();
    if (d_typeSize.find(cur) != d_typeSize.end())
    {
      continue;
    }
    if (childrenDone)
    {
      size_t size = 1;
      for (const TypeNode& c : cur)
      {
        size += d_typeSize[c];
      }
      d_typeSize[cur] = size;
      continue;
    }
    stack.emplace_back(cur, true);
    for (const TypeNode& c : cur)
    {
      stack.emplace_back(c, false);
    }
  }
  return d_typeSize[tn];
}

bool SortTypeSize::operator()(Node a, Node b)
{
  size_t sa = getTypeSize(a.getType(false));
  size_t sb = getTypeSize(b.getType(false));
  return sa < sb || (sa == sb && a.getId() < b.getId());
}

}  // namespace tovra::internal
