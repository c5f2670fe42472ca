// Where one solver engine stands in its dialogue with the user: whether it
// has finished its initialisation, the last answer, the announced answer
// and the engine mode that gates the follow-up requests.
#ifndef TOVRA__SMT__SOLVER_ENGINE_STATE_H
#define TOVRA__SMT__SOLVER_ENGINE_STATE_H

#include <string>

#include "smt/env_obj.h"
#include "smt/smt_mode.h"
#include "util/result.h"
#include "util/synth_result.h"

namespace tovra::internal::smt {

class SolverEngineState : protected EnvObj
{
 public:
  explicit SolverEngineState(Env& env);

  void markFinishInit() { d_fullyInited = true; }
  bool isFullyInited() const { return d_fullyInited; }
  bool isQueryMade() const { return d_queryMade; }
  SmtMode getMode() const { return d_smtMode; }
  /** The answer of the most recent check. */
  Result getStatus() const { return d_status; }

  /** The answer the user expects of the next check; throws on bad text. */
  void notifyExpectedStatus(const std::string& status);
  void notifyDeclaration();
  /** Refuses a second query without incremental solving. */
  void notifyCheckSat();
  /**
   * Records the answer. Throws when it contradicts the announced one; the
   * announcement is used up either way.
   */
  void notifyCheckSatResult(const Result& r);
  void notifyCheckSynthResult(const SynthResult& r);
  void notifyGetAbduct(bool success);
  void notifyGetInterpol(bool success);
  void notifyFindSynth(bool success);
  /** Refuses without incremental solving. */
  void notifyUserPush();
  /** Refuses without incremental solving. */
  void notifyUserPop();

 private:
  bool d_fullyInited;
  bool d_queryMade;
  Result d_status;
  Result d_expectedStatus;
  SmtMode d_smtMode;
};

}  // namespace tovra::internal::smt

#endif
