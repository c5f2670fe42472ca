#include "theory/rewriter.h"

#include "util/exception.h"

namespace tovra::internal::theory {

Rewriter::Rewriter(NodeManager* nm)
    : d_nodeManager(nm), d_resourceManager(nullptr), d_rewriterTable()
{
}

Rewriter::~Rewriter() {}

void Rewriter::registerTheoryRewriter(TheoryId, TheoryRewriter*)
{
  throwNotYetSupported("registering theory rewriters");
}

TheoryRewriter* Rewriter::getTheoryRewriter(TheoryId tid) const
{
  return tid < THEORY_SAT_SOLVER ? d_rewriterTable[tid] : nullptr;
}

Node Rewriter::rewrite(TNode node)
{
  if (node.getNumChildren() == 0)
  {
    return node;
  }
  throwNotYetSupported("rewriting terms with children");
}

Node Rewriter::extendedRewrite(TNode, bool)
{
  throwNotYetSupported("extended rewriting");
}

Node Rewriter::rewriteEqualityExt(TNode)
{
  throwNotYetSupported("extended equality rewriting");
}

void Rewriter::finishInit(Env&)
{
  throwNotYetSupported("rewriting with proofs");
}

}  // namespace tovra::internal::theory
