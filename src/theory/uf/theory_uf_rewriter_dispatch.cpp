// The UF rewriter's construction, the dispatch of both phases and of the
// single proof rules, and equalities.
#include "expr/node_manager.h"
#include "theory/uf/theory_uf_rewriter.h"
#include "util/exception.h"

namespace tovra::internal::theory::uf {

TheoryUfRewriter::TheoryUfRewriter(NodeManager* nm) : TheoryRewriter(nm)
{
  // findRule tries them in this order.
  for (ProofRewriteRule id : {ProofRewriteRule::BETA_REDUCE,
                              ProofRewriteRule::LAMBDA_ELIM,
                              ProofRewriteRule::UBV_TO_INT_ELIM,
                              ProofRewriteRule::INT_TO_BV_ELIM,
                              ProofRewriteRule::MACRO_LAMBDA_CAPTURE_AVOID,
                              ProofRewriteRule::DISTINCT_CARD_CONFLICT,
                              ProofRewriteRule::DISTINCT_ELIM,
                              ProofRewriteRule::DISTINCT_FALSE,
                              ProofRewriteRule::DISTINCT_TRUE})
  {
    registerProofRewriteRule(id, TheoryRewriteCtx::PRE_DSL);
  }
}

RewriteResponse TheoryUfRewriter::preRewrite(TNode node)
{
  switch (node.getKind())
  {
    case kind::DISTINCT: return rewriteDistinct(node);
    case kind::EQUAL: return rewriteEquality(node, false);
    default: return RewriteResponse(RewriteStatus::DONE, node);
  }
}

RewriteResponse TheoryUfRewriter::postRewrite(TNode node)
{
  switch (node.getKind())
  {
    case kind::EQUAL: return rewriteEquality(node, true);
    case kind::APPLY_UF: return rewriteApplyUf(node);
    case kind::LAMBDA:
    {
      Node lambda = rewriteLambda(node);
      if (lambda != node)
      {
        return RewriteResponse(RewriteStatus::AGAIN_FULL, lambda);
      }
      return RewriteResponse(RewriteStatus::DONE, node);
    }
    case kind::HO_APPLY: return rewriteHoApply(node);
    case kind::BITVECTOR_UBV_TO_INT: return rewriteBVToInt(node);
    case kind::BITVECTOR_SBV_TO_INT: return rewriteSbvToInt(node);
    case kind::INT_TO_BITVECTOR: return rewriteIntToBV(node);
    case kind::DISTINCT: return rewriteDistinct(node);
    default: return RewriteResponse(RewriteStatus::DONE, node);
  }
}

Node TheoryUfRewriter::rewriteViaRule(ProofRewriteRule id, const Node& n)
{
  switch (id)
  {
    case ProofRewriteRule::DISTINCT_ELIM:
      return n.getKind() == kind::DISTINCT ? blastDistinct(nodeManager(), n)
                                           : Node::null();
    case ProofRewriteRule::DISTINCT_CARD_CONFLICT:
      return distinctCardConflict(n);
    case ProofRewriteRule::DISTINCT_FALSE: return distinctFalse(n);
    case ProofRewriteRule::DISTINCT_TRUE: return distinctTrue(n);
    case ProofRewriteRule::UBV_TO_INT_ELIM:
    case ProofRewriteRule::INT_TO_BV_ELIM:
      if (n.getKind()
          == (id == ProofRewriteRule::UBV_TO_INT_ELIM
                  ? kind::BITVECTOR_UBV_TO_INT
                  : kind::INT_TO_BITVECTOR))
      {
        throwNotYetSupported(
            "eliminating integer/bit-vector conversions into arithmetic");
      }
      return Node::null();
    case ProofRewriteRule::BETA_REDUCE: return betaReduce(n);
    case ProofRewriteRule::LAMBDA_ELIM:
      return n.getKind() == kind::LAMBDA ? canEliminateLambda(nodeManager(), n)
                                         : Node::null();
    case ProofRewriteRule::MACRO_LAMBDA_CAPTURE_AVOID: return avoidCapture(n);
    default: return Node::null();
  }
}

RewriteResponse TheoryUfRewriter::rewriteEquality(TNode node, bool isPost)
{
  if (node[0] == node[1])
  {
    return RewriteResponse(RewriteStatus::DONE, nodeManager()->mkConst(true));
  }
  if (node[0].isConst() && node[1].isConst())
  {
    return RewriteResponse(RewriteStatus::DONE, nodeManager()->mkConst(false));
  }
  if (isPost && node[1] < node[0])
  {
    return RewriteResponse(RewriteStatus::DONE,
                           NodeManager::mkNode(kind::EQUAL, node[1], node[0]));
  }
  return RewriteResponse(RewriteStatus::DONE, node);
}

}  // namespace tovra::internal::theory::uf
