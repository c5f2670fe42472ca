// The UF rewriter on DISTINCT: duplicates and too few values make it false,
// distinct constants true, and a short one becomes its disequalities.
#include <unordered_set>

#include "expr/node_manager.h"
#include "theory/uf/theory_uf_rewriter.h"

namespace tovra::internal::theory::uf {

namespace {

/** Longer DISTINCT terms keep their compact form. */
constexpr uint32_t s_maxBlastChildren = 5;

}  // namespace

RewriteResponse TheoryUfRewriter::rewriteDistinct(TNode node)
{
  NodeManager* nm = nodeManager();
  Node n = node;
  if (!rewriteViaRule(ProofRewriteRule::DISTINCT_CARD_CONFLICT, n).isNull())
  {
    return RewriteResponse(RewriteStatus::DONE, nm->mkConst(false));
  }
  std::unordered_set<TNode> seen;
  bool allConst = true;
  for (TNode c : node)
  {
    if (!seen.insert(c).second)
    {
      return RewriteResponse(RewriteStatus::DONE, nm->mkConst(false));
    }
    allConst = allConst && c.isConst();
  }
  if (allConst)
  {
    return RewriteResponse(RewriteStatus::DONE, nm->mkConst(true));
  }
  if (node.getNumChildren() > s_maxBlastChildren)
  {
    return RewriteResponse(RewriteStatus::DONE, node);
  }
  return RewriteResponse(RewriteStatus::DONE, blastDistinct(nm, node));
}

Node TheoryUfRewriter::distinctCardConflict(const Node& n)
{
  if (n.getKind() != kind::DISTINCT)
  {
    return Node::null();
  }
  TypeNode tn = n[0].getType();
  if ((tn.isBoolean() || tn.isBitVector())
      && tn.isCardinalityLessThan(n.getNumChildren()))
  {
    return n.getNodeManager()->mkConst(false);
  }
  return Node::null();
}

Node TheoryUfRewriter::distinctFalse(const Node& n)
{
  if (n.getKind() != kind::DISTINCT)
  {
    return Node::null();
  }
  std::unordered_set<TNode> seen;
  for (TNode c : n)
  {
    if (!seen.insert(c).second)
    {
      return n.getNodeManager()->mkConst(false);
    }
  }
  return Node::null();
}

Node TheoryUfRewriter::distinctTrue(const Node& n)
{
  if (n.getKind() != kind::DISTINCT)
  {
    return Node::null();
  }
  std::unordered_set<TNode> seen;
  for (TNode c : n)
  {
    if (!c.isConst() || !seen.insert(c).second)
    {
      return Node::null();
    }
  }
  return n.getNodeManager()->mkConst(true);
}

}  // namespace tovra::internal::theory::uf
