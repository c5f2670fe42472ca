#include "expr/free_var_cache.h"

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"

namespace tovra::internal {

Node FreeVarCache::getFreeVar(const TypeNode& tn, size_t i)
{
  std::vector<Node>& vars = d_fv[tn];
  while (vars.size() <= i)
  {
    Node v = NodeManager::mkBoundVar(tn);
    d_allVars.push_back(v);
    d_fvId[v] = vars.size();
    vars.push_back(v);
  }
  return vars[i];
}

Node FreeVarCache::getFreeVarInc(const TypeNode& tn,
                                 std::map<TypeNode, size_t>& counts)
{
  size_t& count = counts[tn];
  return getFreeVar(tn, count++);
}

bool FreeVarCache::isFreeVar(const Node& n) const
{
  return d_fvId.find(n) != d_fvId.end();
}

size_t FreeVarCache::getFreeVarId(const Node& n) const
{
  auto it = d_fvId.find(n);
  return it == d_fvId.end() ? 0 : it->second;
}

bool FreeVarCache::hasFreeVar(const Node& n) const
{
  return expr::hasSubterm(n, d_allVars);
}

}  // namespace tovra::internal
