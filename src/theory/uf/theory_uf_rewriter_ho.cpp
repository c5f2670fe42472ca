// The UF rewriter on applications and lambdas: beta reduction with capture
// avoidance, the curried form of partial applications, and the normal form
// of lambdas.
#include <unordered_set>

#include "expr/elim_shadow_node_converter.h"
#include "expr/function_array_const.h"
#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "theory/uf/function_const.h"
#include "theory/uf/theory_uf_rewriter.h"

namespace tovra::internal::theory::uf {

RewriteResponse TheoryUfRewriter::rewriteApplyUf(TNode node)
{
  Node op = node.getOperator();
  Node lambda = FunctionConst::toLambda(op);
  if (lambda.isNull())
  {
    if (!canUseAsApplyUfOperator(op) || node.getType().isFunction())
    {
      return RewriteResponse(RewriteStatus::AGAIN_FULL,
                             getHoApplyForApplyUf(node));
    }
    return RewriteResponse(RewriteStatus::DONE, node);
  }
  Node renamed =
      rewriteViaRule(ProofRewriteRule::MACRO_LAMBDA_CAPTURE_AVOID, node);
  if (!renamed.isNull())
  {
    return RewriteResponse(RewriteStatus::AGAIN_FULL, renamed);
  }
  Node reduced = betaReduce(node);
  if (reduced.isNull())
  {
    // As many arguments as variables are needed; the rest stays.
    return RewriteResponse(RewriteStatus::DONE, node);
  }
  return RewriteResponse(RewriteStatus::AGAIN_FULL, reduced);
}

RewriteResponse TheoryUfRewriter::rewriteHoApply(TNode node)
{
  if (FunctionConst::toLambda(node[0]).isNull())
  {
    return RewriteResponse(RewriteStatus::DONE, node);
  }
  Node renamed =
      rewriteViaRule(ProofRewriteRule::MACRO_LAMBDA_CAPTURE_AVOID, node);
  if (!renamed.isNull())
  {
    return RewriteResponse(RewriteStatus::AGAIN_FULL, renamed);
  }
  return RewriteResponse(RewriteStatus::AGAIN_FULL, betaReduce(node));
}

Node TheoryUfRewriter::rewriteLambda(Node node)
{
  Node unshadowed = ElimShadowNodeConverter::eliminateShadow(node);
  if (unshadowed != node)
  {
    return unshadowed;
  }
  Node table = FunctionConst::toArrayConst(node);
  if (!table.isNull() && table.isConst())
  {
    return nodeManager()->mkConst(
        FunctionArrayConst(node.getType(), table));
  }
  Node eta = canEliminateLambda(nodeManager(), node);
  if (!eta.isNull() && canUseAsApplyUfOperator(eta))
  {
    return eta;
  }
  return node;
}

Node TheoryUfRewriter::bodyAfterFirstArgument(const Node& l)
{
  if (l[0].getNumChildren() == 1)
  {
    return l[1];
  }
  NodeManager* nm = l.getNodeManager();
  std::vector<Node> rest(l[0].begin() + 1, l[0].end());
  return NodeManager::mkNode(
      kind::LAMBDA, nm->mkNode(kind::BOUND_VAR_LIST, rest), l[1]);
}

Node TheoryUfRewriter::betaReduce(const Node& n)
{
  if (n.getKind() == kind::APPLY_UF)
  {
    Node lambda = FunctionConst::toLambda(n.getOperator());
    if (lambda.isNull() || lambda[0].getNumChildren() != n.getNumChildren())
    {
      return Node::null();
    }
    return lambda[1].substitute(
        lambda[0].begin(), lambda[0].end(), n.begin(), n.end());
  }
  if (n.getKind() == kind::HO_APPLY)
  {
    Node lambda = FunctionConst::toLambda(n[0]);
    if (lambda.isNull())
    {
      return Node::null();
    }
    return bodyAfterFirstArgument(lambda).substitute(lambda[0][0], n[1]);
  }
  return Node::null();
}

Node TheoryUfRewriter::avoidCapture(const Node& n)
{
  bool isApplyUf = n.getKind() == kind::APPLY_UF;
  if (!isApplyUf && n.getKind() != kind::HO_APPLY)
  {
    return Node::null();
  }
  Node lambda = FunctionConst::toLambda(isApplyUf ? n.getOperator() : n[0]);
  if (lambda.isNull())
  {
    return Node::null();
  }
  std::vector<Node> args;
  if (isApplyUf)
  {
    args.assign(n.begin(), n.end());
  }
  else
  {
    args.push_back(n[1]);
  }
  NodeManager* nm = n.getNodeManager();
  if (isApplyUf)
  {
    Node unshadowed = ElimShadowNodeConverter::eliminateShadow(lambda);
    if (unshadowed != lambda)
    {
      args.insert(args.begin(), unshadowed);
      return nm->mkNode(kind::APPLY_UF, args);
    }
  }
  bool curried = !isApplyUf && lambda[0].getNumChildren() > 1;
  Node body = isApplyUf ? lambda[1] : bodyAfterFirstArgument(lambda);
  std::unordered_set<Node> fvs;
  for (const Node& a : args)
  {
    expr::getFreeVariables(a, fvs);
  }
  if (fvs.empty())
  {
    return Node::null();
  }
  ElimShadowNodeConverter converter(nm, n, fvs);
  Node converted = converter.convert(body);
  if (converted == body)
  {
    return Node::null();
  }
  Node renamed;
  if (curried)
  {
    std::vector<Node> vars{lambda[0][0]};
    vars.insert(vars.end(), converted[0].begin(), converted[0].end());
    renamed = NodeManager::mkNode(
        kind::LAMBDA, nm->mkNode(kind::BOUND_VAR_LIST, vars), converted[1]);
  }
  else
  {
    renamed = NodeManager::mkNode(kind::LAMBDA, lambda[0], converted);
  }
  args.insert(args.begin(), renamed);
  return nm->mkNode(n.getKind(), args);
}

}  // namespace tovra::internal::theory::uf
