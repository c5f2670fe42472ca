// Theory combination: owns the equality-engine manager, the shared solver
// and the model manager, and lets the theories agree on the equalities
// between the terms they share.
#ifndef TOVRA__THEORY__ENGINE__COMBINATION_ENGINE_H
#define TOVRA__THEORY__ENGINE__COMBINATION_ENGINE_H

#include <memory>
#include <vector>

#include "smt/env_obj.h"
#include "theory/engine/eq_engine_manager.h"
#include "theory/theory_id.h"
#include "theory/valuation.h"

namespace tovra::internal {

class EagerProofGenerator;
class LogicInfo;
class TheoryEngine;

namespace theory {

class ModelManager;
class SharedSolver;
class Theory;
class TheoryModel;

namespace eq {
class EqualityEngineNotify;
}

class CombinationEngine : protected EnvObj
{
 public:
  /**
   * paraTheories: the enabled parametric theories, in the engine's order.
   * Fatal for an ee-mode this build does not know.
   */
  CombinationEngine(Env& env,
                    TheoryEngine& te,
                    const std::vector<Theory*>& paraTheories);
  ~CombinationEngine() override;
  CombinationEngine(const CombinationEngine&) = delete;
  CombinationEngine& operator=(const CombinationEngine&) = delete;

  /** The theories' equality engines, then the model's. */
  void finishInit();
  /** The record of the equality engine tid uses; null for none. */
  const EeTheoryInfo* getEeTheoryInfo(TheoryId tid) const;
  /** The next buildModel builds anew. */
  void resetModel();
  /** Builds the model at most once per reset; whether that succeeded. */
  virtual bool buildModel() = 0;
  /** Whether a build since the last reset failed. */
  bool isModelBuildFailed() const;
  /** The equality-engine manager first, then the model manager. */
  void postProcessModel(bool incomplete);
  TheoryModel* getModel();
  /** Not transferred. */
  SharedSolver* getSharedSolver() { return d_sharedSolver.get(); }
  /** Whether split lemmas carry proofs. */
  bool isProofEnabled() const { return d_cmbsPg != nullptr; }
  /** Called at the start of every full-effort check. */
  virtual void resetRound() {}
  /** Makes the theories agree on their shared terms. */
  virtual void combineTheories() = 0;

 protected:
  /** The listener of the model's equality engine; none here. */
  virtual eq::EqualityEngineNotify* getModelEqualityEngineNotify()
  {
    return nullptr;
  }

  TheoryEngine& d_te;
  Valuation d_valuation;
  const LogicInfo& d_logicInfo;
  std::vector<Theory*> d_paraTheories;
  std::unique_ptr<EqEngineManager> d_eemanager;
  std::unique_ptr<ModelManager> d_mmanager;
  std::unique_ptr<SharedSolver> d_sharedSolver;
  /** Null unless the theories produce proofs. */
  std::unique_ptr<EagerProofGenerator> d_cmbsPg;
};

}  // namespace theory
}  // namespace tovra::internal

#endif
