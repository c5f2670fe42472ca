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

Node CoreGuards::getFormulaOfGuarded(const Node& p) const
{
  auto formulaOfNegated = [this](const Node& lit) {
    if (lit.getKind() == kind::NOT)
    {
      auto it = d_formulaOf.find(lit[0]);
      if (it != d_formulaOf.end())
      {
        return it->second;
      }
    }
    return Node::null();
  };
  if (p.getKind() == kind::IMPLIES)
  {
    return formulaOfNegated(p[0].notNode());
  }
  if (p.getKind() != kind::OR)
  {
    return formulaOfNegated(p);
  }
  for (const Node& child : p)
  {
    Node a = formulaOfNegated(child);
    if (!a.isNull())
    {
      return a;
    }
  }
  return Node::null();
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
