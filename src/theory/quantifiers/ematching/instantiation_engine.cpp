#include "theory/quantifiers/ematching/instantiation_engine.h"

#include "options/options.h"
#include "theory/quantifiers/ematching/inst_strategy_e_matching.h"
#include "theory/quantifiers/ematching/inst_strategy_e_matching_user.h"
#include "theory/quantifiers/first_order_model.h"
#include "theory/quantifiers/quant_relevance.h"
#include "theory/quantifiers/quantifiers_attributes.h"
#include "theory/quantifiers/quantifiers_inference_manager.h"
#include "theory/quantifiers/quantifiers_registry.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "theory/quantifiers/term_registry.h"
#include "util/statistics_stats.h"

namespace tovra::internal::theory::quantifiers {

InstantiationEngine::InstantiationEngine(Env& env,
                                         QuantifiersState& qs,
                                         QuantifiersInferenceManager& qim,
                                         QuantifiersRegistry& qr,
                                         TermRegistry& tr)
    : QuantifiersModule(env, qs, qim, qr, tr), d_trdb(env, qs, qim, qr, tr)
{
  if (options().quantifiers.relevantTriggers)
  {
    d_quant_rel = std::make_unique<QuantRelevance>(env);
  }
  if (!options().quantifiers.eMatching)
  {
    return;
  }
  if (options().quantifiers.userPat != options::UserPatMode::Ignore)
  {
    d_isup = std::make_unique<InstStrategyUserPatterns>(
        env, d_trdb, qs, qim, qr, tr);
    d_instStrategies.push_back(d_isup.get());
  }
  d_i_ag = std::make_unique<InstStrategyAutoGenTriggers>(
      env, d_trdb, qs, qim, qr, tr, d_quant_rel.get());
  d_instStrategies.push_back(d_i_ag.get());
}

InstantiationEngine::~InstantiationEngine() {}

void InstantiationEngine::presolve()
{
  for (InstStrategy* is : d_instStrategies)
  {
    is->presolve();
  }
}

bool InstantiationEngine::needsCheck(Theory::Effort e)
{
  return d_qstate.getInstWhenNeedsCheck(e);
}

void InstantiationEngine::reset_round(Theory::Effort e)
{
  for (InstStrategy* is : d_instStrategies)
  {
    is->processResetInstantiationRound(e);
  }
}

void InstantiationEngine::check(Theory::Effort e, QEffort quant_e)
{
  CodeTimer codeTimer(d_qstate.getStats().d_ematching_time);
  if (quant_e != QEFFORT_STANDARD)
  {
    return;
  }
  beginCallDebug();
  d_quants.clear();
  FirstOrderModel* m = d_treg.getModel();
  for (size_t i = 0, nquant = m->getNumAssertedQuantifiers(); i < nquant; i++)
  {
    Node q = m->getAssertedQuantifier(i, true);
    if (shouldProcess(q) && m->isQuantifierActive(q))
    {
      d_quants.push_back(q);
    }
  }
  if (!d_quants.empty())
  {
    doInstantiationRound(e);
  }
  endCallDebug();
}

void InstantiationEngine::doInstantiationRound(Theory::Effort effort)
{
  size_t lastWaiting = d_qim.numPendingLemmas();
  int eLimit = effort == Theory::EFFORT_LAST_CALL ? 10 : 2;
  for (int e = 0;; e++)
  {
    bool finished = true;
    for (const Node& q : d_quants)
    {
      for (InstStrategy* is : d_instStrategies)
      {
        InstProcessStatus s = is->process(q, effort, e);
        if (d_qstate.isInConflict())
        {
          return;
        }
        if (s == PROCESS_UNFINISHED)
        {
          finished = false;
        }
      }
    }
    if (d_qim.numPendingLemmas() > lastWaiting || finished || e == eLimit)
    {
      return;
    }
  }
}

bool InstantiationEngine::shouldProcess(Node q)
{
  return d_qreg.hasOwnership(q, this)
         && !d_qreg.getQuantAttributes().isQuantBounded(q);
}

void InstantiationEngine::checkOwnership(Node q)
{
  if (options().quantifiers.userPat == options::UserPatMode::Strict
      && q.getNumChildren() == 3 && QuantAttributes::hasPattern(q))
  {
    d_qreg.setOwner(q, this, 1);
  }
}

void InstantiationEngine::registerQuantifier(Node q)
{
  if (!shouldProcess(q))
  {
    return;
  }
  if (d_quant_rel != nullptr)
  {
    d_quant_rel->registerQuantifier(q);
  }
  if (q.getNumChildren() != 3)
  {
    return;
  }
  Node subsPat = d_qreg.substituteBoundVariablesToInstConstants(q[2], q);
  for (const Node& p : subsPat)
  {
    if (p.getKind() == kind::INST_PATTERN)
    {
      addUserPattern(q, p);
    }
    else if (p.getKind() == kind::INST_NO_PATTERN)
    {
      addUserNoPattern(q, p);
    }
  }
}

void InstantiationEngine::addUserPattern(Node q, Node pat)
{
  if (d_isup != nullptr)
  {
    d_isup->addUserPattern(q, pat);
  }
}

void InstantiationEngine::addUserNoPattern(Node q, Node pat)
{
  if (d_i_ag != nullptr)
  {
    d_i_ag->addUserNoPattern(q, pat);
  }
}

}  // namespace tovra::internal::theory::quantifiers
