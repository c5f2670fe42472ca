#include "theory/engine/eq_engine_manager_distributed.h"

#include "theory/logic_info.h"
#include "theory/engine/shared_solver.h"
#include "theory/theory.h"
#include "theory/engine/theory_engine.h"
#include "theory/ee/equality_engine.h"
#include "theory/quantifiers_engine.h"
#include "util/exception.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory {

EqEngineManagerDistributed::EqEngineManagerDistributed(Env& env,
                                                       TheoryEngine& te,
                                                       SharedSolver& shs)
    : EqEngineManager(env, te, shs)
{
}

EqEngineManagerDistributed::~EqEngineManagerDistributed() {}

void EqEngineManagerDistributed::initializeTheories()
{
  context::Context* c = context();
  EeSetupInfo esis;
  AlwaysAssert(d_sharedSolver.needsEqualityEngine(esis))
      << "Expected shared solver to use equality engine";
  d_sharedTermsEe = allocateEqualityEngine(esis, c);
  d_sharedSolver.setEqualityEngine(d_sharedTermsEe.get());
  quantifiers::QuantifiersEngine* qe = d_te.getQuantifiersEngine();
  if (logicInfo().isQuantified() && qe != nullptr)
  {
    d_masterNotify = std::make_unique<quantifiers::MasterNotifyClass>(qe);
    d_masterEqualityEngine = std::make_unique<eq::EqualityEngine>(
        d_env, c, *d_masterNotify, "theory::master", false, true);
  }
  for (TheoryId tid = THEORY_BUILTIN; tid < THEORY_SAT_SOLVER; ++tid)
  {
    Theory* t = d_te.theoryOf(tid);
    if (t == nullptr)
    {
      continue;
    }
    EeTheoryInfo& eet = d_einfo[tid];
    EeSetupInfo esi;
    if (!t->needsEqualityEngine(esi))
    {
      continue;
    }
    if (esi.d_shareMaster)
    {
      eet.d_ee = d_masterEqualityEngine.get();
      continue;
    }
    eet.d_ownedEe = allocateEqualityEngine(esi, c);
    eet.d_ee = eet.d_ownedEe.get();
    if (d_masterEqualityEngine != nullptr)
    {
      eet.d_ownedEe->setMasterEqualityEngine(d_masterEqualityEngine.get());
    }
  }
}

}  // namespace tovra::internal::theory
