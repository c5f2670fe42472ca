#include "theory/uf/function_const.h"

#include <vector>

#include "expr/array_store_all.h"
#include "expr/attribute.h"
#include "expr/bound_var_manager.h"
#include "expr/function_array_const.h"
#include "expr/node_manager.h"
#include "expr/theory_attributes.h"

namespace tovra::internal::theory::uf {

Node FunctionConst::toLambda(TNode n)
{
  if (n.getKind() == kind::LAMBDA)
  {
    return n;
  }
  if (n.getKind() != kind::FUNCTION_ARRAY_CONST)
  {
    return Node::null();
  }
  NodeManager* nm = n.getNodeManager();
  Node cached;
  if (nm->getAttributeManager()->hasAttribute(
          n.getNodeValue(), ArrayToLambdaAttr(), &cached))
  {
    return cached;
  }
  const FunctionArrayConst& fac = n.getConst<FunctionArrayConst>();
  TypeNode ftn = fac.getType();
  std::vector<Node> vars;
  for (uint32_t i = 0, nargs = ftn.getNumChildren() - 1; i < nargs; ++i)
  {
    // Keyed by the constant, so it always gets the same variables.
    vars.push_back(nm->getBoundVarManager()->mkBoundVar(
        BoundVarId::UF_FUNCTION_CONST_LAMBDA,
        BoundVarManager::getCacheValue(n, uint64_t{i}),
        ftn[i]));
  }
  Node bvl = nm->mkNode(kind::BOUND_VAR_LIST, vars);
  Node lambda = getLambdaForArrayRepresentation(fac.getArrayValue(), bvl);
  nm->setAttribute(n, ArrayToLambdaAttr(), lambda);
  return lambda;
}

Node FunctionConst::getLambdaForArrayRepresentation(TNode a, TNode bvl)
{
  std::unordered_map<TNode, Node> visited;
  Node body = getLambdaForArrayRepresentationRec(a, bvl, 0, visited);
  if (body.isNull())
  {
    return body;
  }
  return NodeManager::mkNode(kind::LAMBDA, bvl, body);
}

Node FunctionConst::getLambdaForArrayRepresentationRec(
    TNode a,
    TNode bvl,
    uint32_t depth,
    std::unordered_map<TNode, Node>& visited)
{
  auto it = visited.find(a);
  if (it != visited.end())
  {
    return it->second;
  }
  if (depth == bvl.getNumChildren())
  {
    visited[a] = a;
    return a;
  }
  // A store chain is walked here; only the elements, one level deeper,
  // are handled by a nested call, so the nesting is bounded by the arity.
  std::vector<TNode> stores;
  TNode base = a;
  while (base.getKind() == kind::STORE && visited.find(base) == visited.end())
  {
    stores.push_back(base);
    base = base[0];
  }
  Node result;
  auto itb = visited.find(base);
  if (itb != visited.end())
  {
    result = itb->second;
  }
  else
  {
    if (base.getKind() == kind::STORE_ALL)
    {
      result = getLambdaForArrayRepresentationRec(
          base.getConst<ArrayStoreAll>().getValue(), bvl, depth + 1, visited);
    }
    visited[base] = result;
  }
  for (auto s = stores.rbegin(); s != stores.rend(); ++s)
  {
    if (!result.isNull())
    {
      Node value =
          getLambdaForArrayRepresentationRec((*s)[2], bvl, depth + 1, visited);
      result = value.isNull()
                   ? Node::null()
                   : NodeManager::mkNode(kind::ITE,
                                         bvl[depth].eqNode((*s)[1]),
                                         value,
                                         result);
    }
    visited[*s] = result;
  }
  return result;
}

TypeNode FunctionConst::getArrayTypeForFunctionType(const TypeNode& ftn)
{
  TypeNode result = ftn.getRangeType();
  for (uint32_t i = ftn.getNumChildren() - 1; i > 0; --i)
  {
    result = NodeManager::mkArrayType(ftn[i - 1], result);
  }
  return result;
}

TypeNode FunctionConst::getFunctionTypeForArrayType(const TypeNode& atn,
                                                    TNode bvl)
{
  std::vector<TypeNode> argTypes;
  TypeNode curr = atn;
  for (uint32_t i = 0, nvars = bvl.getNumChildren(); i < nvars; ++i)
  {
    argTypes.push_back(curr[0]);
    curr = curr[1];
  }
  return atn.getNodeManager()->mkFunctionType(argTypes, curr);
}

}  // namespace tovra::internal::theory::uf
