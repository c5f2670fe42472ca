// The central arrangement of equality engines: one engine serves the
// shared solver and every theory that can use it, and its notifications go
// through the shared solver; the other theories get engines of their own.
#ifndef TOVRA__THEORY__ENGINE__EQ_ENGINE_MANAGER_CENTRAL_H
#define TOVRA__THEORY__ENGINE__EQ_ENGINE_MANAGER_CENTRAL_H

#include <memory>
#include <vector>

#include "theory/engine/eq_engine_manager.h"
#include "theory/ee/equality_engine.h"
#include "theory/ee/equality_engine_notify.h"

namespace tovra::internal {

class Options;

namespace theory {

namespace eq {
class ProofEqEngine;
}

class EqEngineManagerCentral : public EqEngineManager
{
 public:
  EqEngineManagerCentral(Env& env, TheoryEngine& te, SharedSolver& shs);
  ~EqEngineManagerCentral() override;

  /**
   * The central engine for the shared solver and for each asking theory
   * that uses it, an engine of its own for the others. With quantifiers,
   * the master engine is the central one when every enabled theory uses
   * it, else an engine of its own that the others report to.
   */
  void initializeTheories() override;

  /**
   * Whether tid uses the central engine: not the Boolean, finite-field and
   * quantifiers theories; arithmetic when the option arith-eq-solver is
   * on; every other theory.
   */
  static bool usesCentralEqualityEngine(const Options& opts, TheoryId tid);

 private:
  /**
   * Trigger notifications become propagations and shared equalities
   * through the shared solver; the others are passed to the theories that
   * asked for them, in order of registration.
   */
  class CentralNotifyClass : public eq::EqualityEngineNotify
  {
   public:
    explicit CentralNotifyClass(EqEngineManagerCentral& eemc);

    bool eqNotifyTriggerPredicate(TNode predicate, bool value) override;
    bool eqNotifyTriggerTermEquality(TheoryId tag,
                                     TNode a,
                                     TNode b,
                                     bool value) override;
    void eqNotifyConstantTermMerge(TNode a, TNode b) override;
    void eqNotifyNewClass(TNode t) override;
    void eqNotifyMerge(TNode a, TNode b) override;
    void eqNotifyDisequal(TNode a, TNode b, TNode reason) override;

    EqEngineManagerCentral& d_eemc;
    std::vector<eq::EqualityEngineNotify*> d_newClassNotify;
    std::vector<eq::EqualityEngineNotify*> d_mergeNotify;
    std::vector<eq::EqualityEngineNotify*> d_disequalNotify;
  };

  CentralNotifyClass d_centralNotify;
  eq::EqualityEngine d_centralEe;
  /** Null unless the theories produce proofs. */
  std::unique_ptr<eq::ProofEqEngine> d_centralPfee;
  /** With quantifiers: tells the quantifiers engine of the master engine. */
  std::unique_ptr<eq::EqualityEngineNotify> d_masterNotify;
  /** The master engine: the central one, or d_ownedMasterEe. */
  eq::EqualityEngine* d_masterEe = nullptr;
  std::unique_ptr<eq::EqualityEngine> d_ownedMasterEe;
};

}  // namespace theory
}  // namespace tovra::internal

#endif
