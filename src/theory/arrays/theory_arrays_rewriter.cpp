#include "theory/arrays/theory_arrays_rewriter.h"

#include <vector>

#include "expr/array_store_all.h"
#include "expr/node_manager.h"
#include "theory/rewriter.h"

namespace tovra::internal::theory::arrays {

namespace {

bool isSelectOf(TNode v, TNode a, TNode i)
{
  return v.getKind() == kind::SELECT && v[0] == a && v[1] == i;
}

/** The read of a at i after walking down to b; n itself when b is a. */
RewriteResponse finishSelectWalk(TNode n, TNode a, TNode b, TNode i)
{
  if (b.getKind() == kind::STORE_ALL)
  {
    return RewriteResponse(RewriteStatus::DONE,
                           b.getConst<ArrayStoreAll>().getValue());
  }
  if (b == a)
  {
    return RewriteResponse(RewriteStatus::DONE, n);
  }
  return RewriteResponse(RewriteStatus::DONE,
                         NodeManager::mkNode(kind::SELECT, b, i));
}

}  // namespace

TheoryArraysRewriter::TheoryArraysRewriter(NodeManager* nm, Rewriter* r)
    : TheoryRewriter(nm), d_rewriter(r)
{
  registerProofRewriteRule(ProofRewriteRule::MACRO_ARRAYS_NORMALIZE_CONSTANT,
                           TheoryRewriteCtx::PRE_DSL);
  registerProofRewriteRule(ProofRewriteRule::ARRAYS_SELECT_CONST,
                           TheoryRewriteCtx::PRE_DSL);
  registerProofRewriteRule(ProofRewriteRule::ARRAYS_EQ_RANGE_EXPAND,
                           TheoryRewriteCtx::PRE_DSL);
  registerProofRewriteRule(ProofRewriteRule::MACRO_ARRAYS_NORMALIZE_OP,
                           TheoryRewriteCtx::PRE_DSL);
}

RewriteResponse TheoryArraysRewriter::preRewrite(TNode n)
{
  switch (n.getKind())
  {
    case kind::EQUAL:
      if (n[0] == n[1])
      {
        return RewriteResponse(RewriteStatus::DONE,
                               nodeManager()->mkConst(true));
      }
      break;
    case kind::STORE:
      if (isSelectOf(n[2], n[0], n[1]))
      {
        return RewriteResponse(RewriteStatus::AGAIN, n[0]);
      }
      if (n[0].getKind() == kind::STORE && n[0][1] == n[1])
      {
        return RewriteResponse(
            RewriteStatus::AGAIN,
            NodeManager::mkNode(kind::STORE, n[0][0], n[1], n[2]));
      }
      break;
    case kind::SELECT:
    {
      TNode i = n[1];
      TNode b = n[0];
      while (b.getKind() == kind::STORE)
      {
        if (b[1] == i)
        {
          return RewriteResponse(RewriteStatus::AGAIN, b[2]);
        }
        if (!i.isConst() || !b[1].isConst())
        {
          break;
        }
        b = b[0];
      }
      return finishSelectWalk(n, n[0], b, i);
    }
    default: break;
  }
  return RewriteResponse(RewriteStatus::DONE, n);
}

RewriteResponse TheoryArraysRewriter::postRewrite(TNode n)
{
  switch (n.getKind())
  {
    case kind::EQUAL:
      if (n[0] == n[1])
      {
        return RewriteResponse(RewriteStatus::DONE,
                               nodeManager()->mkConst(true));
      }
      if (n[0].isConst() && n[1].isConst())
      {
        return RewriteResponse(RewriteStatus::DONE,
                               nodeManager()->mkConst(false));
      }
      if (n[1] < n[0])
      {
        return RewriteResponse(RewriteStatus::DONE,
                               NodeManager::mkNode(kind::EQUAL, n[1], n[0]));
      }
      break;
    case kind::SELECT:
    {
      TNode i = n[1];
      TNode b = n[0];
      while (b.getKind() == kind::STORE)
      {
        int32_t eq = decideIndexEquality(b[1], i);
        if (eq == 1)
        {
          return RewriteResponse(RewriteStatus::DONE, b[2]);
        }
        if (eq == -1)
        {
          break;
        }
        b = b[0];
      }
      return finishSelectWalk(n, n[0], b, i);
    }
    case kind::STORE: return postRewriteStore(n);
    default: break;
  }
  return RewriteResponse(RewriteStatus::DONE, n);
}

int32_t TheoryArraysRewriter::decideIndexEquality(TNode a, TNode b) const
{
  if (a == b)
  {
    return 1;
  }
  if (a.isConst() && b.isConst())
  {
    return 0;
  }
  Node r = mkEqNode(a, b);
  if (r.getKind() != kind::CONST_BOOLEAN)
  {
    return -1;
  }
  return r.getConst<bool>() ? 1 : 0;
}

RewriteResponse TheoryArraysRewriter::postRewriteStore(TNode n)
{
  TNode a = n[0];
  TNode i = n[1];
  TNode v = n[2];
  if (isSelectOf(v, a, i))
  {
    return RewriteResponse(RewriteStatus::DONE, a);
  }
  if (a.isConst() && i.isConst() && v.isConst())
  {
    return RewriteResponse(RewriteStatus::DONE,
                           normalizeConstant(nodeManager(), n));
  }
  if (a.getKind() != kind::STORE)
  {
    return RewriteResponse(RewriteStatus::DONE, n);
  }
  TNode j = a[1];
  int32_t eq = decideIndexEquality(j, i);
  if (eq == -1)
  {
    return RewriteResponse(RewriteStatus::DONE, n);
  }
  if (eq == 1)
  {
    return RewriteResponse(RewriteStatus::AGAIN,
                           NodeManager::mkNode(kind::STORE, a[0], i, v));
  }
  if (!(i < j))
  {
    return RewriteResponse(RewriteStatus::DONE, n);
  }
  // Push the write inwards past every write at a larger, distinct index;
  // a write at an index equal to i is overwritten and dropped.
  std::vector<TNode> indices{j};
  std::vector<TNode> values{a[2]};
  TNode b = a[0];
  while (b.getKind() == kind::STORE)
  {
    int32_t beq = decideIndexEquality(b[1], i);
    if (beq == 1)
    {
      b = b[0];
      break;
    }
    if (beq == -1 || !(i < b[1]))
    {
      break;
    }
    indices.push_back(b[1]);
    values.push_back(b[2]);
    b = b[0];
  }
  Node core = isSelectOf(v, b, i) ? Node(b)
                                  : NodeManager::mkNode(kind::STORE, b, i, v);
  for (size_t k = indices.size(); k > 0; --k)
  {
    core = NodeManager::mkNode(kind::STORE, core, indices[k - 1], values[k - 1]);
  }
  return RewriteResponse(RewriteStatus::AGAIN_FULL, core);
}

Node TheoryArraysRewriter::rewriteViaRule(ProofRewriteRule id, const Node& n)
{
  switch (id)
  {
    case ProofRewriteRule::ARRAYS_SELECT_CONST:
      if (n.getKind() == kind::SELECT && n[0].getKind() == kind::STORE_ALL)
      {
        return n[0].getConst<ArrayStoreAll>().getValue();
      }
      break;
    case ProofRewriteRule::MACRO_ARRAYS_NORMALIZE_OP:
      if (n.getKind() == kind::SELECT || n.getKind() == kind::STORE)
      {
        return computeNormalizeOp(n, nullptr);
      }
      break;
    case ProofRewriteRule::MACRO_ARRAYS_NORMALIZE_CONSTANT:
      if (n.getKind() == kind::STORE && n[0].isConst() && n[1].isConst()
          && n[2].isConst())
      {
        Node r = normalizeConstant(nodeManager(), n);
        if (r != n)
        {
          return r;
        }
      }
      break;
    case ProofRewriteRule::ARRAYS_EQ_RANGE_EXPAND:
      if (n.getKind() == kind::EQ_RANGE)
      {
        return expandEqRange(nodeManager(), n);
      }
      break;
    default: break;
  }
  return Node::null();
}

Node TheoryArraysRewriter::expandDefinition(Node n)
{
  if (n.getKind() == kind::EQ_RANGE)
  {
    return expandEqRange(nodeManager(), n);
  }
  return Node::null();
}

Node TheoryArraysRewriter::mkEqNode(const Node& a, const Node& b) const
{
  return d_rewriter->rewrite(NodeManager::mkNode(kind::EQUAL, a, b));
}

}  // namespace tovra::internal::theory::arrays
