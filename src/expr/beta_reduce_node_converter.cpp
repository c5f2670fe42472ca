#include "expr/beta_reduce_node_converter.h"

#include "expr/elim_shadow_node_converter.h"
#include "expr/node_algorithm.h"

namespace tovra::internal {

Node BetaReduceNodeConverter::postConvert(Node n)
{
  if (n.getKind() != kind::APPLY_UF)
  {
    return n;
  }
  Node lam = n.getOperator();
  if (lam.getKind() != kind::LAMBDA
      || lam[0].getNumChildren() != n.getNumChildren())
  {
    return n;
  }
  // ((lambda ((x Int)) (exists ((y Int)) (> x y))) y) must not become
  // (exists ((y Int)) (> y y)): binders that bind a variable free in an
  // argument get fresh variables first.
  expr::NodeSet argVars;
  for (const Node& arg : n)
  {
    expr::getFreeVariables(arg, argVars);
  }
  Node body = lam[1];
  if (!argVars.empty() && expr::hasBoundVar(body, argVars))
  {
    ElimShadowNodeConverter esc(d_nodeManager, n, argVars);
    body = esc.convert(body);
  }
  return body.substitute(lam[0].begin(), lam[0].end(), n.begin(), n.end());
}

}  // namespace tovra::internal
