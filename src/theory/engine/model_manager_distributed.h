// The model manager used with both arrangements of equality engines: the
// model has an equality engine of its own on a private context, and every
// enabled theory copies its classes into it.
#ifndef TOVRA__THEORY__ENGINE__MODEL_MANAGER_DISTRIBUTED_H
#define TOVRA__THEORY__ENGINE__MODEL_MANAGER_DISTRIBUTED_H

#include "theory/engine/model_manager.h"

namespace tovra::internal::theory {

class ModelManagerDistributed : public ModelManager
{
 public:
  ModelManagerDistributed(Env& env, TheoryEngine& te, EqEngineManager& eem);
  ~ModelManagerDistributed() override;

 protected:
  /**
   * Empties the model's equality engine, lets every enabled theory but
   * the builtin and Boolean ones hand over its part (false at the first
   * that fails), then the Boolean variables.
   */
  bool prepareModel() override;
  bool finishBuildModel() const override;
  /** Makes the model's equality engine and pushes the private context. */
  void initializeModelEqEngine(eq::EqualityEngineNotify* notify) override;
};

}  // namespace tovra::internal::theory

#endif
