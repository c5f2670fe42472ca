#include "printer/let_binding.h"

#include <unordered_map>

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"

namespace tovra::internal {

LetBinding::LetBinding(const std::string& prefix,
                       uint32_t threshold,
                       bool traverseBinders,
                       bool traverseSkolems)
    : d_prefix(prefix),
      d_threshold(threshold),
      d_traverseBinders(traverseBinders),
      d_traverseSkolems(traverseSkolems),
      d_context(),
      d_visitList(&d_context),
      d_counts(&d_context),
      d_letList(&d_context),
      d_letIds(&d_context)
{
}

LetBinding::~LetBinding() {}

void LetBinding::process(const Node& n)
{
  if (n.isNull() || d_threshold == 0)
  {
    return;
  }
  updateCounts(n);
}

void LetBinding::letify(std::vector<Node>& letList)
{
  size_t prevSize = d_letList.size();
  convertCountToLet();
  for (size_t i = prevSize, size = d_letList.size(); i < size; ++i)
  {
    letList.push_back(d_letList[i]);
  }
}

void LetBinding::letify(const Node& n, std::vector<Node>& letList)
{
  pushScope();
  process(n);
  letify(letList);
}

void LetBinding::pushScope() { d_context.push(); }

void LetBinding::popScope() { d_context.pop(); }

uint32_t LetBinding::getId(const Node& n) const
{
  auto it = d_letIds.find(n);
  return it == d_letIds.end() ? 0 : it->second;
}

void LetBinding::updateCounts(const Node& n)
{
  // Every node on the stack is a child or operator of a node below it, or
  // an index term that its skolem manager keeps alive.
  std::vector<TNode> visit{n};
  while (!visit.empty())
  {
    TNode t = visit.back();
    bool isTraversedSkolem = d_traverseSkolems && t.getKind() == kind::SKOLEM;
    if ((t.getNumChildren() == 0 && !isTraversedSkolem)
        || t.getKind() == kind::BOUND_VAR_LIST
        || (t.isClosure() && !d_traverseBinders))
    {
      visit.pop_back();
      continue;
    }
    auto it = d_counts.find(t);
    if (it != d_counts.end())
    {
      uint32_t count = it->second;
      if (count == 0)
      {
        // All subterms of t are done.
        d_visitList.push_back(t);
      }
      d_counts[t] = count + 1;
      visit.pop_back();
      continue;
    }
    d_counts[t] = 0;
    if (isTraversedSkolem)
    {
      // The index terms of a skolem function count as its arguments.
      SkolemManager* sm = t.getNodeManager()->getSkolemManager();
      for (const Node& index : sm->getIndices(t))
      {
        visit.push_back(index);
      }
      continue;
    }
    if (t.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      visit.push_back(t.getOperator());
    }
    for (TNode child : t)
    {
      visit.push_back(child);
    }
  }
}

void LetBinding::convertCountToLet()
{
  for (const Node& n : d_visitList)
  {
    if (d_letIds.find(n) != d_letIds.end())
    {
      continue;
    }
    auto it = d_counts.find(n);
    if (it == d_counts.end() || it->second < d_threshold)
    {
      continue;
    }
    d_letList.push_back(n);
    d_letIds.insert(n, static_cast<uint32_t>(d_letIds.size() + 1));
  }
}

Node LetBinding::convert(const Node& n, bool letTop) const
{
  if (d_letIds.empty())
  {
    return n;
  }
  // A null entry marks a term whose children are being converted.
  std::unordered_map<TNode, Node> results;
  std::vector<TNode> visit{n};
  while (!visit.empty())
  {
    TNode t = visit.back();
    auto it = results.find(t);
    if (it == results.end())
    {
      uint32_t id = getId(t);
      if (id != 0 && (letTop || t != n))
      {
        results[t] = NodeManager::mkBoundVar(d_prefix + std::to_string(id),
                                             t.getType());
        visit.pop_back();
      }
      else if (t.isClosure() || t.getNumChildren() == 0)
      {
        results[t] = t;
        visit.pop_back();
      }
      else
      {
        results[t] = Node::null();
        for (TNode child : t)
        {
          visit.push_back(child);
        }
      }
      continue;
    }
    visit.pop_back();
    if (!it->second.isNull())
    {
      continue;
    }
    bool changed = false;
    NodeBuilder nb(t.getNodeManager(), t.getKind());
    if (t.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      nb << t.getOperator();
    }
    for (TNode child : t)
    {
      const Node& converted = results[child];
      changed = changed || converted != child;
      nb << converted;
    }
    results[t] = changed ? nb.constructNode() : Node(t);
  }
  return results[n];
}

}  // namespace tovra::internal
