// Maps the user's push and pop, and the level that a check with
// assumptions needs, onto the user and SAT contexts, keeping the
// propositional engine in step. Pops are deferred to the next operation
// that changes the state, so that the model, proof and core of a check
// stay available until then.
#ifndef TOVRA__SMT__CONTEXT_MANAGER_H
#define TOVRA__SMT__CONTEXT_MANAGER_H

#include <cstdint>
#include <vector>

#include "smt/env_obj.h"

namespace tovra::internal::smt {

class SmtDriver;
class SolverEngineState;

class ContextManager : protected EnvObj
{
 public:
  ContextManager(Env& env, SolverEngineState& state);
  ~ContextManager() override;

  /** Opens the base level of both contexts; once. */
  void setup(SmtDriver* smt);
  /** Resets the SAT trail after a check and performs deferred pops. */
  void doPendingPops();
  void userPush();
  /** ModalException at the first user frame. */
  void userPop();
  /** Before a check: assumptions get a level of their own. */
  void notifyCheckSat(bool hasAssumptions);
  /**
   * After a check, also one that ended with an exception: the trail is
   * reset and the level of the assumptions popped at the next change.
   */
  void notifyCheckSatResult(bool hasAssumptions);
  /** Pops every level and reopens the base level. */
  void notifyResetAssertions();
  /** Pops the levels above the base. */
  void shutdown();
  /** Pops both contexts to level 0. */
  void cleanup();
  uint32_t getNumUserLevels() const { return d_userLevels.size(); }
  /** Plain operations on both contexts. */
  void push();
  void pop();
  void popto(uint32_t toLevel);

 private:
  /** Sends pending assertions, then pushes; only when incremental. */
  void internalPush();
  /** Schedules a pop; only when incremental. */
  void internalPop(bool immediate);

  SolverEngineState& d_engineState;
  SmtDriver* d_smt;
  /** The user-context level at each open user push. */
  std::vector<uint32_t> d_userLevels;
  uint32_t d_pendingPops;
  bool d_needPostsolve;
};

}  // namespace tovra::internal::smt

#endif
