// The distributed arrangement of equality engines: every theory that asks
// for one gets an engine of its own, and the shared solver a separate
// engine for the terms shared between theories.
#ifndef TOVRA__THEORY__ENGINE__EQ_ENGINE_MANAGER_DISTRIBUTED_H
#define TOVRA__THEORY__ENGINE__EQ_ENGINE_MANAGER_DISTRIBUTED_H

#include <memory>

#include "theory/engine/eq_engine_manager.h"

namespace tovra::internal::theory {

class EqEngineManagerDistributed : public EqEngineManager
{
 public:
  EqEngineManagerDistributed(Env& env, TheoryEngine& te, SharedSolver& shs);
  ~EqEngineManagerDistributed() override;

  /**
   * The shared solver's engine first, then, with quantifiers, the master
   * engine that sees the terms of every theory engine, then one engine per
   * asking theory, all on the SAT context.
   */
  void initializeTheories() override;

 private:
  /** The engine of the shared solver. */
  std::unique_ptr<eq::EqualityEngine> d_sharedTermsEe;
  /** With quantifiers: tells the quantifiers engine of the master engine. */
  std::unique_ptr<eq::EqualityEngineNotify> d_masterNotify;
  std::unique_ptr<eq::EqualityEngine> d_masterEqualityEngine;
};

}  // namespace tovra::internal::theory

#endif
