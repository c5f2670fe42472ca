// Owns the theory model of a theory engine and builds it on demand: the
// model's equality engine is emptied, every theory hands over the terms
// and values it knows, the Boolean variables get their SAT values, and a
// model builder assigns values to the remaining classes.
#ifndef TOVRA__THEORY__ENGINE__MODEL_MANAGER_H
#define TOVRA__THEORY__ENGINE__MODEL_MANAGER_H

#include <memory>

#include "context/context.h"
#include "smt/env_obj.h"

namespace tovra::internal {

class TheoryEngine;

namespace theory {

class EqEngineManager;
class TheoryEngineModelBuilder;
class TheoryModel;

namespace eq {
class EqualityEngine;
class EqualityEngineNotify;
}  // namespace eq

class ModelManager : protected EnvObj
{
 public:
  ModelManager(Env& env, TheoryEngine& te, EqEngineManager& eem);
  ~ModelManager() override;
  ModelManager(const ModelManager&) = delete;
  ModelManager& operator=(const ModelManager&) = delete;

  /**
   * Chooses the model builder and makes the model's equality engine,
   * which tells notify (may be null).
   */
  void finishInit(eq::EqualityEngineNotify* notify);
  /** The next buildModel builds anew. */
  void resetModel();
  /**
   * Builds the model at most once per reset, with the resource limits off
   * meanwhile; the same answer until the next reset.
   */
  bool buildModel();
  /** Whether a build since the last reset failed. */
  bool isModelBuildFailed() const { return d_modelBuilt && !d_modelBuiltSuccess; }
  /**
   * The theories' and the builder's post-processing of the model, when it
   * was built successfully since the last reset.
   */
  void postProcessModel(bool incomplete);
  TheoryModel* getModel() { return d_model.get(); }
  /**
   * Asserts the SAT value of every Boolean variable (false when it has
   * none) into the model; false when the model refuses one.
   */
  bool collectModelBooleanVariables();

 protected:
  /** Lets the theories hand their part of the model over. */
  virtual bool prepareModel() = 0;
  /** Runs the model builder on the prepared model. */
  virtual bool finishBuildModel() const = 0;
  virtual void initializeModelEqEngine(eq::EqualityEngineNotify* notify) = 0;

  TheoryEngine& d_te;
  EqEngineManager& d_eem;
  /** Popping it empties the model's equality engine. */
  context::Context d_modelContext;
  eq::EqualityEngine* d_modelEe;
  std::unique_ptr<eq::EqualityEngine> d_ownedModelEe;
  std::unique_ptr<TheoryModel> d_model;
  TheoryEngineModelBuilder* d_modelBuilder;
  std::unique_ptr<TheoryEngineModelBuilder> d_ownedBuilder;
  bool d_modelBuilt;
  bool d_modelBuiltSuccess;
};

}  // namespace theory
}  // namespace tovra::internal

#endif
