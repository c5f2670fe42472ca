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
   * The shared solver's engine first, then one engine per asking theory,
   * all on the SAT context. Quantified logics, which need a master
   * engine, are refused as not yet supported.
   */
  void initializeTheories() override;

 private:
  /** The engine of the shared solver. */
  std::unique_ptr<eq::EqualityEngine> d_sharedTermsEe;
};

}  // namespace tovra::internal::theory

#endif
