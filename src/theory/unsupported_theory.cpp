#include "theory/unsupported_theory.h"

#include "smt/env.h"
#include "util/exception.h"

namespace tovra::internal::theory {

UnsupportedTheoryRewriter::UnsupportedTheoryRewriter(NodeManager* nm,
                                                     TheoryId id)
    : TheoryRewriter(nm), d_id(id)
{
}

RewriteResponse UnsupportedTheoryRewriter::preRewrite(TNode node)
{
  if (isOwnNormalForm(node))
  {
    return RewriteResponse(RewriteStatus::DONE, node);
  }
  throwTheoryNotYetSupported(d_id);
}

RewriteResponse UnsupportedTheoryRewriter::postRewrite(TNode node)
{
  if (isOwnNormalForm(node))
  {
    return RewriteResponse(RewriteStatus::DONE, node);
  }
  throwTheoryNotYetSupported(d_id);
}

bool UnsupportedTheoryRewriter::isOwnNormalForm(TNode node)
{
  // The variables of a lambda or a witness belong to the quantifiers, yet
  // the theories that own those binders are decided; such a list always
  // rewrites to itself. So does a constant, such as the string keyword of
  // an annotation of a quantified formula.
  return node.getKind() == kind::BOUND_VAR_LIST || node.isConst();
}

UnsupportedTheory::UnsupportedTheory(Env& env,
                                     OutputChannel& out,
                                     Valuation valuation,
                                     TheoryId id)
    : Theory(id, env, out, valuation),
      d_rewriter(env.getNodeManager(), id),
      d_state(env, valuation)
{
  d_theoryState = &d_state;
}

std::string UnsupportedTheory::identify() const
{
  return std::string(toString(getId())) + " (not yet supported)";
}

void UnsupportedTheory::preRegisterTerm(TNode t)
{
  throwTheoryNotYetSupported(getId());
}

// Every term of this theory is refused when it is registered, so with no
// facts and no terms, checks, propagation, combination and models have
// nothing to do: a logic that merely names the theory (ALL) still works.
void UnsupportedTheory::propagate(Effort level) {}

TrustNode UnsupportedTheory::explain(TNode literal)
{
  throwTheoryNotYetSupported(getId());
}

EqualityStatus UnsupportedTheory::getEqualityStatus(TNode a, TNode b)
{
  throwTheoryNotYetSupported(getId());
}

Node UnsupportedTheory::getCandidateModelValue(TNode t)
{
  throwTheoryNotYetSupported(getId());
}

std::pair<bool, Node> UnsupportedTheory::entailmentCheck(TNode lit)
{
  throwTheoryNotYetSupported(getId());
}

bool UnsupportedTheory::collectModelInfo(TheoryModel* m,
                                         const std::set<Node>& termSet)
{
  if (!termSet.empty())
  {
    throwTheoryNotYetSupported(getId());
  }
  return true;
}

PreprocessAssertStatus UnsupportedTheory::ppAssert(
    TrustNode tin, TrustSubstitutionMap& outSubs)
{
  throwTheoryNotYetSupported(getId());
}

TrustNode UnsupportedTheory::ppRewrite(TNode n, std::vector<SkolemLemma>& lems)
{
  throwTheoryNotYetSupported(getId());
}

TrustNode UnsupportedTheory::ppStaticRewrite(TNode n)
{
  throwTheoryNotYetSupported(getId());
}

bool UnsupportedTheory::preCheck(Effort level)
{
  if (!done())
  {
    throwTheoryNotYetSupported(getId());
  }
  return true;
}

void UnsupportedTheory::notifySharedTerm(TNode t)
{
  throwTheoryNotYetSupported(getId());
}

void UnsupportedTheory::computeCareGraph() {}

}  // namespace tovra::internal::theory
