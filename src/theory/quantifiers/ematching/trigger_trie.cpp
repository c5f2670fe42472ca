#include "theory/quantifiers/ematching/trigger_trie.h"

#include <algorithm>

#include "theory/quantifiers/ematching/trigger.h"

namespace tovra::internal::theory::quantifiers::inst {

TriggerTrie::TriggerTrie() {}

TriggerTrie::~TriggerTrie()
{
  // triggers first, then the children; the children are destroyed from a
  // worklist so that a long path is not freed by nested destructors
  d_tr.clear();
  std::vector<std::unique_ptr<TriggerTrie>> pending;
  for (std::pair<const Node, std::unique_ptr<TriggerTrie>>& c : d_children)
  {
    pending.push_back(std::move(c.second));
  }
  d_children.clear();
  while (!pending.empty())
  {
    std::unique_ptr<TriggerTrie> t = std::move(pending.back());
    pending.pop_back();
    t->d_tr.clear();
    for (std::pair<const Node, std::unique_ptr<TriggerTrie>>& c : t->d_children)
    {
      pending.push_back(std::move(c.second));
    }
    t->d_children.clear();
  }
}

Trigger* TriggerTrie::getTrigger(const std::vector<Node>& nodes)
{
  std::vector<Node> sorted = nodes;
  std::sort(sorted.begin(), sorted.end());
  TriggerTrie* t = this;
  for (const Node& n : sorted)
  {
    auto it = t->d_children.find(n);
    if (it == t->d_children.end())
    {
      return nullptr;
    }
    t = it->second.get();
  }
  return t->d_tr.empty() ? nullptr : t->d_tr[0].get();
}

void TriggerTrie::addTrigger(const std::vector<Node>& nodes, Trigger* tr)
{
  std::vector<Node> sorted = nodes;
  std::sort(sorted.begin(), sorted.end());
  TriggerTrie* t = this;
  for (const Node& n : sorted)
  {
    std::unique_ptr<TriggerTrie>& c = t->d_children[n];
    if (c == nullptr)
    {
      c = std::make_unique<TriggerTrie>();
    }
    t = c.get();
  }
  t->d_tr.emplace_back(tr);
}

}  // namespace tovra::internal::theory::quantifiers::inst
