#include "theory/type_set.h"

#include <vector>

namespace tovra::internal::theory {

void TypeSet::add(const TypeNode& t, TNode n)
{
  std::unique_ptr<NodeSet>& s = d_usedValues[t];
  if (s == nullptr)
  {
    s = std::make_unique<NodeSet>();
  }
  s->insert(n);
}

TypeSet::NodeSet* TypeSet::getSet(const TypeNode& t) const
{
  auto it = d_usedValues.find(t);
  return it == d_usedValues.end() ? nullptr : it->second.get();
}

Node TypeSet::nextTypeEnum(const TypeNode& t)
{
  std::unique_ptr<TypeEnumerator>& te = d_enumerators[t];
  if (te == nullptr)
  {
    te = std::make_unique<TypeEnumerator>(t, d_enumProperties);
  }
  if (te->isFinished())
  {
    return Node::null();
  }
  std::unique_ptr<NodeSet>& s = d_usedValues[t];
  if (s == nullptr)
  {
    s = std::make_unique<NodeSet>();
  }
  Node n = **te;
  while (s->find(n) != s->end())
  {
    ++*te;
    if (te->isFinished())
    {
      return Node::null();
    }
    n = **te;
  }
  s->insert(n);
  std::unordered_set<TNode> visited;
  addSubTerms(n, visited, true);
  ++*te;
  return n;
}

void TypeSet::addSubTerms(TNode n,
                          std::unordered_set<TNode>& visited,
                          bool topLevel)
{
  // (term, is the term the top level) pairs; terms may be deep.
  std::vector<std::pair<TNode, bool>> stack{{n, topLevel}};
  while (!stack.empty())
  {
    auto [cur, top] = stack.back();
    stack.pop_back();
    if (!visited.insert(cur).second)
    {
      continue;
    }
    if (!top)
    {
      add(cur.getType(), cur);
    }
    for (TNode c : cur)
    {
      stack.emplace_back(c, false);
    }
  }
}

}  // namespace tovra::internal::theory
