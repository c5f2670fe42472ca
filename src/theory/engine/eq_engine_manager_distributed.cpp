#include "theory/engine/eq_engine_manager_distributed.h"

#include "theory/logic_info.h"
#include "theory/engine/shared_solver.h"
#include "theory/theory.h"
#include "theory/engine/theory_engine.h"
#include "theory/ee/equality_engine.h"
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
  // Quantified logics also get a master equality engine for the quantifiers
  // engine, which is not built; until then nothing would read it.
  for (TheoryId tid = THEORY_BUILTIN; tid < THEORY_SAT_SOLVER; ++tid)
  {
    Theory* t = d_te.theoryOf(tid);
    if (t == nullptr)
    {
      continue;
    }
    EeTheoryInfo& eet = d_einfo[tid];
    EeSetupInfo esi;
    // Without quantifiers there is no master engine to share.
    if (!t->needsEqualityEngine(esi) || esi.d_shareMaster)
    {
      continue;
    }
    eet.d_ownedEe = allocateEqualityEngine(esi, c);
    eet.d_ee = eet.d_ownedEe.get();
  }
}

}  // namespace tovra::internal::theory
