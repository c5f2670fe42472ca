#include "theory/engine/eq_engine_manager.h"

#include "theory/ee/equality_engine.h"

namespace tovra::internal::theory {

EqEngineManager::EqEngineManager(Env& env, TheoryEngine& te, SharedSolver& shs)
    : EnvObj(env), d_te(te), d_sharedSolver(shs)
{
}

EqEngineManager::~EqEngineManager() {}

const EeTheoryInfo* EqEngineManager::getEeTheoryInfo(TheoryId tid) const
{
  auto it = d_einfo.find(tid);
  return it == d_einfo.end() ? nullptr : &it->second;
}

std::unique_ptr<eq::EqualityEngine> EqEngineManager::allocateEqualityEngine(
    const EeSetupInfo& esi, context::Context* c)
{
  if (esi.d_notify != nullptr)
  {
    return std::make_unique<eq::EqualityEngine>(
        d_env, c, *esi.d_notify, esi.d_name, esi.d_constantsAreTriggers, true);
  }
  return std::make_unique<eq::EqualityEngine>(
      d_env, c, esi.d_name, esi.d_constantsAreTriggers, true);
}

}  // namespace tovra::internal::theory
