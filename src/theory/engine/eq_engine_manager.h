// Decides which equality engine each theory uses and where each engine's
// notifications go. The arrangement is chosen by the option ee-mode; every
// arrangement answers, per theory, with the engine the theory is given.
#ifndef TOVRA__THEORY__ENGINE__EQ_ENGINE_MANAGER_H
#define TOVRA__THEORY__ENGINE__EQ_ENGINE_MANAGER_H

#include <map>
#include <memory>

#include "context/context.h"
#include "smt/env_obj.h"
#include "theory/ee_setup_info.h"
#include "theory/theory_id.h"

namespace tovra::internal {

class TheoryEngine;

namespace theory {

class SharedSolver;

namespace eq {
class EqualityEngine;
}

/** The answer for one theory. */
struct EeTheoryInfo
{
  /** The engine the theory uses; null for none. */
  eq::EqualityEngine* d_ee = nullptr;
  /** An engine allocated for this theory alone. */
  std::unique_ptr<eq::EqualityEngine> d_ownedEe;
};

class EqEngineManager : protected EnvObj
{
 public:
  EqEngineManager(Env& env, TheoryEngine& te, SharedSolver& shs);
  ~EqEngineManager() override;
  EqEngineManager(const EqEngineManager&) = delete;
  EqEngineManager& operator=(const EqEngineManager&) = delete;

  /**
   * Gives the shared solver and every theory that asks for one its
   * equality engine; called once, after every theory exists.
   */
  virtual void initializeTheories() = 0;
  /** Told after each full check whether the model is known incomplete. */
  virtual void notifyModel(bool incomplete) {}
  /** The record of tid; null when there is none. */
  const EeTheoryInfo* getEeTheoryInfo(TheoryId tid) const;
  /**
   * A new engine on c as esi asks for it; every term may be a trigger
   * term.
   */
  std::unique_ptr<eq::EqualityEngine> allocateEqualityEngine(
      const EeSetupInfo& esi, context::Context* c);

 protected:
  TheoryEngine& d_te;
  SharedSolver& d_sharedSolver;
  std::map<TheoryId, EeTheoryInfo> d_einfo;
};

}  // namespace theory
}  // namespace tovra::internal

#endif
