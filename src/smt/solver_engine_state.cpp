#include "smt/solver_engine_state.h"

#include <sstream>

#include "options/options.h"
#include "util/exception.h"

namespace tovra::internal::smt {

SolverEngineState::SolverEngineState(Env& env)
    : EnvObj(env),
      d_fullyInited(false),
      d_queryMade(false),
      d_smtMode(SmtMode::INITIAL)
{
}

void SolverEngineState::notifyExpectedStatus(const std::string& status)
{
  d_expectedStatus = Result(status, options().driver.filename);
}

void SolverEngineState::notifyDeclaration() { d_smtMode = SmtMode::ASSERTING; }

void SolverEngineState::notifyCheckSat()
{
  if (d_queryMade && !options().base.incremental)
  {
    throw ModalException(
        "Cannot make multiple queries unless incremental solving is enabled "
        "(enable the option incremental)");
  }
  d_smtMode = SmtMode::ASSERTING;
}

void SolverEngineState::notifyCheckSatResult(const Result& r)
{
  d_queryMade = true;
  d_status = r;
  // The announcement holds for this answer only, also when it fails.
  Result expected = d_expectedStatus;
  d_expectedStatus = Result();
  if (expected.getStatus() != Result::NONE
      && expected.getStatus() != Result::UNKNOWN
      && r.getStatus() != Result::UNKNOWN && r != expected)
  {
    std::stringstream ss;
    ss << "Expected result " << expected << " but got " << r;
    throw Exception(ss.str());
  }
  switch (r.getStatus())
  {
    case Result::UNSAT: d_smtMode = SmtMode::UNSAT; break;
    case Result::SAT: d_smtMode = SmtMode::SAT; break;
    default: d_smtMode = SmtMode::UNKNOWN; break;
  }
}

void SolverEngineState::notifyCheckSynthResult(const SynthResult& r)
{
  d_queryMade = true;
  d_smtMode = r.getStatus() == SynthResult::SOLUTION ? SmtMode::SYNTH
                                                     : SmtMode::ASSERTING;
}

void SolverEngineState::notifyGetAbduct(bool success)
{
  d_smtMode = success ? SmtMode::ABDUCT : SmtMode::ASSERTING;
}

void SolverEngineState::notifyGetInterpol(bool success)
{
  d_smtMode = success ? SmtMode::INTERPOLANT : SmtMode::ASSERTING;
}

void SolverEngineState::notifyFindSynth(bool success)
{
  d_smtMode = success ? SmtMode::FIND_SYNTH : SmtMode::ASSERTING;
}

void SolverEngineState::notifyUserPush()
{
  if (!options().base.incremental)
  {
    throw ModalException(
        "Cannot push when not solving incrementally (enable the option "
        "incremental)");
  }
  d_smtMode = SmtMode::ASSERTING;
}

void SolverEngineState::notifyUserPop()
{
  if (!options().base.incremental)
  {
    throw ModalException(
        "Cannot pop when not solving incrementally (enable the option "
        "incremental)");
  }
  d_smtMode = SmtMode::ASSERTING;
}

}  // namespace tovra::internal::smt
