#include "theory/arith/linear/theory_arith_private.h"

#include "util/exception.h"

namespace tovra::internal::theory::arith::linear {

TheoryArithPrivate::TheoryArithPrivate(Env& env,
                                       LinearSolver&,
                                       TheoryState&,
                                       BranchAndBound&)
    : EnvObj(env)
{
}

TheoryArithPrivate::~TheoryArithPrivate() {}

void TheoryArithPrivate::refuse()
{
  throwNotYetSupported("linear arithmetic");
}

void TheoryArithPrivate::finishInit(eq::EqualityEngine*) {}

void TheoryArithPrivate::preRegisterTerm(TNode) {}

void TheoryArithPrivate::notifySharedTerm(TNode) {}

bool TheoryArithPrivate::preCheck(bool) { return false; }

bool TheoryArithPrivate::preNotifyFact(TNode) { refuse(); }

bool TheoryArithPrivate::postCheck(Theory::Effort) { return false; }

void TheoryArithPrivate::propagate() {}

TrustNode TheoryArithPrivate::explain(TNode) { refuse(); }

// Without facts nothing constrains an arithmetic term: the model builder
// is free to give each one a value of its own.
void TheoryArithPrivate::collectModelValues(const std::set<Node>&,
                                            std::map<Node, Node>&,
                                            std::map<Node, Node>&)
{
}

EqualityStatus TheoryArithPrivate::getEqualityStatus(TNode, TNode)
{
  return EqualityStatus::EQUALITY_UNKNOWN;
}

Node TheoryArithPrivate::getCandidateModelValue(TNode) { return Node::null(); }

std::pair<bool, Node> TheoryArithPrivate::entailmentCheck(TNode)
{
  return {false, Node::null()};
}

void TheoryArithPrivate::presolve() {}

void TheoryArithPrivate::notifyRestart() {}

PreprocessAssertStatus TheoryArithPrivate::ppAssert(TrustNode,
                                                    TrustSubstitutionMap&)
{
  return PreprocessAssertStatus::UNSOLVED;
}

void TheoryArithPrivate::ppStaticLearn(TNode, std::vector<TrustNode>&) {}

bool TheoryArithPrivate::foundNonlinear() const { return false; }

ArithCongruenceManager* TheoryArithPrivate::getCongruenceManager()
{
  return nullptr;
}

}  // namespace tovra::internal::theory::arith::linear
