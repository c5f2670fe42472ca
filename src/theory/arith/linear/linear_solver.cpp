#include "theory/arith/linear/linear_solver.h"

#include "theory/arith/inference_manager.h"

namespace tovra::internal::theory::arith::linear {

LinearSolver::LinearSolver(Env& env,
                           TheoryState& ts,
                           InferenceManager& im,
                           BranchAndBound& bab)
    : EnvObj(env), d_inferenceManager(im), d_core(env, *this, ts, bab)
{
}

LinearSolver::~LinearSolver() {}

void LinearSolver::finishInit(eq::EqualityEngine* ee) { d_core.finishInit(ee); }

void LinearSolver::preRegisterTerm(TNode n) { d_core.preRegisterTerm(n); }

void LinearSolver::notifySharedTerm(TNode n) { d_core.notifySharedTerm(n); }

bool LinearSolver::preCheck(bool newFacts) { return d_core.preCheck(newFacts); }

bool LinearSolver::preNotifyFact(TNode fact)
{
  return d_core.preNotifyFact(fact);
}

bool LinearSolver::postCheck(Theory::Effort level)
{
  return d_core.postCheck(level);
}

void LinearSolver::propagate() { d_core.propagate(); }

TrustNode LinearSolver::explain(TNode n) { return d_core.explain(n); }

void LinearSolver::collectModelValues(const std::set<Node>& termSet,
                                      std::map<Node, Node>& arithModel,
                                      std::map<Node, Node>& arithModelIllTyped)
{
  d_core.collectModelValues(termSet, arithModel, arithModelIllTyped);
}

EqualityStatus LinearSolver::getEqualityStatus(TNode a, TNode b)
{
  return d_core.getEqualityStatus(a, b);
}

Node LinearSolver::getCandidateModelValue(TNode n)
{
  return d_core.getCandidateModelValue(n);
}

std::pair<bool, Node> LinearSolver::entailmentCheck(TNode lit)
{
  return d_core.entailmentCheck(lit);
}

void LinearSolver::presolve() { d_core.presolve(); }

void LinearSolver::notifyRestart() { d_core.notifyRestart(); }

PreprocessAssertStatus LinearSolver::ppAssert(
    TrustNode tin, TrustSubstitutionMap& outSubstitutions)
{
  return d_core.ppAssert(tin, outSubstitutions);
}

void LinearSolver::ppStaticLearn(TNode in, std::vector<TrustNode>& learned)
{
  d_core.ppStaticLearn(in, learned);
}

bool LinearSolver::foundNonlinear() const { return d_core.foundNonlinear(); }

ArithCongruenceManager* LinearSolver::getCongruenceManager()
{
  return d_core.getCongruenceManager();
}

bool LinearSolver::outputTrustedLemma(TrustNode lemma, InferenceId id)
{
  return d_inferenceManager.trustedLemma(lemma, id);
}

void LinearSolver::outputTrustedConflict(TrustNode conf, InferenceId id)
{
  d_inferenceManager.trustedConflict(conf, id);
}

bool LinearSolver::outputPropagate(TNode lit)
{
  return d_inferenceManager.propagateLit(lit);
}

void LinearSolver::spendResource(Resource r)
{
  d_inferenceManager.spendResource(r);
}

}  // namespace tovra::internal::theory::arith::linear
