#include "expr/variadic_trie.h"

#include <unordered_set>

namespace tovra::internal {

VariadicTrie::~VariadicTrie()
{
  // The stored term is released first, then the children, one level of
  // maps at a time.
  d_term = Node::null();
  std::vector<std::map<Node, VariadicTrie>> pending;
  pending.emplace_back().swap(d_branches);
  while (!pending.empty())
  {
    std::map<Node, VariadicTrie> m;
    m.swap(pending.back());
    pending.pop_back();
    for (auto& p : m)
    {
      if (!p.second.d_branches.empty())
      {
        pending.emplace_back().swap(p.second.d_branches);
      }
    }
  }
}

bool VariadicTrie::add(Node n, const std::vector<Node>& i)
{
  VariadicTrie* curr = this;
  for (const Node& key : i)
  {
    curr = &curr->d_branches[key];
  }
  if (!curr->d_term.isNull())
  {
    return false;
  }
  curr->d_term = n;
  return true;
}

bool VariadicTrie::hasSubset(const std::vector<Node>& is) const
{
  // Depth first, smaller keys first, as the recursive reading would go.
  std::unordered_set<TNode> keys(is.begin(), is.end());
  std::vector<const VariadicTrie*> stack{this};
  while (!stack.empty())
  {
    const VariadicTrie* curr = stack.back();
    stack.pop_back();
    if (!curr->d_term.isNull())
    {
      return true;
    }
    for (auto it = curr->d_branches.rbegin(); it != curr->d_branches.rend();
         ++it)
    {
      if (keys.find(it->first) != keys.end())
      {
        stack.push_back(&it->second);
      }
    }
  }
  return false;
}

}  // namespace tovra::internal
