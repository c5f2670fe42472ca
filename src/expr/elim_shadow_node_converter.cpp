#include "expr/elim_shadow_node_converter.h"

#include <algorithm>

#include "expr/bound_var_manager.h"
#include "expr/node_manager.h"
#include "expr/subtype_elim_node_converter.h"

namespace tovra::internal {

ElimShadowNodeConverter::ElimShadowNodeConverter(NodeManager* nm,
                                                 const Node& q)
    : NodeConverter(nm), d_outerTerm(q), d_outerVars(q[0].begin(), q[0].end())
{
}

ElimShadowNodeConverter::ElimShadowNodeConverter(
    NodeManager* nm, const Node& n, const std::unordered_set<Node>& vars)
    : NodeConverter(nm), d_outerTerm(n), d_outerVars(vars.begin(), vars.end())
{
}

Node ElimShadowNodeConverter::postConvert(Node n)
{
  if (!n.isClosure())
  {
    return n;
  }
  std::vector<Node> vars;
  std::vector<Node> subs;
  for (size_t i = 0, nvars = n[0].getNumChildren(); i < nvars; ++i)
  {
    Node v = n[0][i];
    if (std::find(d_outerVars.begin(), d_outerVars.end(), v)
        != d_outerVars.end())
    {
      vars.push_back(v);
      subs.push_back(getElimShadowVar(d_outerTerm, n, i));
    }
  }
  if (vars.empty())
  {
    return n;
  }
  return n.substitute(vars.begin(), vars.end(), subs.begin(), subs.end());
}

Node ElimShadowNodeConverter::getElimShadowVar(const Node& q,
                                               const Node& n,
                                               size_t i)
{
  NodeManager* nm = n.getNodeManager();
  Node cacheVal = BoundVarManager::getCacheValue(q, n, uint64_t{i});
  // The key must not depend on implicit integer-to-real subtyping.
  SubtypeElimNodeConverter sec(nm);
  cacheVal = sec.convert(cacheVal);
  return nm->getBoundVarManager()->mkBoundVar(
      BoundVarId::ELIM_SHADOW, cacheVal, n[0][i].getType());
}

Node ElimShadowNodeConverter::eliminateShadow(const Node& q)
{
  NodeManager* nm = q.getNodeManager();
  ElimShadowNodeConverter converter(nm, q);
  std::vector<Node> vars;
  bool renamed = false;
  for (size_t i = 0, nvars = q[0].getNumChildren(); i < nvars; ++i)
  {
    Node v = q[0][i];
    if (std::find(vars.begin(), vars.end(), v) != vars.end())
    {
      vars.push_back(getElimShadowVar(q, q, i));
      renamed = true;
    }
    else
    {
      vars.push_back(v);
    }
  }
  std::vector<Node> children;
  children.push_back(renamed ? nm->mkNode(kind::BOUND_VAR_LIST, vars) : q[0]);
  for (size_t i = 1, nchildren = q.getNumChildren(); i < nchildren; ++i)
  {
    children.push_back(converter.convert(q[i]));
  }
  return nm->mkNode(q.getKind(), children);
}

}  // namespace tovra::internal
