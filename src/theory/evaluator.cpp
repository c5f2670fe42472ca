#include "theory/evaluator.h"

#include "util/exception.h"

namespace tovra::internal::theory {

Evaluator::Evaluator(Rewriter* rr, uint32_t alphaCard)
    : d_rewriter(rr), d_alphaCard(alphaCard)
{
}

Node Evaluator::eval(TNode n,
                     const std::vector<Node>& args,
                     const std::vector<Node>& vals) const
{
  return eval(n, args, vals, std::unordered_map<Node, Node>());
}

Node Evaluator::eval(TNode,
                     const std::vector<Node>&,
                     const std::vector<Node>&,
                     const std::unordered_map<Node, Node>&) const
{
  throwNotYetSupported("evaluation of terms");
}

}  // namespace tovra::internal::theory
