#include "theory/unsupported_theory.h"

#include <sstream>

#include "smt/env.h"
#include "util/exception.h"

namespace tovra::internal::theory {

namespace {

/** "the theory THEORY_ARITH (for a term of kind VARIABLE and type Int)". */
[[noreturn]] void refuseKind(TheoryId id, Kind k, TypeNode type)
{
  std::stringstream ss;
  ss << "the theory " << toString(id) << " (for a term of kind "
     << kind::toString(k);
  if (!type.isNull())
  {
    ss << " and type " << type;
  }
  ss << ")";
  throwNotYetSupported(ss.str());
}

}  // namespace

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
  // The type is not computed: the kind may have no type rule yet.
  refuseKind(d_id, node.getKind(), TypeNode::null());
}

RewriteResponse UnsupportedTheoryRewriter::postRewrite(TNode node)
{
  if (isOwnNormalForm(node))
  {
    return RewriteResponse(RewriteStatus::DONE, node);
  }
  refuseKind(d_id, node.getKind(), TypeNode::null());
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

void UnsupportedTheory::preRegisterTerm(TNode t) { refuseTerm(t); }

// Every term of this theory is refused when it is registered, so with no
// facts and no terms, checks, propagation, combination and models have
// nothing to do: a logic that merely names the theory (ALL) still works.
void UnsupportedTheory::propagate(Effort level) {}

TrustNode UnsupportedTheory::explain(TNode literal) { refuseTerm(literal); }

EqualityStatus UnsupportedTheory::getEqualityStatus(TNode a, TNode b)
{
  refuseTerm(a);
}

Node UnsupportedTheory::getCandidateModelValue(TNode t) { refuseTerm(t); }

std::pair<bool, Node> UnsupportedTheory::entailmentCheck(TNode lit)
{
  refuseTerm(lit);
}

bool UnsupportedTheory::collectModelInfo(TheoryModel* m,
                                         const std::set<Node>& termSet)
{
  if (!termSet.empty())
  {
    refuseTerm(*termSet.begin());
  }
  return true;
}

PreprocessAssertStatus UnsupportedTheory::ppAssert(
    TrustNode tin, TrustSubstitutionMap& outSubs)
{
  refuseTerm(tin.getNode());
}

TrustNode UnsupportedTheory::ppRewrite(TNode n, std::vector<SkolemLemma>& lems)
{
  refuseTerm(n);
}

TrustNode UnsupportedTheory::ppStaticRewrite(TNode n) { refuseTerm(n); }

bool UnsupportedTheory::preCheck(Effort level)
{
  if (!done())
  {
    refuse("checking");
  }
  return true;
}

void UnsupportedTheory::notifySharedTerm(TNode t) { refuseTerm(t); }

void UnsupportedTheory::computeCareGraph() {}

void UnsupportedTheory::refuseTerm(TNode t) const
{
  // A negated fact is refused for its atom.
  TNode atom = t.getKind() == kind::NOT ? t[0] : t;
  // Only a variable's type is certain to be known: computing another
  // term's type may itself be unsupported.
  bool isVar = kind::metaKindOf(atom.getKind()) == kind::metakind::VARIABLE;
  refuseKind(
      getId(), atom.getKind(), isVar ? atom.getType() : TypeNode::null());
}

void UnsupportedTheory::refuse(const std::string& operation) const
{
  throwNotYetSupported(operation + " in the theory " + toString(getId()));
}

}  // namespace tovra::internal::theory
