// The check loop of the theory engine and the calls the propositional
// engine makes around a search.
#include "options/options.h"
#include "theory/engine/combination_engine.h"
#include "theory/decision_manager.h"
#include "theory/interrupted.h"
#include "theory/logic_info.h"
#include "theory/engine/theory_engine.h"
#include "theory/quantifiers_engine.h"
#include "theory/engine/theory_engine_module.h"
#include "theory/theory_state.h"

namespace tovra::internal {

using namespace theory;

namespace {

bool outOfBudget(const ResourceManager* rm)
{
  return rm->outOfResources() || rm->outOfTime();
}

}  // namespace

void TheoryEngine::check(Theory::Effort effort)
{
  d_interrupted = false;
  d_lemmasAdded = false;
  d_outputChannelUsed = false;
  bool full = effort == Theory::EFFORT_FULL;
  const LogicInfo& logic = logicInfo();
  ResourceManager* rm = resourceManager();
  try
  {
    if (full)
    {
      spendResource(Resource::TheoryFullCheckStep);
      // At least one round runs.
      d_factsAsserted = true;
      d_tc->resetRound();
    }
    for (TheoryEngineModule* m : d_modules)
    {
      m->check(effort);
    }
    while (d_factsAsserted && !d_inConflict && !d_lemmasAdded)
    {
      d_factsAsserted = false;
      for (TheoryId id = THEORY_UF; id < THEORY_SAT_SOLVER; ++id)
      {
        if (!logic.isTheoryEnabled(id))
        {
          continue;
        }
        d_theoryTable[id]->check(effort);
        if (d_inConflict)
        {
          break;
        }
        if (outOfBudget(rm))
        {
          d_interrupted = true;
          return;
        }
      }
      if (d_inConflict)
      {
        break;
      }
      propagate(effort);
      if (outOfBudget(rm))
      {
        d_interrupted = true;
        return;
      }
      if (full)
      {
        ++d_stats.d_fullEffortChecks;
        if (logic.isSharingEnabled() && !d_factsAsserted && !needCheck()
            && !d_inConflict)
        {
          ++d_stats.d_combineTheoriesCalls;
          CodeTimer combineTimer(d_stats.d_combineTheoriesTime);
          d_tc->combineTheories();
          if (logic.isQuantified())
          {
            d_quantEngine->notifyCombineTheories();
          }
        }
      }
      else
      {
        ++d_stats.d_stdEffortChecks;
      }
      if (outOfBudget(rm))
      {
        d_interrupted = true;
        return;
      }
    }
    if (full && !d_inConflict && !needCheck())
    {
      ++d_stats.d_lcEffortChecks;
      d_tc->resetModel();
      for (TheoryId id = THEORY_BUILTIN; id < THEORY_QUANTIFIERS; ++id)
      {
        Theory* t = d_theoryTable[id].get();
        if (t == nullptr || !logic.isTheoryEnabled(id)
            || !t->needsCheckLastEffort())
        {
          continue;
        }
        if (d_tc->buildModel())
        {
          t->check(Theory::EFFORT_LAST_CALL);
        }
        else
        {
          // The theory's last call is skipped: a sat answer is not sure.
          setModelUnsound(id, IncompleteId::UNKNOWN);
        }
      }
      if (!d_inConflict)
      {
        if (logic.isQuantified())
        {
          d_quantEngine->check(Theory::EFFORT_LAST_CALL);
        }
        for (TheoryEngineModule* m : d_modules)
        {
          if (!m->needsCandidateModel())
          {
            continue;
          }
          if (!d_tc->buildModel())
          {
            setModelUnsound(IncompleteId::UNKNOWN);
            break;
          }
          m->notifyCandidateModel(d_tc->getModel());
        }
      }
    }
    for (TheoryEngineModule* m : d_modules)
    {
      m->postCheck(effort);
    }
    if (full && !d_inConflict && !needCheck())
    {
      for (TheoryId id = THEORY_BUILTIN; id < THEORY_SAT_SOLVER; ++id)
      {
        Theory* t = d_theoryTable[id].get();
        TheoryState* state = t == nullptr ? nullptr : t->getTheoryState();
        if (state != nullptr && state->isInConflict())
        {
          setModelUnsound(id, IncompleteId::UNPROCESSED_THEORY_CONFLICT);
          break;
        }
      }
      d_tc->postProcessModel(d_modelUnsound);
    }
  }
  catch (const Interrupted&)
  {
  }
}

void TheoryEngine::propagate(Theory::Effort effort)
{
  d_interrupted = false;
  for (TheoryId id : {THEORY_ARITH, THEORY_BV})
  {
    if (isTheoryEnabled(id))
    {
      d_theoryTable[id]->propagate(effort);
    }
  }
}

bool TheoryEngine::presolve()
{
  d_interrupted = false;
  d_decManager->presolve();
  try
  {
    for (TheoryId id : {THEORY_UF,
                        THEORY_ARITH,
                        THEORY_BV,
                        THEORY_ARRAYS,
                        THEORY_SEP,
                        THEORY_SETS,
                        THEORY_BAGS,
                        THEORY_STRINGS,
                        THEORY_QUANTIFIERS})
    {
      d_theoryTable[id]->presolve();
      if (d_inConflict)
      {
        return true;
      }
    }
  }
  catch (const Interrupted&)
  {
  }
  for (TheoryEngineModule* m : d_modules)
  {
    m->presolve();
  }
  return false;
}

void TheoryEngine::postsolve(prop::SatValue result)
{
  for (TheoryEngineModule* m : d_modules)
  {
    m->postsolve(result);
  }
  d_interrupted = false;
}

void TheoryEngine::notifyRestart()
{
  d_interrupted = false;
  if (isTheoryEnabled(THEORY_ARITH))
  {
    d_theoryTable[THEORY_ARITH]->notifyRestart();
  }
}

Node TheoryEngine::getNextDecisionRequest()
{
  return d_decManager->getNextDecisionRequest();
}

void TheoryEngine::spendResource(Resource r)
{
  resourceManager()->spendResource(r);
}

}  // namespace tovra::internal
