#include "theory/engine/model_manager.h"

#include <vector>

#include "expr/node.h"
#include "options/options.h"
#include "prop/prop_engine.h"
#include "theory/logic_info.h"
#include "theory/theory.h"
#include "theory/engine/theory_engine.h"
#include "theory/quantifiers/fmf/model_builder.h"
#include "theory/quantifiers_engine.h"
#include "theory/theory_model.h"
#include "theory/theory_model_builder.h"
#include "theory/ee/equality_engine.h"
#include "util/resource_manager.h"

namespace tovra::internal::theory {

ModelManager::ModelManager(Env& env, TheoryEngine& te, EqEngineManager& eem)
    : EnvObj(env),
      d_te(te),
      d_eem(eem),
      d_modelEe(nullptr),
      d_model(std::make_unique<TheoryModel>(
          env, "DefaultModel", options().theory.assignFunctionValues)),
      d_modelBuilder(nullptr),
      d_modelBuilt(false),
      d_modelBuiltSuccess(false)
{
}

ModelManager::~ModelManager() {}

void ModelManager::finishInit(eq::EqualityEngineNotify* notify)
{
  // A quantified logic uses the builder of the quantifiers engine.
  quantifiers::QuantifiersEngine* qe = d_te.getQuantifiersEngine();
  if (logicInfo().isQuantified() && qe != nullptr)
  {
    d_modelBuilder = qe->getModelBuilder();
  }
  if (d_modelBuilder == nullptr)
  {
    d_ownedBuilder = std::make_unique<TheoryEngineModelBuilder>(d_env);
    d_modelBuilder = d_ownedBuilder.get();
  }
  initializeModelEqEngine(notify);
}

void ModelManager::resetModel()
{
  d_modelBuilt = false;
  d_modelBuiltSuccess = false;
  d_model->reset();
}

bool ModelManager::buildModel()
{
  if (d_modelBuilt)
  {
    return d_modelBuiltSuccess;
  }
  ResourceManager* rm = resourceManager();
  // Also on an exception: a failed build must not leave the limits off.
  struct LimitsOff
  {
    explicit LimitsOff(ResourceManager* r) : d_rm(r) { d_rm->setEnabled(false); }
    ~LimitsOff() { d_rm->setEnabled(true); }
    ResourceManager* d_rm;
  } limitsOff(rm);
  d_modelBuilt = true;
  d_modelBuiltSuccess = false;
  if (prepareModel())
  {
    d_modelBuiltSuccess = finishBuildModel();
  }
  return d_modelBuiltSuccess;
}

void ModelManager::postProcessModel(bool incomplete)
{
  // A failed build has no model to post-process; the engine has marked
  // the model unsound.
  if (!d_modelBuilt || !d_modelBuiltSuccess)
  {
    return;
  }
  if (!options().smt.produceModels)
  {
    return;
  }
  for (TheoryId tid = THEORY_BUILTIN; tid < THEORY_SAT_SOLVER; ++tid)
  {
    Theory* t = d_te.theoryOf(tid);
    if (t != nullptr)
    {
      t->postProcessModel(d_model.get());
    }
  }
  d_modelBuilder->postProcessModel(incomplete, d_model.get());
}

bool ModelManager::collectModelBooleanVariables()
{
  std::vector<Node> vars;
  d_te.getPropEngine()->getBooleanVariables(vars);
  for (const Node& var : vars)
  {
    bool value = false;
    if (!d_te.getPropEngine()->hasValue(var, value))
    {
      value = false;
    }
    if (!d_model->assertPredicate(var, value))
    {
      return false;
    }
  }
  return true;
}

}  // namespace tovra::internal::theory
