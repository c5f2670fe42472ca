#include "theory/rep_set.h"

#include <algorithm>
#include <ostream>
#include <unordered_set>

#include "theory/type_enumerator.h"

namespace tovra::internal::theory {

void RepSet::clear()
{
  d_repsByType.clear();
  d_completedTypes.clear();
  d_repPosition.clear();
  d_repTerms.clear();
}

bool RepSet::hasListFor(const TypeNode& tn) const
{
  return d_repsByType.find(tn) != d_repsByType.end();
}

bool RepSet::hasRep(const TypeNode& tn, const Node& n) const
{
  auto it = d_repsByType.find(tn);
  return it != d_repsByType.end()
         && std::find(it->second.begin(), it->second.end(), n)
                != it->second.end();
}

size_t RepSet::getNumRepresentatives(const TypeNode& tn) const
{
  auto it = d_repsByType.find(tn);
  return it == d_repsByType.end() ? 0 : it->second.size();
}

Node RepSet::getRepresentative(const TypeNode& tn, size_t i) const
{
  return d_repsByType.at(tn)[i];
}

const std::vector<Node>* RepSet::getTypeRepsOrNull(const TypeNode& tn) const
{
  auto it = d_repsByType.find(tn);
  return it == d_repsByType.end() ? nullptr : &it->second;
}

bool RepSet::containsStoreAll(const Node& n)
{
  std::unordered_set<TNode> visited;
  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (!visited.insert(cur).second)
    {
      continue;
    }
    if (cur.getKind() == kind::STORE_ALL)
    {
      return true;
    }
    stack.insert(stack.end(), cur.begin(), cur.end());
  }
  return false;
}

void RepSet::add(const TypeNode& tn, const Node& n)
{
  if (tn.isArray() && containsStoreAll(n))
  {
    return;
  }
  std::vector<Node>& reps = d_repsByType[tn];
  d_repPosition[n] = static_cast<int32_t>(reps.size());
  reps.push_back(n);
}

int32_t RepSet::getIndexFor(const Node& n) const
{
  auto it = d_repPosition.find(n);
  return it == d_repPosition.end() ? -1 : it->second;
}

bool RepSet::complete(const TypeNode& tn)
{
  auto done = d_completedTypes.find(tn);
  if (done != d_completedTypes.end())
  {
    return done->second;
  }
  std::vector<Node>& reps = d_repsByType[tn];
  for (const Node& r : reps)
  {
    d_repPosition.erase(r);
  }
  reps.clear();
  d_completedTypes[tn] = true;
  for (TypeEnumerator te(tn); !te.isFinished(); ++te)
  {
    Node v = *te;
    if (!hasRep(tn, v))
    {
      add(tn, v);
    }
  }
  return true;
}

Node RepSet::getTermForRepresentative(const Node& n) const
{
  auto it = d_repTerms.find(n);
  return it == d_repTerms.end() ? Node::null() : it->second;
}

void RepSet::setTermForRepresentative(const Node& n, const Node& t)
{
  d_repTerms[n] = t;
}

Node RepSet::getDomainValue(const TypeNode& tn,
                            const std::vector<Node>& exclude) const
{
  auto it = d_repsByType.find(tn);
  if (it == d_repsByType.end())
  {
    return Node::null();
  }
  for (const Node& r : it->second)
  {
    if (std::find(exclude.begin(), exclude.end(), r) == exclude.end())
    {
      return r;
    }
  }
  return Node::null();
}

void RepSet::toStream(std::ostream& out) const
{
  for (const auto& [tn, reps] : d_repsByType)
  {
    if (tn.isFunction())
    {
      continue;
    }
    out << "(" << tn << " " << reps.size() << " (";
    for (size_t i = 0; i < reps.size(); ++i)
    {
      out << (i == 0 ? "" : " ") << reps[i];
    }
    out << "))" << std::endl;
  }
}

}  // namespace tovra::internal::theory
