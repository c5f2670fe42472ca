#include "prop/skolem_def_manager.h"

#include <unordered_set>

#include "util/fatal_stream.h"

namespace tovra::internal::prop {

SkolemDefManager::SkolemDefManager(context::Context* context,
                                   context::Context* userContext)
    : d_skDefs(userContext), d_skActive(context), d_hasSkolems(userContext)
{
}

void SkolemDefManager::notifySkolemDefinition(TNode k, Node def)
{
  // The first definition stays.
  if (!d_skDefs.contains(k))
  {
    d_skDefs.insert(k, def);
  }
}

TNode SkolemDefManager::getDefinitionForSkolem(TNode k) const
{
  auto it = d_skDefs.find(k);
  AlwaysAssert(it != d_skDefs.end()) << "no definition for skolem " << k;
  return it->second;
}

void SkolemDefManager::notifyAsserted(TNode literal,
                                      std::vector<TNode>& activated)
{
  if (d_skActive.size() == d_skDefs.size())
  {
    return;
  }
  std::unordered_set<Node> defs;
  getSkolems(literal, defs, true);
  for (const Node& d : defs)
  {
    if (d_skActive.insert(d))
    {
      // The definitions map keeps d alive.
      activated.push_back(d);
    }
  }
}

void SkolemDefManager::getSkolems(TNode n,
                                  std::unordered_set<Node>& skolems,
                                  bool useDefs)
{
  std::unordered_set<TNode> visited;
  std::vector<TNode> visit{n};
  while (!visit.empty())
  {
    TNode cur = visit.back();
    visit.pop_back();
    if (!visited.insert(cur).second || !hasSkolems(cur))
    {
      continue;
    }
    if (cur.getMetaKind() == kind::metakind::VARIABLE)
    {
      auto it = d_skDefs.find(cur);
      if (it != d_skDefs.end())
      {
        skolems.insert(useDefs ? it->second : Node(cur));
      }
      continue;
    }
    if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      visit.push_back(cur.getOperator());
    }
    visit.insert(visit.end(), cur.begin(), cur.end());
  }
}

bool SkolemDefManager::hasSkolems(TNode n)
{
  // Most calls come from getSkolems on terms already known here.
  auto known = d_hasSkolems.find(n);
  if (known != d_hasSkolems.end())
  {
    return known->second;
  }
  std::unordered_set<TNode> visited;
  std::vector<TNode> visit{n};
  while (!visit.empty())
  {
    TNode cur = visit.back();
    if (d_hasSkolems.find(cur) != d_hasSkolems.end())
    {
      visit.pop_back();
      continue;
    }
    bool parameterized = cur.getMetaKind() == kind::metakind::PARAMETERIZED;
    if (visited.insert(cur).second)
    {
      if (cur.getNumChildren() == 0)
      {
        visit.pop_back();
        d_hasSkolems.insert(
            cur, cur.getKind() == kind::SKOLEM && d_skDefs.contains(cur));
        continue;
      }
      if (parameterized)
      {
        visit.push_back(cur.getOperator());
      }
      visit.insert(visit.end(), cur.begin(), cur.end());
      continue;
    }
    visit.pop_back();
    bool result = parameterized && d_hasSkolems.find(cur.getOperator())->second;
    for (size_t i = 0, nc = cur.getNumChildren(); i < nc && !result; ++i)
    {
      result = d_hasSkolems.find(cur[i])->second;
    }
    d_hasSkolems.insert(cur, result);
  }
  return d_hasSkolems.find(n)->second;
}

}  // namespace tovra::internal::prop
