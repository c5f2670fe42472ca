// The equality-engine side of arithmetic: it asks for the equality engine,
// names the arithmetic operators that take part in congruence, and takes
// the engine's notifications. With the linear core's congruence manager
// every notification goes there; without it (arith-eq-solver) the literals
// are propagated through the inference manager and explained by the
// equality engine.
#ifndef TOVRA__THEORY__ARITH__EQUALITY_SOLVER_H
#define TOVRA__THEORY__ARITH__EQUALITY_SOLVER_H

#include "context/cdhashset.h"
#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/ee/equality_engine_notify.h"
#include "theory/ee_setup_info.h"

namespace tovra::internal::theory {

class TheoryState;

namespace eq {
class EqualityEngine;
}

namespace arith {

class InferenceManager;

namespace linear {
class ArithCongruenceManager;
}

class EqualitySolver : protected EnvObj
{
 public:
  EqualitySolver(Env& env, TheoryState& astate, InferenceManager& aim);
  virtual ~EqualitySolver();

  /** Names the notification object and "arith::ee"; always true. */
  bool needsEqualityEngine(EeSetupInfo& esi);
  /** Registers the operators that take part in congruence. */
  void finishInit();
  /** May be null: the core then uses no congruence manager. */
  void setCongruenceManager(linear::ArithCongruenceManager* acm);
  /** False exactly for equalities, which then go to the equality engine. */
  bool preNotifyFact(
      TNode atom, bool pol, TNode fact, bool isPrereg, bool isInternal);
  /** Null when this solver cannot explain lit. */
  TrustNode explain(TNode lit);

 private:
  class EqualitySolverNotify : public eq::EqualityEngineNotify
  {
   public:
    explicit EqualitySolverNotify(EqualitySolver& es) : d_es(es) {}
    bool eqNotifyTriggerPredicate(TNode predicate, bool value) override;
    bool eqNotifyTriggerTermEquality(TheoryId tag,
                                     TNode t1,
                                     TNode t2,
                                     bool value) override;
    void eqNotifyConstantTermMerge(TNode t1, TNode t2) override;
    void eqNotifyNewClass(TNode t) override {}
    void eqNotifyMerge(TNode t1, TNode t2) override {}
    void eqNotifyDisequal(TNode t1, TNode t2, TNode reason) override {}

   private:
    EqualitySolver& d_es;
  };

  bool propagateLit(Node lit);
  void conflictEqConstantMerge(TNode a, TNode b);

  TheoryState& d_astate;
  InferenceManager& d_aim;
  EqualitySolverNotify d_notify;
  /** Not owned; null until finishInit. */
  eq::EqualityEngine* d_ee;
  context::CDHashSet<Node> d_propLits;
  /** Not owned; null when the core uses none. */
  linear::ArithCongruenceManager* d_acm;
};

}  // namespace arith
}  // namespace tovra::internal::theory

#endif
