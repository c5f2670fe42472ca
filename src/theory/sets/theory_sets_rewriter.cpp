#include "theory/sets/theory_sets_rewriter.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "expr/elim_shadow_node_converter.h"
#include "expr/emptyset.h"
#include "expr/node_manager.h"
#include "theory/sets/normal_form.h"
#include "util/rational.h"

namespace tovra::internal::theory::sets {

TheorySetsRewriter::TheorySetsRewriter(NodeManager* nm,
                                       bool setsCardExp,
                                       bool relsExp)
    : TheoryRewriter(nm), d_setsCardExp(setsCardExp), d_relsExp(relsExp)
{
  registerProofRewriteRule(ProofRewriteRule::SETS_INSERT_ELIM,
                           TheoryRewriteCtx::PRE_DSL);
  registerProofRewriteRule(ProofRewriteRule::SETS_EVAL_OP,
                           TheoryRewriteCtx::POST_DSL);
}

RewriteResponse TheorySetsRewriter::preRewrite(TNode n)
{
  NodeManager* nm = nodeManager();
  switch (n.getKind())
  {
    case kind::SET_INSERT:
      return RewriteResponse(RewriteStatus::AGAIN,
                             rewriteViaRule(ProofRewriteRule::SETS_INSERT_ELIM,
                                            n));
    case kind::SET_SUBSET:
      return RewriteResponse(
          RewriteStatus::AGAIN,
          nm->mkNode(kind::EQUAL, nm->mkNode(kind::SET_UNION, n[0], n[1]), n[1]));
    case kind::EQUAL:
      if (n[0] == n[1])
      {
        return RewriteResponse(RewriteStatus::DONE, nm->mkConst(true));
      }
      break;
    default: break;
  }
  return RewriteResponse(RewriteStatus::DONE, n);
}

RewriteResponse TheorySetsRewriter::postRewrite(TNode n)
{
  if (n.isConst())
  {
    return RewriteResponse(RewriteStatus::DONE, n);
  }
  NodeManager* nm = nodeManager();
  switch (n.getKind())
  {
    case kind::SET_UNION:
    case kind::SET_INTER:
    case kind::SET_MINUS: return postRewriteBinaryOp(n);
    case kind::SET_SUBSET:
      return RewriteResponse(
          RewriteStatus::AGAIN_FULL,
          nm->mkNode(kind::EQUAL, nm->mkNode(kind::SET_UNION, n[0], n[1]), n[1]));
    case kind::SET_MEMBER: return postRewriteMember(n);
    case kind::EQUAL:
      if (n[0] == n[1])
      {
        return RewriteResponse(RewriteStatus::DONE, nm->mkConst(true));
      }
      // Different set constants in normal form are different sets.
      if (n[0].isConst() && n[1].isConst())
      {
        return RewriteResponse(RewriteStatus::DONE, nm->mkConst(false));
      }
      if (n[1] < n[0])
      {
        return RewriteResponse(RewriteStatus::DONE,
                               nm->mkNode(kind::EQUAL, n[1], n[0]));
      }
      break;
    case kind::SET_CARD: return postRewriteCard(n);
    case kind::SET_COMPLEMENT:
      return RewriteResponse(
          RewriteStatus::AGAIN,
          nm->mkNode(kind::SET_MINUS,
                     nm->mkNullaryOperator(n[0].getType(), kind::SET_UNIVERSE),
                     n[0]));
    case kind::SET_CHOOSE:
      if (n[0].getKind() == kind::SET_SINGLETON)
      {
        return RewriteResponse(RewriteStatus::AGAIN, n[0][0]);
      }
      break;
    case kind::SET_IS_EMPTY:
      if (n[0].isConst())
      {
        return RewriteResponse(
            RewriteStatus::DONE,
            nm->mkConst(n[0].getKind() == kind::SET_EMPTY));
      }
      return RewriteResponse(
          RewriteStatus::AGAIN,
          nm->mkNode(kind::EQUAL,
                     n[0],
                     nm->mkConst(EmptySet(n[0].getType()))));
    case kind::SET_IS_SINGLETON:
      if (n[0].getKind() == kind::SET_SINGLETON)
      {
        return RewriteResponse(RewriteStatus::DONE, nm->mkConst(true));
      }
      if (n[0].getKind() == kind::SET_EMPTY)
      {
        return RewriteResponse(RewriteStatus::DONE, nm->mkConst(false));
      }
      break;
    case kind::SET_COMPREHENSION: return postRewriteComprehension(n);
    case kind::SET_MAP: return postRewriteMap(n);
    case kind::SET_FILTER: return postRewriteFilter(n);
    case kind::SET_ALL:
    case kind::SET_SOME: return postRewriteAllSome(n);
    case kind::SET_FOLD: return postRewriteFold(n);
    case kind::RELATION_GROUP:
    case kind::RELATION_AGGREGATE:
    case kind::RELATION_PROJECT:
    case kind::RELATION_JOIN:
    case kind::RELATION_PRODUCT:
    case kind::RELATION_TRANSPOSE:
    case kind::RELATION_TCLOSURE:
    case kind::RELATION_JOIN_IMAGE:
    case kind::RELATION_IDEN:
    case kind::RELATION_TABLE_JOIN:
      if (d_relsExp)
      {
        return postRewriteRelations(n);
      }
      break;
    default: break;
  }
  return RewriteResponse(RewriteStatus::DONE, n);
}

RewriteResponse TheorySetsRewriter::postRewriteBinaryOp(TNode n)
{
  Kind k = n.getKind();
  if (n[0] == n[1])
  {
    if (k == kind::SET_MINUS)
    {
      return RewriteResponse(
          RewriteStatus::DONE,
          nodeManager()->mkConst(EmptySet(n[0].getType())));
    }
    return RewriteResponse(RewriteStatus::AGAIN, n[0]);
  }
  bool empty0 = n[0].getKind() == kind::SET_EMPTY;
  bool empty1 = n[1].getKind() == kind::SET_EMPTY;
  if (empty0 || empty1)
  {
    // The union keeps the other side; the intersection the empty side;
    // the difference its first child.
    TNode r = k == kind::SET_MINUS ? n[0]
              : (k == kind::SET_UNION) == empty0 ? n[1]
                                                  : n[0];
    return RewriteResponse(RewriteStatus::AGAIN, r);
  }
  if (n[0].isConst() && n[1].isConst())
  {
    return RewriteResponse(
        RewriteStatus::DONE,
        rewriteViaRule(ProofRewriteRule::SETS_EVAL_OP, n));
  }
  if (k != kind::SET_MINUS && n[1] < n[0])
  {
    return RewriteResponse(RewriteStatus::DONE,
                           nodeManager()->mkNode(k, n[1], n[0]));
  }
  return RewriteResponse(RewriteStatus::DONE, n);
}

RewriteResponse TheorySetsRewriter::postRewriteMember(TNode n)
{
  NodeManager* nm = nodeManager();
  TNode x = n[0];
  TNode s = n[1];
  if (x.isConst() && s.isConst())
  {
    return RewriteResponse(RewriteStatus::DONE,
                           nm->mkConst(checkConstantMembership(x, s)));
  }
  switch (s.getKind())
  {
    case kind::SET_EMPTY:
      return RewriteResponse(RewriteStatus::DONE, nm->mkConst(false));
    case kind::SET_SINGLETON:
      return RewriteResponse(RewriteStatus::AGAIN_FULL,
                             nm->mkNode(kind::EQUAL, x, s[0]));
    case kind::SET_UNION:
    case kind::SET_INTER:
    case kind::SET_MINUS:
      return RewriteResponse(RewriteStatus::AGAIN_FULL,
                             rewriteMembershipBinaryOp(n));
    default: break;
  }
  return RewriteResponse(RewriteStatus::DONE, n);
}

RewriteResponse TheorySetsRewriter::postRewriteCard(TNode n)
{
  if (!d_setsCardExp)
  {
    return RewriteResponse(RewriteStatus::DONE, n);
  }
  NodeManager* nm = nodeManager();
  TNode a = n[0];
  if (a.isConst())
  {
    size_t size = NormalForm::getElementsFromNormalConstant(a).size();
    return RewriteResponse(RewriteStatus::DONE,
                           nm->mkConstInt(Rational(Integer(size))));
  }
  switch (a.getKind())
  {
    case kind::SET_SINGLETON:
      return RewriteResponse(RewriteStatus::DONE,
                             nm->mkConstInt(Rational(1)));
    case kind::SET_UNION:
    case kind::SET_MINUS:
    {
      Node inter = nm->mkNode(
          kind::SET_CARD, nm->mkNode(kind::SET_INTER, a[0], a[1]));
      Node first = nm->mkNode(kind::SET_CARD, a[0]);
      if (a.getKind() == kind::SET_UNION)
      {
        first = nm->mkNode(
            kind::ADD, first, nm->mkNode(kind::SET_CARD, a[1]));
      }
      return RewriteResponse(RewriteStatus::DONE,
                             nm->mkNode(kind::SUB, first, inter));
    }
    default: break;
  }
  return RewriteResponse(RewriteStatus::DONE, n);
}

RewriteResponse TheorySetsRewriter::postRewriteComprehension(TNode n)
{
  Node m = ElimShadowNodeConverter::eliminateShadow(n);
  if (m == n)
  {
    return RewriteResponse(RewriteStatus::DONE, n);
  }
  return RewriteResponse(RewriteStatus::AGAIN_FULL, m);
}

RewriteResponse TheorySetsRewriter::postRewriteMap(TNode n)
{
  NodeManager* nm = nodeManager();
  TNode f = n[0];
  TNode a = n[1];
  switch (a.getKind())
  {
    case kind::SET_SINGLETON:
      return RewriteResponse(
          RewriteStatus::AGAIN_FULL,
          nm->mkNode(kind::SET_SINGLETON, nm->mkNode(kind::APPLY_UF, f, a[0])));
    case kind::SET_UNION:
      return RewriteResponse(
          RewriteStatus::AGAIN_FULL,
          nm->mkNode(kind::SET_UNION,
                     nm->mkNode(kind::SET_MAP, f, a[0]),
                     nm->mkNode(kind::SET_MAP, f, a[1])));
    case kind::SET_EMPTY:
    {
      TypeNode setType =
          nm->mkTypeNode(kind::SET_TYPE, f.getType().getRangeType());
      return RewriteResponse(RewriteStatus::DONE,
                             nm->mkConst(EmptySet(setType)));
    }
    default: break;
  }
  return RewriteResponse(RewriteStatus::DONE, n);
}

RewriteResponse TheorySetsRewriter::postRewriteFilter(TNode n)
{
  NodeManager* nm = nodeManager();
  TNode p = n[0];
  TNode a = n[1];
  switch (a.getKind())
  {
    case kind::SET_SINGLETON:
      return RewriteResponse(
          RewriteStatus::AGAIN_FULL,
          nm->mkNode(kind::ITE,
                     nm->mkNode(kind::APPLY_UF, p, a[0]),
                     a,
                     nm->mkConst(EmptySet(n.getType()))));
    case kind::SET_UNION:
      return RewriteResponse(
          RewriteStatus::AGAIN_FULL,
          nm->mkNode(kind::SET_UNION,
                     nm->mkNode(kind::SET_FILTER, p, a[0]),
                     nm->mkNode(kind::SET_FILTER, p, a[1])));
    case kind::SET_EMPTY: return RewriteResponse(RewriteStatus::DONE, a);
    default: break;
  }
  return RewriteResponse(RewriteStatus::DONE, n);
}

RewriteResponse TheorySetsRewriter::postRewriteAllSome(TNode n)
{
  NodeManager* nm = nodeManager();
  bool all = n.getKind() == kind::SET_ALL;
  TNode p = n[0];
  TNode a = n[1];
  switch (a.getKind())
  {
    case kind::SET_SINGLETON:
      return RewriteResponse(RewriteStatus::AGAIN_FULL,
                             nm->mkNode(kind::APPLY_UF, p, a[0]));
    case kind::SET_UNION:
      return RewriteResponse(RewriteStatus::AGAIN_FULL,
                             nm->mkNode(all ? kind::AND : kind::OR,
                                        nm->mkNode(n.getKind(), p, a[0]),
                                        nm->mkNode(n.getKind(), p, a[1])));
    case kind::SET_EMPTY:
      return RewriteResponse(RewriteStatus::DONE, nm->mkConst(all));
    default: break;
  }
  // All elements satisfy p when the filter keeps them all; some do when it
  // keeps any.
  Node filter = nm->mkNode(kind::SET_FILTER, p, a);
  Node r = all ? filter.eqNode(a)
               : filter.eqNode(nm->mkConst(EmptySet(a.getType()))).notNode();
  return RewriteResponse(RewriteStatus::AGAIN_FULL, r);
}

RewriteResponse TheorySetsRewriter::postRewriteFold(TNode n)
{
  NodeManager* nm = nodeManager();
  TNode f = n[0];
  TNode t = n[1];
  TNode a = n[2];
  switch (a.getKind())
  {
    case kind::SET_EMPTY: return RewriteResponse(RewriteStatus::DONE, t);
    case kind::SET_SINGLETON:
      return RewriteResponse(RewriteStatus::AGAIN_FULL,
                             nm->mkNode(kind::APPLY_UF, f, a[0], t));
    case kind::SET_UNION:
      // Only the parts of a constant are disjoint: folding the two sides of
      // any other union would apply f twice to a shared element.
      if (a.isConst())
      {
        return RewriteResponse(
            RewriteStatus::AGAIN_FULL,
            nm->mkNode(kind::SET_FOLD,
                       f,
                       nm->mkNode(kind::SET_FOLD, f, t, a[0]),
                       a[1]));
      }
      break;
    default: break;
  }
  return RewriteResponse(RewriteStatus::DONE, n);
}

Node TheorySetsRewriter::rewriteViaRule(ProofRewriteRule id, const Node& n)
{
  switch (id)
  {
    case ProofRewriteRule::SETS_EVAL_OP:
      if (n.getNumChildren() == 2 && n[0].isConst() && n[1].isConst())
      {
        return evaluateBinaryOp(n);
      }
      return Node::null();
    case ProofRewriteRule::SETS_INSERT_ELIM:
    {
      if (n.getKind() != kind::SET_INSERT)
      {
        return Node::null();
      }
      NodeManager* nm = nodeManager();
      size_t last = n.getNumChildren() - 1;
      Node cur = n[last];
      for (size_t i = last; i > 0; --i)
      {
        cur = nm->mkNode(
            kind::SET_UNION, nm->mkNode(kind::SET_SINGLETON, n[i - 1]), cur);
      }
      return cur;
    }
    default: break;
  }
  return Node::null();
}

Node TheorySetsRewriter::evaluateBinaryOp(const Node& n) const
{
  Kind k = n.getKind();
  if (k != kind::SET_UNION && k != kind::SET_INTER && k != kind::SET_MINUS)
  {
    return Node::null();
  }
  std::set<Node> left = NormalForm::getElementsFromNormalConstant(n[0]);
  std::set<Node> right = NormalForm::getElementsFromNormalConstant(n[1]);
  std::set<Node> result;
  auto out = std::inserter(result, result.end());
  // Single merges of two sequences sorted by node id.
  if (k == kind::SET_UNION)
  {
    std::set_union(
        left.begin(), left.end(), right.begin(), right.end(), out);
  }
  else if (k == kind::SET_INTER)
  {
    std::set_intersection(
        left.begin(), left.end(), right.begin(), right.end(), out);
  }
  else
  {
    std::set_difference(
        left.begin(), left.end(), right.begin(), right.end(), out);
  }
  return NormalForm::elementsToSet(result, n.getType());
}

bool TheorySetsRewriter::checkConstantMembership(TNode x, TNode s)
{
  while (s.getKind() == kind::SET_UNION)
  {
    if (s[0][0] == x)
    {
      return true;
    }
    s = s[1];
  }
  return s.getKind() == kind::SET_SINGLETON && s[0] == x;
}

Node TheorySetsRewriter::rewriteMembershipBinaryOp(const Node& n) const
{
  NodeManager* nm = nodeManager();
  TNode s = n[1];
  Node m0 = nm->mkNode(kind::SET_MEMBER, n[0], s[0]);
  Node m1 = nm->mkNode(kind::SET_MEMBER, n[0], s[1]);
  if (s.getKind() == kind::SET_MINUS)
  {
    m1 = m1.notNode();
  }
  return nm->mkNode(
      s.getKind() == kind::SET_UNION ? kind::OR : kind::AND, m0, m1);
}

}  // namespace tovra::internal::theory::sets
