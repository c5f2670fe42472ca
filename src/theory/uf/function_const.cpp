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

Node FunctionConst::toArrayConst(TNode n)
{
  switch (n.getKind())
  {
    case kind::FUNCTION_ARRAY_CONST:
      return n.getConst<FunctionArrayConst>().getArrayValue();
    case kind::LAMBDA:
      return getArrayRepresentationForLambdaRec(n, n[1].getType());
    default: return Node::null();
  }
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

Node FunctionConst::getArrayRepresentationForLambdaRec(TNode n,
                                                       const TypeNode& retType)
{
  NodeManager* nm = n.getNodeManager();
  TNode first = n[0][0];
  Node rest;
  if (n[0].getNumChildren() > 1)
  {
    std::vector<Node> restVars(n[0].begin() + 1, n[0].end());
    rest = nm->mkNode(kind::BOUND_VAR_LIST, restVars);
  }
  std::vector<Node> conds;
  std::vector<Node> vals;
  Node curr = n[1];
  for (;;)
  {
    Kind ck = curr.getKind();
    Node cond;
    Node value;
    Node next;
    if (ck == kind::ITE)
    {
      cond = curr[0];
      value = curr[1];
      next = curr[2];
    }
    else if (ck == kind::AND || ck == kind::OR)
    {
      bool pol = curr[0].getKind() != kind::NOT;
      cond = pol ? curr[0] : curr[0][0];
      Node processed = nm->mkConst(ck == kind::OR);
      Node restOfFormula;
      if (curr.getNumChildren() == 2)
      {
        restOfFormula = curr[1];
      }
      else
      {
        std::vector<Node> others(curr.begin() + 1, curr.end());
        restOfFormula = nm->mkNode(ck, others);
      }
      // A true conjunct or a false disjunct decides nothing by itself.
      if ((ck == kind::AND) == pol)
      {
        value = restOfFormula;
        next = processed;
        if (rest.isNull() && !value.isConst())
        {
          return Node::null();
        }
      }
      else
      {
        value = processed;
        next = restOfFormula;
      }
    }
    else if (ck == kind::EQUAL || ck == kind::NOT
             || ck == kind::BOUND_VARIABLE)
    {
      bool pol = ck != kind::NOT;
      cond = pol ? curr : curr[0];
      value = nm->mkConst(pol);
      next = nm->mkConst(!pol);
    }
    else
    {
      break;
    }
    if (cond.getKind() != kind::EQUAL)
    {
      bool negated = cond.getKind() == kind::NOT;
      Node atom = negated ? cond[0] : cond;
      if (atom.getKind() != kind::BOUND_VARIABLE || !atom.getType().isBoolean())
      {
        return Node::null();
      }
      cond = atom.eqNode(nm->mkConst(!negated));
    }
    Node index;
    if (cond[0] == first)
    {
      index = cond[1];
    }
    else if (cond[1] == first)
    {
      index = cond[0];
    }
    else
    {
      // curr reads the other variables only: it is the value everywhere.
      break;
    }
    if (!rest.isNull())
    {
      value = getArrayRepresentationForLambdaRec(
          NodeManager::mkNode(kind::LAMBDA, rest, value), retType);
      if (value.isNull())
      {
        return Node::null();
      }
    }
    if (!index.isConst() || !value.isConst())
    {
      return Node::null();
    }
    conds.push_back(index);
    vals.push_back(value);
    curr = next;
  }
  if (!rest.isNull())
  {
    curr = getArrayRepresentationForLambdaRec(
        NodeManager::mkNode(kind::LAMBDA, rest, curr), retType);
  }
  if (curr.isNull() || !curr.isConst())
  {
    return Node::null();
  }
  TypeNode arrayType = retType;
  for (uint32_t i = n[0].getNumChildren(); i > 0; --i)
  {
    arrayType = NodeManager::mkArrayType(n[0][i - 1].getType(), arrayType);
  }
  curr = nm->mkConst(ArrayStoreAll(arrayType, curr));
  if (!conds.empty())
  {
    // A table with entries is a constant only in the arrays rewriter's
    // normal form of store chains, which is not available: such a lambda
    // keeps its own form, which is equal to it, just not canonical.
    return Node::null();
  }
  return curr;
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
