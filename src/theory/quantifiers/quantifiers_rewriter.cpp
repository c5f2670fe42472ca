#include "theory/quantifiers/quantifiers_rewriter.h"

#include <vector>

#include "expr/node_manager.h"

namespace tovra::internal::theory::quantifiers {

QuantifiersRewriter::QuantifiersRewriter(NodeManager* nm,
                                         Rewriter*,
                                         const Options&)
    : TheoryRewriter(nm)
{
}

RewriteResponse QuantifiersRewriter::preRewrite(TNode n)
{
  return RewriteResponse(RewriteStatus::DONE, n);
}

RewriteResponse QuantifiersRewriter::postRewrite(TNode n)
{
  if (n.getKind() == kind::EXISTS)
  {
    std::vector<Node> children(n.begin(), n.end());
    children[1] = children[1].negate();
    Node fa = nodeManager()->mkNode(kind::FORALL, children);
    return RewriteResponse(RewriteStatus::AGAIN_FULL, fa.negate());
  }
  if (n.getKind() == kind::FORALL && n[1].isConst())
  {
    return RewriteResponse(RewriteStatus::DONE, n[1]);
  }
  return RewriteResponse(RewriteStatus::DONE, n);
}

}  // namespace tovra::internal::theory::quantifiers
