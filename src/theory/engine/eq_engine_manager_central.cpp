#include "theory/engine/eq_engine_manager_central.h"

#include "options/options.h"
#include "smt/env.h"
#include "theory/logic_info.h"
#include "theory/engine/shared_solver.h"
#include "theory/theory.h"
#include "theory/engine/theory_engine.h"
#include "theory/ee/proof_eq_engine.h"
#include "theory/quantifiers_engine.h"
#include "util/exception.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory {

EqEngineManagerCentral::EqEngineManagerCentral(Env& env,
                                               TheoryEngine& te,
                                               SharedSolver& shs)
    : EqEngineManager(env, te, shs),
      d_centralNotify(*this),
      d_centralEe(env, context(), d_centralNotify, "central::ee", true, true)
{
  if (env.isTheoryProofProducing())
  {
    d_centralPfee = std::make_unique<eq::ProofEqEngine>(env, d_centralEe);
    d_centralEe.setProofEqualityEngine(d_centralPfee.get());
  }
}

EqEngineManagerCentral::~EqEngineManagerCentral() {}

bool EqEngineManagerCentral::usesCentralEqualityEngine(const Options& opts,
                                                       TheoryId tid)
{
  if (tid >= THEORY_QUANTIFIERS || tid == THEORY_BOOL || tid == THEORY_FF)
  {
    return false;
  }
  if (tid == THEORY_ARITH)
  {
    return opts.arith.arithEqSolver;
  }
  return true;
}

void EqEngineManagerCentral::initializeTheories()
{
  context::Context* c = context();
  // The shared solver's own wishes for its engine are not used here: it
  // works on the central engine, whose notifications it receives anyway.
  EeSetupInfo esis;
  AlwaysAssert(d_sharedSolver.needsEqualityEngine(esis))
      << "Expected shared solver to use equality engine";
  d_sharedSolver.setEqualityEngine(&d_centralEe);
  const LogicInfo& logic = logicInfo();
  // The central engine can serve as the master engine when every enabled
  // theory with an engine uses it.
  bool centralMaster = true;
  EeSetupInfo esis_t[THEORY_SAT_SOLVER];
  bool asks[THEORY_SAT_SOLVER] = {};
  for (TheoryId tid = THEORY_BUILTIN; tid < THEORY_SAT_SOLVER; ++tid)
  {
    Theory* t = d_te.theoryOf(tid);
    if (t == nullptr || !t->needsEqualityEngine(esis_t[tid]))
    {
      continue;
    }
    asks[tid] = true;
    if (tid != THEORY_QUANTIFIERS && logic.isTheoryEnabled(tid)
        && !usesCentralEqualityEngine(options(), tid))
    {
      centralMaster = false;
    }
  }
  quantifiers::QuantifiersEngine* qe = d_te.getQuantifiersEngine();
  if (logic.isQuantified() && qe != nullptr)
  {
    d_masterNotify = std::make_unique<quantifiers::MasterNotifyClass>(qe);
    if (centralMaster)
    {
      d_masterEe = &d_centralEe;
      d_centralNotify.d_newClassNotify.push_back(d_masterNotify.get());
    }
    else
    {
      d_ownedMasterEe = std::make_unique<eq::EqualityEngine>(
          d_env, c, *d_masterNotify, "master::ee", false, true);
      d_masterEe = d_ownedMasterEe.get();
    }
  }
  for (TheoryId tid = THEORY_BUILTIN; tid < THEORY_SAT_SOLVER; ++tid)
  {
    if (!asks[tid])
    {
      continue;
    }
    EeTheoryInfo& eet = d_einfo[tid];
    const EeSetupInfo& esi = esis_t[tid];
    if (esi.d_shareMaster)
    {
      eet.d_ee = d_masterEe;
      continue;
    }
    if (usesCentralEqualityEngine(options(), tid))
    {
      eet.d_ee = &d_centralEe;
      if (logic.isTheoryEnabled(tid) && esi.d_notify != nullptr)
      {
        if (esi.d_wantsNewClass)
        {
          d_centralNotify.d_newClassNotify.push_back(esi.d_notify);
        }
        if (esi.d_wantsMerge)
        {
          d_centralNotify.d_mergeNotify.push_back(esi.d_notify);
        }
        if (esi.d_wantsDisequal)
        {
          d_centralNotify.d_disequalNotify.push_back(esi.d_notify);
        }
      }
      continue;
    }
    eet.d_ownedEe = allocateEqualityEngine(esi, c);
    eet.d_ee = eet.d_ownedEe.get();
    if (!centralMaster)
    {
      eet.d_ownedEe->setMasterEqualityEngine(d_masterEe);
    }
  }
  if (!centralMaster && d_masterEe != nullptr)
  {
    d_centralEe.setMasterEqualityEngine(d_masterEe);
  }
}

EqEngineManagerCentral::CentralNotifyClass::CentralNotifyClass(
    EqEngineManagerCentral& eemc)
    : d_eemc(eemc)
{
}

bool EqEngineManagerCentral::CentralNotifyClass::eqNotifyTriggerPredicate(
    TNode predicate, bool value)
{
  return d_eemc.d_sharedSolver.propagateLit(predicate, value);
}

bool EqEngineManagerCentral::CentralNotifyClass::eqNotifyTriggerTermEquality(
    TheoryId tag, TNode a, TNode b, bool value)
{
  Node eq = a.eqNode(b);
  if (!d_eemc.d_sharedSolver.propagateLit(eq, value))
  {
    return false;
  }
  // UF works on the central engine itself: it already knows.
  if (tag == THEORY_UF)
  {
    return true;
  }
  return d_eemc.d_sharedSolver.propagateSharedEquality(tag, a, b, value);
}

void EqEngineManagerCentral::CentralNotifyClass::eqNotifyConstantTermMerge(
    TNode a, TNode b)
{
  Node eq = a.eqNode(b);
  TrustNode conflict =
      d_eemc.d_centralPfee != nullptr
          ? d_eemc.d_centralPfee->assertConflict(eq)
          : TrustNode::mkTrustConflict(d_eemc.d_centralEe.mkExplainLit(eq));
  d_eemc.d_sharedSolver.sendConflict(conflict, InferenceId::EQ_CONSTANT_MERGE);
}

void EqEngineManagerCentral::CentralNotifyClass::eqNotifyNewClass(TNode t)
{
  for (eq::EqualityEngineNotify* notify : d_newClassNotify)
  {
    notify->eqNotifyNewClass(t);
  }
}

void EqEngineManagerCentral::CentralNotifyClass::eqNotifyMerge(TNode a,
                                                               TNode b)
{
  for (eq::EqualityEngineNotify* notify : d_mergeNotify)
  {
    notify->eqNotifyMerge(a, b);
  }
}

void EqEngineManagerCentral::CentralNotifyClass::eqNotifyDisequal(
    TNode a, TNode b, TNode reason)
{
  for (eq::EqualityEngineNotify* notify : d_disequalNotify)
  {
    notify->eqNotifyDisequal(a, b, reason);
  }
}

}  // namespace tovra::internal::theory
