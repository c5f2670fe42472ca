#include "theory/engine/combination_engine.h"

#include "options/options.h"
#include "proof/eager_proof_generator.h"
#include "smt/env.h"
#include "theory/engine/eq_engine_manager_central.h"
#include "theory/engine/eq_engine_manager_distributed.h"
#include "theory/engine/model_manager_distributed.h"
#include "theory/engine/shared_solver_distributed.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory {

CombinationEngine::CombinationEngine(Env& env,
                                     TheoryEngine& te,
                                     const std::vector<Theory*>& paraTheories)
    : EnvObj(env),
      d_te(te),
      d_valuation(&te),
      d_logicInfo(logicInfo()),
      d_paraTheories(paraTheories)
{
  if (env.isTheoryProofProducing())
  {
    d_cmbsPg = std::make_unique<EagerProofGenerator>(
        env, userContext(), "EagerProofGenerator");
  }
  options::EqEngineMode mode = options().theory.eeMode;
  switch (mode)
  {
    case options::EqEngineMode::Distributed:
      d_sharedSolver = std::make_unique<SharedSolverDistributed>(env, te);
      d_eemanager = std::make_unique<EqEngineManagerDistributed>(
          env, te, *d_sharedSolver);
      break;
    case options::EqEngineMode::Central:
      d_sharedSolver = std::make_unique<SharedSolverDistributed>(env, te);
      d_eemanager = std::make_unique<EqEngineManagerCentral>(
          env, te, *d_sharedSolver);
      break;
    default:
      Unhandled() << "CombinationEngine::finishInit: equality engine mode "
                  << mode << " not supported";
  }
  d_mmanager = std::make_unique<ModelManagerDistributed>(env, te, *d_eemanager);
}

CombinationEngine::~CombinationEngine()
{
  // The split proofs, the shared solver, the model manager, then the
  // equality-engine manager whose engines the others use.
  d_cmbsPg.reset();
  d_sharedSolver.reset();
  d_mmanager.reset();
  d_eemanager.reset();
}

void CombinationEngine::finishInit()
{
  d_eemanager->initializeTheories();
  d_mmanager->finishInit(getModelEqualityEngineNotify());
}

const EeTheoryInfo* CombinationEngine::getEeTheoryInfo(TheoryId tid) const
{
  return d_eemanager->getEeTheoryInfo(tid);
}

void CombinationEngine::resetModel() { d_mmanager->resetModel(); }

bool CombinationEngine::isModelBuildFailed() const
{
  return d_mmanager->isModelBuildFailed();
}

void CombinationEngine::postProcessModel(bool incomplete)
{
  d_eemanager->notifyModel(incomplete);
  d_mmanager->postProcessModel(incomplete);
}

TheoryModel* CombinationEngine::getModel() { return d_mmanager->getModel(); }

}  // namespace tovra::internal::theory
