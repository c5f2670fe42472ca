#include "theory/engine/shared_solver_distributed.h"

#include "smt/env.h"
#include "theory/theory.h"
#include "theory/engine/theory_engine.h"

namespace tovra::internal::theory {

SharedSolverDistributed::SharedSolverDistributed(Env& env, TheoryEngine& te)
    : SharedSolver(env, te)
{
}

bool SharedSolverDistributed::needsEqualityEngine(EeSetupInfo& esi)
{
  return d_sharedTerms.needsEqualityEngine(esi);
}

void SharedSolverDistributed::setEqualityEngine(eq::EqualityEngine* ee)
{
  d_sharedTerms.setEqualityEngine(ee);
}

void SharedSolverDistributed::preRegisterSharedInternal(TNode t)
{
  if (t.getKind() == kind::EQUAL)
  {
    d_sharedTerms.addEqualityToPropagate(t);
  }
}

EqualityStatus SharedSolverDistributed::getEqualityStatus(TNode a, TNode b)
{
  if (isShared(a) && isShared(b))
  {
    if (d_sharedTerms.areEqual(a, b))
    {
      return EQUALITY_TRUE_AND_PROPAGATED;
    }
    if (d_sharedTerms.areDisequal(a, b))
    {
      return EQUALITY_FALSE_AND_PROPAGATED;
    }
  }
  TheoryId tid = d_env.theoryOf(a.getType());
  return d_te.theoryOf(tid)->getEqualityStatus(a, b);
}

TrustNode SharedSolverDistributed::explain(TNode literal, TheoryId id)
{
  if (id == THEORY_BUILTIN)
  {
    return d_sharedTerms.explain(literal);
  }
  return d_te.theoryOf(id)->explain(literal);
}

void SharedSolverDistributed::assertShared(TNode atom,
                                           bool polarity,
                                           TNode fact)
{
  d_sharedTerms.assertShared(atom, polarity, fact);
}

}  // namespace tovra::internal::theory
