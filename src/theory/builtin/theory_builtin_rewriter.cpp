#include "theory/builtin/theory_builtin_rewriter.h"

#include "expr/generic_op.h"
#include "expr/elim_shadow_node_converter.h"
#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "util/exception.h"

namespace tovra::internal::theory::builtin {

TheoryBuiltinRewriter::TheoryBuiltinRewriter(NodeManager* nm)
    : TheoryRewriter(nm)
{
}

RewriteResponse TheoryBuiltinRewriter::preRewrite(TNode n)
{
  return doRewrite(n);
}

RewriteResponse TheoryBuiltinRewriter::postRewrite(TNode n)
{
  return doRewrite(n);
}

RewriteResponse TheoryBuiltinRewriter::doRewrite(TNode n)
{
  switch (n.getKind())
  {
    case kind::APPLY_INDEXED_SYMBOLIC:
    {
      Node r = rewriteApplyIndexedSymbolic(n);
      if (r != n)
      {
        return RewriteResponse(RewriteStatus::AGAIN_FULL, r);
      }
      break;
    }
    case kind::WITNESS:
      return RewriteResponse(RewriteStatus::DONE, rewriteWitness(n));
    default: break;
  }
  return RewriteResponse(RewriteStatus::DONE, n);
}

Node TheoryBuiltinRewriter::rewriteWitness(TNode n)
{
  TNode x = n[0][0];
  TNode body = n[1];
  if (body.getKind() == kind::EQUAL)
  {
    for (uint32_t i = 0; i < 2; ++i)
    {
      if (body[i] != x)
      {
        continue;
      }
      TNode t = body[1 - i];
      if (!expr::hasSubterm(t, x) && t.getType() == x.getType())
      {
        return t;
      }
    }
  }
  else if (body == x)
  {
    return nodeManager()->mkConst(true);
  }
  else if (body.getKind() == kind::NOT && body[0] == x)
  {
    return nodeManager()->mkConst(false);
  }
  expr::NodeSet fvs;
  expr::TNodeSet scope;
  bool wasShadow = false;
  expr::checkVariablesInternal(n, fvs, scope, wasShadow, true, true);
  if (!wasShadow)
  {
    return n;
  }
  return ElimShadowNodeConverter::eliminateShadow(n);
}

Node TheoryBuiltinRewriter::rewriteApplyIndexedSymbolic(TNode n)
{
  for (TNode c : n)
  {
    if (!c.isConst())
    {
      return n;
    }
  }
  return GenericOp::getConcreteApp(n);
}

}  // namespace tovra::internal::theory::builtin
