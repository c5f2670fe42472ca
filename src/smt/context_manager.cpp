#include "smt/context_manager.h"

#include "context/context.h"
#include "options/options.h"
#include "smt/smt_driver.h"
#include "smt/solver_engine_state.h"
#include "util/exception.h"
#include "util/fatal_stream.h"

namespace tovra::internal::smt {

ContextManager::ContextManager(Env& env, SolverEngineState& state)
    : EnvObj(env),
      d_engineState(state),
      d_smt(nullptr),
      d_pendingPops(0),
      d_needPostsolve(false)
{
}

ContextManager::~ContextManager() {}

void ContextManager::setup(SmtDriver* smt)
{
  d_smt = smt;
  userContext()->push();
  context()->push();
}

void ContextManager::doPendingPops()
{
  if (d_needPostsolve)
  {
    d_smt->notifyPostSolve();
    d_needPostsolve = false;
  }
  while (d_pendingPops > 0)
  {
    d_smt->notifyPopPre();
    userContext()->pop();
    --d_pendingPops;
  }
}

void ContextManager::internalPush()
{
  doPendingPops();
  if (options().base.incremental)
  {
    d_smt->notifyPushPre();
    userContext()->push();
    d_smt->notifyPushPost();
  }
}

void ContextManager::internalPop(bool immediate)
{
  if (options().base.incremental)
  {
    ++d_pendingPops;
  }
  if (immediate)
  {
    doPendingPops();
  }
}

void ContextManager::userPush()
{
  d_engineState.notifyUserPush();
  uint32_t level = userContext()->getLevel();
  // Recorded once the push has happened: a push that fails half way
  // (preprocessing the pending assertions throws) opens no frame to pop.
  internalPush();
  d_userLevels.push_back(level);
}

void ContextManager::userPop()
{
  d_engineState.notifyUserPop();
  if (d_userLevels.empty())
  {
    throw ModalException("Cannot pop beyond the first user frame");
  }
  AlwaysAssert(userContext()->getLevel() > 0);
  AlwaysAssert(d_userLevels.back() < userContext()->getLevel());
  while (d_userLevels.back() < userContext()->getLevel())
  {
    internalPop(true);
  }
  d_userLevels.pop_back();
}

void ContextManager::notifyCheckSat(bool hasAssumptions)
{
  if (hasAssumptions)
  {
    internalPush();
  }
}

void ContextManager::notifyCheckSatResult(bool hasAssumptions)
{
  d_needPostsolve = true;
  if (hasAssumptions && options().base.incremental)
  {
    ++d_pendingPops;
  }
}

void ContextManager::notifyResetAssertions()
{
  doPendingPops();
  while (!d_userLevels.empty())
  {
    userPop();
  }
  context()->popto(0);
  userContext()->popto(0);
  userContext()->push();
  context()->push();
}

void ContextManager::shutdown()
{
  doPendingPops();
  if (options().base.incremental)
  {
    while (userContext()->getLevel() > 1)
    {
      internalPop(true);
    }
  }
}

void ContextManager::cleanup()
{
  context()->popto(0);
  userContext()->popto(0);
}

void ContextManager::push()
{
  userContext()->push();
  context()->push();
}

void ContextManager::pop()
{
  userContext()->pop();
  context()->pop();
}

void ContextManager::popto(uint32_t toLevel)
{
  context()->popto(toLevel);
  userContext()->popto(toLevel);
}

}  // namespace tovra::internal::smt
