#include "smt/core_guards.h"

#include <unordered_set>

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"

namespace tovra::internal::smt {

CoreGuards::CoreGuards(Env& env)
    : EnvObj(env), d_guardOf(userContext()), d_formulaOf(userContext())
{
}

Node CoreGuards::guard(const Node& a)
{
  auto it = d_guardOf.find(a);
  Node g;
  if (it != d_guardOf.end())
  {
    g = it->second;
  }
  else
  {
    NodeManager* nm = nodeManager();
    g = nm->getSkolemManager()->mkDummySkolem("core_guard", nm->booleanType());
    d_guardOf.insert(a, g);
    d_formulaOf.insert(g, a);
    d_pending.push_back(g);
  }
  return NodeManager::mkNode(kind::IMPLIES, g, a);
}

std::vector<Node> CoreGuards::takePending()
{
  std::vector<Node> pending;
  pending.swap(d_pending);
  return pending;
}

std::vector<Node> CoreGuards::getFormulas(const std::vector<Node>& guards) const
{
  std::vector<Node> formulas;
  std::unordered_set<Node> seen;
  for (const Node& g : guards)
  {
    auto it = d_formulaOf.find(g);
    if (it != d_formulaOf.end() && seen.insert(it->second).second)
    {
      formulas.push_back(it->second);
    }
  }
  return formulas;
}

}  // namespace tovra::internal::smt
