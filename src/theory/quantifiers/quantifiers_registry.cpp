#include "theory/quantifiers/quantifiers_registry.h"

#include "expr/node_manager.h"
#include "options/options.h"

namespace tovra::internal::theory::quantifiers {

QuantifiersRegistry::QuantifiersRegistry(Env& env)
    : QuantifiersUtil(env),
      d_quantAttr(userContext()),
      d_quantBoundInf(
          static_cast<uint32_t>(options().quantifiers.fmfTypeCompletionThresh),
          options().quantifiers.finiteModelFind),
      d_qpreprocess(env)
{
}

void QuantifiersRegistry::registerQuantifier(Node q)
{
  if (d_inst_constants.find(q) != d_inst_constants.end())
  {
    return;
  }
  {
    NodeManager* nm = nodeManager();
    for (size_t i = 0, n = q[0].getNumChildren(); i < n; ++i)
    {
      Node v = q[0][i];
      d_vars[q].push_back(v);
      Node ic = NodeManager::mkInstConstant(v.getType());
      d_inst_constants_map[ic] = q;
      d_inst_constants[q].push_back(ic);
      nm->setAttribute(ic, InstVarNumAttribute(), static_cast<uint64_t>(i));
      nm->setAttribute(ic, InstConstantAttribute(), q);
    }
  }
  d_quantAttr.computeAttributes(q);
}

QuantifiersModule* QuantifiersRegistry::getOwner(Node q) const
{
  auto it = d_owner.find(q);
  return it == d_owner.end() ? nullptr : it->second;
}

void QuantifiersRegistry::setOwner(Node q, QuantifiersModule* m, int32_t p)
{
  auto it = d_owner.find(q);
  if (it != d_owner.end())
  {
    if (it->second == m || d_owner_priority[q] >= p)
    {
      return;
    }
  }
  d_owner[q] = m;
  d_owner_priority[q] = p;
}

bool QuantifiersRegistry::hasOwnership(Node q, QuantifiersModule* m) const
{
  QuantifiersModule* o = getOwner(q);
  return o == nullptr || o == m;
}

Node QuantifiersRegistry::getInstantiationConstant(Node q, size_t i) const
{
  auto it = d_inst_constants.find(q);
  return it == d_inst_constants.end() ? Node::null() : it->second[i];
}

size_t QuantifiersRegistry::getNumInstantiationConstants(Node q) const
{
  auto it = d_inst_constants.find(q);
  return it == d_inst_constants.end() ? 0 : it->second.size();
}

Node QuantifiersRegistry::getInstConstantBody(Node q)
{
  auto it = d_inst_const_body.find(q);
  if (it != d_inst_const_body.end())
  {
    return it->second;
  }
  Node n = substituteBoundVariablesToInstConstants(q[1], q);
  d_inst_const_body[q] = n;
  return n;
}

// A formula without bound variables has no entries: its terms stay as
// they are.

Node QuantifiersRegistry::substituteBoundVariablesToInstConstants(Node n,
                                                                  Node q)
{
  registerQuantifier(q);
  const std::vector<Node>& vars = d_vars[q];
  const std::vector<Node>& ics = d_inst_constants[q];
  return n.substitute(vars.begin(), vars.end(), ics.begin(), ics.end());
}

Node QuantifiersRegistry::substituteInstConstantsToBoundVariables(Node n,
                                                                  Node q)
{
  registerQuantifier(q);
  const std::vector<Node>& vars = d_vars[q];
  const std::vector<Node>& ics = d_inst_constants[q];
  return n.substitute(ics.begin(), ics.end(), vars.begin(), vars.end());
}

Node QuantifiersRegistry::substituteBoundVariables(
    Node n, Node q, const std::vector<Node>& terms)
{
  registerQuantifier(q);
  const std::vector<Node>& vars = d_vars[q];
  return n.substitute(vars.begin(), vars.end(), terms.begin(), terms.end());
}

Node QuantifiersRegistry::substituteInstConstants(
    Node n, Node q, const std::vector<Node>& terms)
{
  registerQuantifier(q);
  const std::vector<Node>& ics = d_inst_constants[q];
  return n.substitute(ics.begin(), ics.end(), terms.begin(), terms.end());
}

Node QuantifiersRegistry::getNameForQuant(Node q) const
{
  Node name = d_quantAttr.getQuantName(q);
  return name.isNull() ? q : name;
}

bool QuantifiersRegistry::getNameForQuant(Node q, Node& name, bool req) const
{
  name = getNameForQuant(q);
  return name != q || !req;
}

}  // namespace tovra::internal::theory::quantifiers
