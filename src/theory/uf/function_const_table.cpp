// The table form of function values: a lambda whose body tests its
// variables against constants becomes a constant array in the normal form
// of the arrays rewriter. Kept apart from the other conversions, which the
// term layer uses without the arrays theory.
#include <vector>

#include "expr/array_store_all.h"
#include "expr/function_array_const.h"
#include "expr/node_manager.h"
#include "theory/arrays/theory_arrays_rewriter.h"
#include "theory/uf/function_const.h"

namespace tovra::internal::theory::uf {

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
  // The first condition that holds decides: the entries are written from
  // the last to the first, each over a constant array in normal form.
  for (size_t k = conds.size(); k > 0; --k)
  {
    curr = arrays::TheoryArraysRewriter::normalizeConstant(
        nm, NodeManager::mkNode(kind::STORE, curr, conds[k - 1], vals[k - 1]));
  }
  return curr;
}

}  // namespace tovra::internal::theory::uf
