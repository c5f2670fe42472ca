#include "expr/bound_var_manager.h"

#include "expr/node_manager.h"
#include "expr/node_manager_attributes.h"
#include "util/rational.h"

namespace tovra::internal {

BoundVarManager::BoundVarManager() {}

BoundVarManager::~BoundVarManager() {}

Node BoundVarManager::mkBoundVar(BoundVarId id,
                                 const Node& cacheVal,
                                 const TypeNode& type)
{
  auto key = std::make_tuple(id, type, cacheVal);
  auto it = d_cache.find(key);
  if (it != d_cache.end())
  {
    return it->second;
  }
  Node v = NodeManager::mkBoundVar(type);
  d_cache[key] = v;
  return v;
}

Node BoundVarManager::mkBoundVar(BoundVarId id,
                                 const Node& cacheVal,
                                 const std::string& name,
                                 const TypeNode& type)
{
  Node v = mkBoundVar(id, cacheVal, type);
  setNameAttr(v, name);
  return v;
}

void BoundVarManager::setNameAttr(const Node& v, const std::string& name)
{
  v.getNodeManager()->setAttribute(v, VarNameAttr(), name);
}

Node BoundVarManager::getCacheValue(TNode a, TNode b)
{
  return a.getNodeManager()->mkNode(kind::SEXPR, {a, b});
}

Node BoundVarManager::getCacheValue(TNode a, TNode b, TNode c)
{
  return a.getNodeManager()->mkNode(kind::SEXPR, {a, b, c});
}

Node BoundVarManager::getCacheValue(TNode a, TNode b, uint64_t i)
{
  NodeManager* nm = a.getNodeManager();
  return nm->mkNode(kind::SEXPR, {a, b, getCacheValue(nm, i)});
}

Node BoundVarManager::getCacheValue(TNode a, TNode b, TNode c, uint64_t i)
{
  NodeManager* nm = a.getNodeManager();
  return nm->mkNode(kind::SEXPR, {a, b, c, getCacheValue(nm, i)});
}

Node BoundVarManager::getCacheValue(NodeManager* nm, uint64_t i)
{
  return nm->mkConstInt(Rational(i));
}

Node BoundVarManager::getCacheValue(TNode a, uint64_t i)
{
  NodeManager* nm = a.getNodeManager();
  return nm->mkNode(kind::SEXPR, {a, getCacheValue(nm, i)});
}

}  // namespace tovra::internal
