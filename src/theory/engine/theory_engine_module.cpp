#include "theory/engine/theory_engine_module.h"

#include <atomic>

namespace tovra::internal::theory {

namespace {

/**
 * Shared by every solver of the process, which may build their engines on
 * several threads at once: atomic, so that no two modules get one
 * identifier.
 */
std::atomic<uint32_t> s_idCounter{0};

}  // namespace

TheoryEngineModule::TheoryEngineModule(Env& env,
                                       TheoryEngine* engine,
                                       const std::string& name)
    : EnvObj(env),
      d_out(statisticsRegistry(), engine, name, s_idCounter.fetch_add(1))
{
}

TheoryEngineModule::~TheoryEngineModule() {}

}  // namespace tovra::internal::theory
