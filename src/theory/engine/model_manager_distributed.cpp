#include "theory/engine/model_manager_distributed.h"

#include <set>

#include "expr/node.h"
#include "theory/engine/eq_engine_manager.h"
#include "theory/logic_info.h"
#include "theory/theory.h"
#include "theory/engine/theory_engine.h"
#include "theory/theory_model.h"
#include "theory/theory_model_builder.h"
#include "theory/ee/equality_engine.h"

namespace tovra::internal::theory {

ModelManagerDistributed::ModelManagerDistributed(Env& env,
                                                 TheoryEngine& te,
                                                 EqEngineManager& eem)
    : ModelManager(env, te, eem)
{
}

ModelManagerDistributed::~ModelManagerDistributed()
{
  // Before the base releases the engine that lives on this context.
  while (d_modelContext.getLevel() > 0)
  {
    d_modelContext.pop();
  }
}

void ModelManagerDistributed::initializeModelEqEngine(
    eq::EqualityEngineNotify* notify)
{
  EeSetupInfo esi;
  esi.d_notify = notify;
  esi.d_name = d_model->getName() + "::ee";
  esi.d_constantsAreTriggers = false;
  d_ownedModelEe = d_eem.allocateEqualityEngine(esi, &d_modelContext);
  d_modelEe = d_ownedModelEe.get();
  d_model->finishInit(d_modelEe);
  d_modelContext.push();
}

bool ModelManagerDistributed::prepareModel()
{
  d_modelContext.pop();
  d_modelContext.push();
  const LogicInfo& logic = logicInfo();
  for (TheoryId tid = THEORY_UF; tid < THEORY_SAT_SOLVER; ++tid)
  {
    if (!logic.isTheoryEnabled(tid))
    {
      continue;
    }
    Theory* t = d_te.theoryOf(tid);
    std::set<Node> termSet;
    t->collectAssertedTermsForModel(termSet, true);
    t->computeRelevantTerms(termSet);
    if (!t->collectModelInfo(d_model.get(), termSet))
    {
      return false;
    }
  }
  return collectModelBooleanVariables();
}

bool ModelManagerDistributed::finishBuildModel() const
{
  return d_modelBuilder->buildModel(d_model.get());
}

}  // namespace tovra::internal::theory
