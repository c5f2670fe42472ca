// The static conversions of the UF rewriter. They need only the node
// manager, so the printers link this file without the rewriter itself.
#include <algorithm>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "theory/uf/theory_uf_rewriter.h"

namespace tovra::internal::theory::uf {

bool TheoryUfRewriter::canUseAsApplyUfOperator(TNode n)
{
  return n.getMetaKind() == kind::metakind::VARIABLE;
}

Node TheoryUfRewriter::getHoApplyForApplyUf(TNode n)
{
  Node curried = n.getOperator();
  for (TNode arg : n)
  {
    NodeBuilder nb(n.getNodeManager(), kind::HO_APPLY);
    nb << curried << arg;
    curried = nb.constructNode();
  }
  return curried;
}

Node TheoryUfRewriter::getApplyUfForHoApply(TNode n)
{
  std::vector<TNode> args;
  Node head = decomposeHoApply(n, args, true);
  if (!canUseAsApplyUfOperator(head))
  {
    return Node::null();
  }
  NodeBuilder nb(n.getNodeManager(), kind::APPLY_UF);
  nb.append(args.begin(), args.end());
  return nb.constructNode();
}

Node TheoryUfRewriter::decomposeHoApply(TNode n,
                                        std::vector<TNode>& args,
                                        bool opInArgs)
{
  TNode curr = n;
  while (curr.getKind() == kind::HO_APPLY)
  {
    args.push_back(curr[1]);
    curr = curr[0];
  }
  if (opInArgs)
  {
    args.push_back(curr);
  }
  std::reverse(args.begin(), args.end());
  return curr;
}

Node TheoryUfRewriter::canEliminateLambda(NodeManager*, const Node& node)
{
  Node body = node[1];
  if (body.getKind() != kind::APPLY_UF)
  {
    return Node::null();
  }
  uint32_t nvars = node[0].getNumChildren();
  uint32_t nargs = body.getNumChildren();
  if (nargs < nvars)
  {
    return Node::null();
  }
  for (uint32_t i = 1; i <= nvars; ++i)
  {
    if (body[nargs - i] != node[0][nvars - i])
    {
      return Node::null();
    }
  }
  Node f = body.getOperator();
  for (uint32_t i = 0; i < nargs - nvars; ++i)
  {
    NodeBuilder nb(node.getNodeManager(), kind::HO_APPLY);
    nb << f << body[i];
    f = nb.constructNode();
  }
  // Also when no argument is kept: an operator that is itself a lambda
  // may mention the variables, and then the lambda is not its eta form.
  std::vector<Node> vars(node[0].begin(), node[0].end());
  if (expr::hasSubterm(f, vars))
  {
    return Node::null();
  }
  return f;
}

Node TheoryUfRewriter::blastDistinct(NodeManager* nm, TNode node)
{
  if (node.getNumChildren() == 2)
  {
    return node[0].eqNode(node[1]).notNode();
  }
  std::vector<Node> diseqs;
  for (uint32_t i = 0, k = node.getNumChildren(); i + 1 < k; ++i)
  {
    for (uint32_t j = i + 1; j < k; ++j)
    {
      diseqs.push_back(node[i].eqNode(node[j]).notNode());
    }
  }
  return nm->mkNode(kind::AND, diseqs);
}

}  // namespace tovra::internal::theory::uf
