// The shared solver over the shared terms database and its equality
// engine; used with both arrangements of equality engines.
#ifndef TOVRA__THEORY__ENGINE__SHARED_SOLVER_DISTRIBUTED_H
#define TOVRA__THEORY__ENGINE__SHARED_SOLVER_DISTRIBUTED_H

#include "theory/engine/shared_solver.h"

namespace tovra::internal::theory {

class SharedSolverDistributed : public SharedSolver
{
 public:
  SharedSolverDistributed(Env& env, TheoryEngine& te);

  bool needsEqualityEngine(EeSetupInfo& esi) override;
  void setEqualityEngine(eq::EqualityEngine* ee) override;
  /**
   * Of two shared terms, what the database knows; otherwise the answer of
   * the theory that owns the type of a.
   */
  EqualityStatus getEqualityStatus(TNode a, TNode b) override;
  /** THEORY_BUILTIN: the database's explanation; else the theory's. */
  TrustNode explain(TNode literal, TheoryId id) override;
  void assertShared(TNode atom, bool polarity, TNode fact) override;

 protected:
  /** An equality atom becomes watched by the database. */
  void preRegisterSharedInternal(TNode t) override;
};

}  // namespace tovra::internal::theory

#endif
