#include "theory/booleans/theory_bool_rewriter.h"

#include <algorithm>
#include <unordered_set>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/node_value.h"

namespace tovra::internal::theory::booleans {

uint32_t equalityParity(TNode a, TNode b)
{
  if (a == b)
  {
    return 1;
  }
  if (a.getKind() == kind::NOT && a[0] == b)
  {
    return 2;
  }
  if (b.getKind() == kind::NOT && b[0] == a)
  {
    return 3;
  }
  return 0;
}

TheoryBoolRewriter::TheoryBoolRewriter(NodeManager* nm)
    : TheoryRewriter(nm), d_true(nm->mkConst(true)), d_false(nm->mkConst(false))
{
  registerProofRewriteRule(ProofRewriteRule::MACRO_BOOL_NNF_NORM,
                           TheoryRewriteCtx::PRE_DSL);
  registerProofRewriteRule(ProofRewriteRule::MACRO_BOOL_BV_INVERT_SOLVE,
                           TheoryRewriteCtx::POST_DSL);
  registerProofRewriteRule(ProofRewriteRule::MACRO_BOOL_EQ_CONST_EQ,
                           TheoryRewriteCtx::PRE_DSL);
}

RewriteResponse TheoryBoolRewriter::postRewrite(TNode n)
{
  return preRewrite(n);
}

RewriteResponse TheoryBoolRewriter::flattenNode(TNode n,
                                                TNode absorbing,
                                                TNode neutral)
{
  Kind k = n.getKind();
  std::unordered_set<TNode> visited{neutral};
  std::vector<TNode> work{n};
  std::vector<TNode> result;
  for (size_t i = 0; i < work.size(); ++i)
  {
    TNode current = work[i];
    for (TNode c : current)
    {
      if (visited.find(c) != visited.end())
      {
        continue;
      }
      if (c == absorbing)
      {
        return RewriteResponse(RewriteStatus::DONE, absorbing);
      }
      visited.insert(c);
      (c.getKind() == k ? work : result).push_back(c);
    }
  }
  if (result.empty())
  {
    return RewriteResponse(RewriteStatus::DONE, neutral);
  }
  if (result.size() == 1)
  {
    return RewriteResponse(RewriteStatus::AGAIN, result[0]);
  }
  NodeManager* nm = nodeManager();
  const size_t limit = expr::NodeValue::MAX_CHILDREN;
  if (result.size() < limit)
  {
    return RewriteResponse(RewriteStatus::DONE, nm->mkNode(k, result));
  }
  // One node cannot hold this many children: nest them in chunks. A chunk
  // of one entry is that entry, and a single chunk is the answer itself,
  // so that no application of k gets fewer than two children.
  std::vector<Node> chunks;
  for (size_t start = 0; start < result.size(); start += limit)
  {
    size_t end = std::min(result.size(), start + limit);
    if (end - start == 1)
    {
      chunks.push_back(result[start]);
      continue;
    }
    NodeBuilder nb(nm, k);
    nb.append(result.begin() + start, result.begin() + end);
    chunks.push_back(nb.constructNode());
  }
  if (chunks.size() == 1)
  {
    return RewriteResponse(RewriteStatus::DONE, chunks[0]);
  }
  return RewriteResponse(RewriteStatus::DONE, nm->mkNode(k, chunks));
}

Node TheoryBoolRewriter::makeNegation(TNode n) const
{
  TNode x = n;
  bool even = true;
  while (x.getKind() == kind::NOT)
  {
    x = x[0];
    even = !even;
  }
  if (!even)
  {
    return x;
  }
  if (x.isConst())
  {
    return x.getConst<bool>() ? d_false : d_true;
  }
  return x.notNode();
}

Node TheoryBoolRewriter::rewriteViaEqConstEq(TNode n) const
{
  if (n[0].getKind() != kind::EQUAL || n[1].getKind() != kind::EQUAL)
  {
    return Node::null();
  }
  TNode c;
  TNode t;
  if (n[0][0].isConst())
  {
    c = n[0][0];
    t = n[0][1];
  }
  else if (n[0][1].isConst())
  {
    c = n[0][1];
    t = n[0][0];
  }
  else
  {
    return Node::null();
  }
  TNode d;
  if (n[1][0] == t && n[1][1].isConst())
  {
    d = n[1][1];
  }
  else if (n[1][1] == t && n[1][0].isConst())
  {
    d = n[1][0];
  }
  else
  {
    return Node::null();
  }
  if (c == d)
  {
    return d_true;
  }
  return nodeManager()->mkNode(kind::AND, n[0].notNode(), n[1].notNode());
}

RewriteResponse TheoryBoolRewriter::preRewrite(TNode n)
{
  NodeManager* nm = nodeManager();
  switch (n.getKind())
  {
    case kind::EQUAL:
    {
      if (n[0] == d_true)
      {
        return RewriteResponse(RewriteStatus::AGAIN, n[1]);
      }
      if (n[1] == d_true)
      {
        return RewriteResponse(RewriteStatus::AGAIN, n[0]);
      }
      if (n[0] == d_false)
      {
        return RewriteResponse(RewriteStatus::AGAIN, makeNegation(n[1]));
      }
      if (n[1] == d_false)
      {
        return RewriteResponse(RewriteStatus::AGAIN, makeNegation(n[0]));
      }
      if (n[0] == n[1])
      {
        return RewriteResponse(RewriteStatus::DONE, d_true);
      }
      if (equalityParity(n[0], n[1]) > 1)
      {
        return RewriteResponse(RewriteStatus::DONE, d_false);
      }
      Node r = rewriteViaEqConstEq(n);
      if (!r.isNull())
      {
        return RewriteResponse(
            r.isConst() ? RewriteStatus::DONE : RewriteStatus::AGAIN, r);
      }
      if (n[1] < n[0])
      {
        return RewriteResponse(RewriteStatus::AGAIN, n[1].eqNode(n[0]));
      }
      break;
    }
    case kind::NOT:
    {
      if (n[0] == d_true)
      {
        return RewriteResponse(RewriteStatus::DONE, d_false);
      }
      if (n[0] == d_false)
      {
        return RewriteResponse(RewriteStatus::DONE, d_true);
      }
      if (n[0].getKind() == kind::NOT)
      {
        return RewriteResponse(RewriteStatus::AGAIN, n[0][0]);
      }
      break;
    }
    case kind::AND:
    case kind::OR:
    {
      Kind k = n.getKind();
      TNode absorbing = k == kind::AND ? d_false : d_true;
      TNode neutral = k == kind::AND ? d_true : d_false;
      if (std::find(n.begin(), n.end(), absorbing) != n.end())
      {
        return RewriteResponse(RewriteStatus::DONE, absorbing);
      }
      for (TNode c : n)
      {
        if (c == neutral || c.getKind() == k)
        {
          return flattenNode(n, absorbing, neutral);
        }
      }
      bool allSame = true;
      for (uint32_t i = 1, nc = n.getNumChildren(); i < nc; ++i)
      {
        if (n[i] != n[i - 1])
        {
          allSame = false;
          break;
        }
      }
      if (allSame)
      {
        return RewriteResponse(RewriteStatus::AGAIN, n[0]);
      }
      break;
    }
    case kind::IMPLIES:
    {
      if (n[0] == d_false || n[1] == d_true)
      {
        return RewriteResponse(RewriteStatus::DONE, d_true);
      }
      if (n[0] == d_true && n[1] == d_false)
      {
        return RewriteResponse(RewriteStatus::DONE, d_false);
      }
      if (n[0] == d_true)
      {
        return RewriteResponse(RewriteStatus::AGAIN, n[1]);
      }
      if (n[1] == d_false)
      {
        return RewriteResponse(RewriteStatus::AGAIN, makeNegation(n[0]));
      }
      break;
    }
    case kind::XOR:
    {
      if (n[0] == d_true)
      {
        return RewriteResponse(RewriteStatus::AGAIN, makeNegation(n[1]));
      }
      if (n[1] == d_true)
      {
        return RewriteResponse(RewriteStatus::AGAIN, makeNegation(n[0]));
      }
      if (n[0] == d_false)
      {
        return RewriteResponse(RewriteStatus::AGAIN, n[1]);
      }
      if (n[1] == d_false)
      {
        return RewriteResponse(RewriteStatus::AGAIN, n[0]);
      }
      if (n[0] == n[1])
      {
        return RewriteResponse(RewriteStatus::DONE, d_false);
      }
      if (equalityParity(n[0], n[1]) > 1)
      {
        return RewriteResponse(RewriteStatus::DONE, d_true);
      }
      break;
    }
    case kind::ITE:
    {
      TNode cond = n[0];
      TNode thenB = n[1];
      TNode elseB = n[2];
      if (cond.isConst())
      {
        return RewriteResponse(RewriteStatus::AGAIN,
                               cond == d_true ? thenB : elseB);
      }
      if (thenB.isConst() && thenB == d_true && elseB == d_false)
      {
        return RewriteResponse(RewriteStatus::AGAIN, cond);
      }
      if (thenB.isConst() && thenB == d_false && elseB == d_true)
      {
        return RewriteResponse(RewriteStatus::AGAIN, makeNegation(cond));
      }
      if (cond.getKind() == kind::NOT)
      {
        return RewriteResponse(RewriteStatus::AGAIN,
                               nm->mkNode(kind::ITE, cond[0], elseB, thenB));
      }
      uint32_t branches = equalityParity(thenB, elseB);
      if (branches == 1)
      {
        return RewriteResponse(RewriteStatus::AGAIN, thenB);
      }
      if (branches > 1)
      {
        return RewriteResponse(RewriteStatus::AGAIN, cond.eqNode(thenB));
      }
      // A branch that is the condition or its complement is a constant
      // under the condition.
      uint32_t q;
      if (!thenB.isConst() && (q = equalityParity(cond, thenB)) != 0)
      {
        return RewriteResponse(
            RewriteStatus::AGAIN,
            nm->mkNode(kind::ITE, cond, q == 1 ? d_true : d_false, elseB));
      }
      if (!elseB.isConst() && (q = equalityParity(cond, elseB)) != 0)
      {
        return RewriteResponse(
            RewriteStatus::AGAIN,
            nm->mkNode(kind::ITE, cond, thenB, q == 1 ? d_false : d_true));
      }
      if (thenB.getKind() == kind::ITE
          && (q = equalityParity(cond, thenB[0])) != 0)
      {
        return RewriteResponse(
            RewriteStatus::AGAIN,
            nm->mkNode(kind::ITE, cond, q == 1 ? thenB[1] : thenB[2], elseB));
      }
      if (elseB.getKind() == kind::ITE
          && (q = equalityParity(cond, elseB[0])) != 0)
      {
        return RewriteResponse(
            RewriteStatus::AGAIN,
            nm->mkNode(kind::ITE, cond, thenB, q == 1 ? elseB[2] : elseB[1]));
      }
      if (thenB.isConst() && thenB == d_true)
      {
        return RewriteResponse(RewriteStatus::AGAIN,
                               nm->mkNode(kind::OR, cond, elseB));
      }
      if (thenB.isConst() && thenB == d_false)
      {
        return RewriteResponse(RewriteStatus::AGAIN,
                               nm->mkNode(kind::AND, cond.negate(), elseB));
      }
      if (elseB.isConst() && elseB == d_true)
      {
        return RewriteResponse(RewriteStatus::AGAIN,
                               nm->mkNode(kind::OR, cond.negate(), thenB));
      }
      if (elseB.isConst() && elseB == d_false)
      {
        return RewriteResponse(RewriteStatus::AGAIN,
                               nm->mkNode(kind::AND, cond, thenB));
      }
      break;
    }
    default: break;
  }
  return RewriteResponse(RewriteStatus::DONE, n);
}

Node TheoryBoolRewriter::rewriteViaRule(ProofRewriteRule id, const Node& n)
{
  switch (id)
  {
    case ProofRewriteRule::MACRO_BOOL_NNF_NORM:
    {
      Node r = computeNnfNorm(nodeManager(), n);
      return r == n ? Node::null() : r;
    }
    case ProofRewriteRule::MACRO_BOOL_EQ_CONST_EQ:
      return n.getKind() == kind::EQUAL ? rewriteViaEqConstEq(n) : Node::null();
    case ProofRewriteRule::MACRO_BOOL_BV_INVERT_SOLVE:
    {
      if (n.getKind() != kind::EQUAL || n[0].getKind() != kind::EQUAL
          || n[1].getKind() != kind::EQUAL)
      {
        return Node::null();
      }
      Node x = n[1][0];
      if (kind::metaKindOf(x.getKind()) != kind::metakind::VARIABLE
          || !x.getType().isBitVector())
      {
        return Node::null();
      }
      Node s = getBvInvertSolve(
          nodeManager(), n[0], x, {kind::BITVECTOR_CONCAT}, nullptr);
      return s == n[1][1] ? d_true : Node::null();
    }
    default: return Node::null();
  }
}

}  // namespace tovra::internal::theory::booleans
