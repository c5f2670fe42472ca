#include "expr/node_trie.h"

#include <utility>

namespace tovra::internal {

template <bool ref_count>
NodeTemplateTrie<ref_count>::~NodeTemplateTrie()
{
  // Each map taken off the list has had its children's maps moved out, so
  // destroying it destroys only childless tries.
  std::vector<std::map<NodeT, NodeTemplateTrie>> pending;
  pending.emplace_back().swap(d_branches);
  while (!pending.empty())
  {
    std::map<NodeT, NodeTemplateTrie> m;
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

template <bool ref_count>
NodeTemplate<ref_count> NodeTemplateTrie<ref_count>::existsTerm(
    const std::vector<NodeT>& reps) const
{
  const NodeTemplateTrie* tnt = this;
  for (const NodeT& r : reps)
  {
    auto it = tnt->d_branches.find(r);
    if (it == tnt->d_branches.end())
    {
      return NodeT::null();
    }
    tnt = &it->second;
  }
  if (tnt->d_branches.empty())
  {
    return NodeT::null();
  }
  return tnt->d_branches.begin()->first;
}

template <bool ref_count>
NodeTemplate<ref_count> NodeTemplateTrie<ref_count>::addOrGetTerm(
    NodeT n, const std::vector<NodeT>& reps)
{
  NodeTemplateTrie* tnt = this;
  for (const NodeT& r : reps)
  {
    tnt = &tnt->d_branches[r];
  }
  if (!tnt->d_branches.empty())
  {
    return tnt->d_branches.begin()->first;
  }
  tnt->d_branches[n];
  return n;
}

template <bool ref_count>
std::vector<Node> NodeTemplateTrie<ref_count>::getLeaves(size_t depth) const
{
  std::vector<Node> leaves;
  std::vector<std::pair<const NodeTemplateTrie*, size_t>> stack{{this, depth}};
  while (!stack.empty())
  {
    auto [tnt, remaining] = stack.back();
    stack.pop_back();
    if (tnt->d_branches.empty())
    {
      continue;
    }
    if (remaining == 0)
    {
      leaves.push_back(tnt->d_branches.begin()->first);
      continue;
    }
    for (const auto& p : tnt->d_branches)
    {
      stack.emplace_back(&p.second, remaining - 1);
    }
  }
  return leaves;
}

template <bool ref_count>
void NodeTemplateTrie<ref_count>::debugPrint(const char*, size_t) const
{
}

template class NodeTemplateTrie<true>;
template class NodeTemplateTrie<false>;

}  // namespace tovra::internal
