#include "theory/quantifiers_engine.h"

#include "options/options.h"
#include "theory/engine/theory_engine.h"
#include "theory/ee/equality_engine.h"
#include "theory/quantifiers/alpha_equivalence.h"
#include "theory/quantifiers/first_order_model.h"
#include "theory/quantifiers/fmf/model_builder.h"
#include "theory/quantifiers/ieval/inst_evaluator_manager.h"
#include "theory/quantifiers/instantiate.h"
#include "theory/quantifiers/oracle_engine.h"
#include "theory/quantifiers/quant_module.h"
#include "theory/quantifiers/quantifiers_attributes.h"
#include "theory/quantifiers/quantifiers_inference_manager.h"
#include "theory/quantifiers/quantifiers_modules.h"
#include "theory/quantifiers/quantifiers_registry.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "theory/quantifiers/relevant_domain.h"
#include "theory/quantifiers/skolemize.h"
#include "theory/quantifiers/term_database.h"
#include "theory/quantifiers/term_pools.h"
#include "theory/quantifiers/term_registry.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory::quantifiers {

QuantifiersEngine::QuantifiersEngine(Env& env,
                                     QuantifiersState& qstate,
                                     QuantifiersRegistry& qr,
                                     TermRegistry& tr,
                                     QuantifiersInferenceManager& qim,
                                     ProofNodeManager* pnm)
    : EnvObj(env),
      d_qstate(qstate),
      d_qim(qim),
      d_te(nullptr),
      d_pnm(pnm),
      d_qreg(qr),
      d_treg(tr),
      d_model(nullptr),
      d_quants_prereg(userContext()),
      d_quants_red(userContext()),
      d_numInstRoundsLemma(0)
{
  // The full model checker of finite model finding is not built: its
  // options are switched off, so the plain builder always serves.
  d_builder = std::make_unique<QModelBuilder>(env, qstate, qim, qr, tr);
  d_builder->finishInit();
  d_model = d_builder->getModel();
  d_treg.finishInit(d_model, &d_qim);
  d_util.push_back(d_model->getEqualityQuery());
  d_util.push_back(&d_qreg);
  d_util.push_back(d_treg.getTermDatabase());
  d_util.push_back(d_qim.getInstantiate());
  d_util.push_back(d_treg.getTermPools());
  d_util.push_back(d_treg.getInstEvaluatorManager());
}

QuantifiersEngine::~QuantifiersEngine() {}

void QuantifiersEngine::finishInit(TheoryEngine* te)
{
  d_model->finishInit(te->getModel());
  d_te = te;
  d_qmodules = std::make_unique<QuantifiersModules>();
  d_qmodules->initialize(
      d_env, d_qstate, d_qim, d_qreg, d_treg, d_builder.get(), d_modules);
  if (d_qmodules->getRelevantDomain() != nullptr)
  {
    d_util.push_back(d_qmodules->getRelevantDomain());
  }
  d_qreg.getQuantifiersBoundInference().finishInit(nullptr);
}

void QuantifiersEngine::presolve()
{
  d_numInstRoundsLemma = 0;
  d_qim.clearPending();
  for (QuantifiersUtil* u : d_util)
  {
    u->presolve();
  }
  for (QuantifiersModule* m : d_modules)
  {
    m->presolve();
  }
}

void QuantifiersEngine::ppNotifyAssertions(const std::vector<Node>& assertions)
{
  if (options().quantifiers.instMaxLevel != -1)
  {
    for (const Node& a : assertions)
    {
      QuantAttributes::setInstantiationLevelAttr(a, 0);
    }
  }
  for (QuantifiersModule* m : d_modules)
  {
    m->ppNotifyAssertions(assertions);
  }
}

void QuantifiersEngine::check(Theory::Effort e)
{
  QuantifiersStatistics& stats = d_qstate.getStats();
  CodeTimer codeTimer(stats.d_time);
  if (!d_qstate.getEqualityEngine()->consistent())
  {
    return;
  }
  if (d_qstate.isInConflict() && e < Theory::EFFORT_LAST_CALL)
  {
    return;
  }
  bool lastCall = e >= Theory::EFFORT_LAST_CALL;
  bool needsCheck = d_qim.hasPendingLemma();
  QuantifiersModule::QEffort needsModelE = QuantifiersModule::QEFFORT_NONE;
  std::vector<QuantifiersModule*> qm;
  if (d_model->checkNeeded())
  {
    needsCheck = needsCheck || lastCall;
    for (QuantifiersModule* m : d_modules)
    {
      if (m->needsCheck(e))
      {
        qm.push_back(m);
        needsCheck = true;
        if (lastCall)
        {
          needsModelE = std::min(needsModelE, m->needsModel(e));
        }
      }
    }
  }
  d_qim.reset();
  bool setInc = false;
  IncompleteId incId = IncompleteId::QUANTIFIERS;
  int64_t maxRounds = options().quantifiers.instMaxRounds;
  if (maxRounds >= 0
      && d_numInstRoundsLemma >= static_cast<uint32_t>(maxRounds))
  {
    setInc = true;
    incId = IncompleteId::QUANTIFIERS_MAX_INST_ROUNDS;
    needsCheck = false;
  }
  if (!needsCheck)
  {
    d_qstate.incrementInstRoundCounters(e);
  }
  else
  {
    d_qim.doPending();
    if (d_qim.hasSentLemma())
    {
      return;
    }
    for (QuantifiersUtil* u : d_util)
    {
      if (!u->reset(e))
      {
        d_qim.doPending();
        if (d_qim.hasSentLemma())
        {
          return;
        }
      }
    }
    d_model->reset_round();
    for (QuantifiersModule* m : d_modules)
    {
      m->reset_round(e);
    }
    d_qim.doPending();
    if (d_qim.hasSentLemma())
    {
      return;
    }
    if (lastCall)
    {
      ++stats.d_instantiation_rounds_lc;
    }
    else if (e == Theory::EFFORT_FULL)
    {
      ++stats.d_instantiation_rounds;
    }
    for (uint32_t qi = QuantifiersModule::QEFFORT_CONFLICT;
         qi <= QuantifiersModule::QEFFORT_LAST_CALL;
         ++qi)
    {
      auto quantEffort = static_cast<QuantifiersModule::QEffort>(qi);
      if (quantEffort == needsModelE && !d_te->buildModel())
      {
        // A module that needs the model cannot run: the answer cannot be
        // trusted.
        d_qim.doPending();
        setInc = true;
        break;
      }
      if (!d_qim.hasSentLemma())
      {
        for (QuantifiersModule* m : qm)
        {
          m->check(e, quantEffort);
          if (d_qstate.isInConflict())
          {
            break;
          }
        }
        d_qim.doPending();
      }
      if (d_qim.hasSentLemma() || d_qstate.isInConflict())
      {
        break;
      }
      if (quantEffort == QuantifiersModule::QEFFORT_CONFLICT)
      {
        d_qstate.incrementInstRoundCounters(e);
      }
      else if (quantEffort == QuantifiersModule::QEFFORT_MODEL && lastCall)
      {
        for (QuantifiersUtil* u : d_util)
        {
          if (!u->checkComplete(incId))
          {
            setInc = true;
          }
        }
        setInc = setInc || d_qstate.isInConflict();
        if (!setInc)
        {
          for (QuantifiersModule* m : d_modules)
          {
            if (!m->checkComplete(incId))
            {
              setInc = true;
              break;
            }
          }
        }
        if (!setInc)
        {
          for (size_t i = 0, n = d_model->getNumAssertedQuantifiers(); i < n;
               ++i)
          {
            Node q = d_model->getAssertedQuantifier(i, false);
            QuantifiersModule* owner = d_qreg.getOwner(q);
            bool handled = false;
            if (owner != nullptr)
            {
              handled = owner->checkCompleteFor(q);
            }
            else
            {
              for (QuantifiersModule* m : d_modules)
              {
                if (m->checkCompleteFor(q))
                {
                  handled = true;
                  break;
                }
              }
            }
            if (!handled)
            {
              setInc = true;
              break;
            }
          }
        }
        if (!setInc)
        {
          break;
        }
      }
    }
    if (d_qim.hasSentLemma())
    {
      d_qim.getInstantiate()->notifyEndRound();
      ++d_numInstRoundsLemma;
    }
  }
  if (lastCall && !d_qim.hasSentLemma() && setInc)
  {
    d_qim.setModelUnsound(incId);
  }
  d_qim.clearPending();
}

void QuantifiersEngine::preRegisterQuantifier(Node q)
{
  if (d_quants_prereg.find(q) != d_quants_prereg.end())
  {
    return;
  }
  d_quants_prereg.insert(q, true);
  if (reduceQuantifier(q))
  {
    return;
  }
  registerQuantifierInternal(q);
  for (QuantifiersModule* m : d_modules)
  {
    m->preRegisterQuantifier(q);
  }
  d_qim.doPending();
}

void QuantifiersEngine::registerQuantifierInternal(Node q)
{
  if (d_quants.find(q) != d_quants.end())
  {
    return;
  }
  uint64_t prevLemmaWaiting = d_qim.numPendingLemmas();
  ++d_qstate.getStats().d_num_quant;
  for (QuantifiersUtil* u : d_util)
  {
    u->registerQuantifier(q);
  }
  for (QuantifiersModule* m : d_modules)
  {
    m->checkOwnership(q);
  }
  for (QuantifiersModule* m : d_modules)
  {
    m->registerQuantifier(q);
  }
  d_quants[q] = true;
  AlwaysAssert(d_qim.numPendingLemmas() == prevLemmaWaiting);
}

void QuantifiersEngine::assertQuantifier(Node q, bool pol)
{
  if (reduceQuantifier(q))
  {
    return;
  }
  if (!pol)
  {
    TrustNode lem = d_qim.getSkolemize()->process(q);
    if (!lem.isNull())
    {
      d_qim.trustedLemma(lem,
                         InferenceId::QUANTIFIERS_SKOLEMIZE,
                         LemmaProperty::NEEDS_JUSTIFY);
    }
    return;
  }
  registerQuantifierInternal(q);
  d_model->assertQuantifier(q);
  for (QuantifiersModule* m : d_modules)
  {
    m->assertNode(q);
  }
  d_treg.addQuantifierBody(d_qreg.getInstConstantBody(q));
}

bool QuantifiersEngine::reduceQuantifier(Node q)
{
  auto it = d_quants_red.find(q);
  if (it != d_quants_red.end())
  {
    return (*it).second;
  }
  bool reduced = false;
  AlphaEquivalence* ae = d_qmodules->getAlphaEquivalence();
  if (ae != nullptr)
  {
    TrustNode lem = ae->reduceQuantifier(q);
    if (!lem.isNull())
    {
      ++d_qstate.getStats().d_red_alpha_equiv;
      d_qim.trustedLemma(lem, InferenceId::QUANTIFIERS_REDUCE_ALPHA_EQ);
      reduced = true;
    }
  }
  d_quants_red.insert(q, reduced);
  return reduced;
}

void QuantifiersEngine::eqNotifyNewClass(TNode t)
{
  d_treg.eqNotifyNewClass(t);
}

void QuantifiersEngine::eqNotifyMerge(TNode t1, TNode t2)
{
  d_treg.eqNotifyMerge(t1, t2);
}

void QuantifiersEngine::markRelevant(Node q) { d_model->markRelevant(q); }

void QuantifiersEngine::getInstantiationTermVectors(
    Node q, std::vector<std::vector<Node>>& tvecs)
{
  d_qim.getInstantiate()->getInstantiationTermVectors(q, tvecs);
}

void QuantifiersEngine::getInstantiationTermVectors(
    std::map<Node, std::vector<std::vector<Node>>>& insts)
{
  d_qim.getInstantiate()->getInstantiationTermVectors(insts);
}

void QuantifiersEngine::getInstantiations(Node q, std::vector<Node>& insts)
{
  d_qim.getInstantiate()->getInstantiations(q, insts);
}

void QuantifiersEngine::getInstantiatedQuantifiedFormulas(
    std::vector<Node>& qs)
{
  d_qim.getInstantiate()->getInstantiatedQuantifiedFormulas(qs);
}

void QuantifiersEngine::getSkolemTermVectors(
    std::map<Node, std::vector<Node>>& sks) const
{
  d_qim.getSkolemize()->getSkolemTermVectors(sks);
}

Node QuantifiersEngine::getNameForQuant(Node q) const
{
  return d_qreg.getNameForQuant(q);
}

bool QuantifiersEngine::getNameForQuant(Node q, Node& name, bool req) const
{
  return d_qreg.getNameForQuant(q, name, req);
}

void QuantifiersEngine::declarePool(Node p, const std::vector<Node>& initValue)
{
  d_treg.declarePool(p, initValue);
}

void QuantifiersEngine::declareOracleFun(Node f)
{
  OracleEngine* oe = d_qmodules->getOracleEngine();
  if (oe == nullptr)
  {
    warning() << "Cannot declare oracle function when oracles are disabled"
              << std::endl;
    return;
  }
  oe->declareOracleFun(f);
}

std::vector<Node> QuantifiersEngine::getOracleFuns() const
{
  OracleEngine* oe = d_qmodules->getOracleEngine();
  return oe == nullptr ? std::vector<Node>() : oe->getOracleFuns();
}

void MasterNotifyClass::eqNotifyNewClass(TNode t)
{
  d_quantEngine->eqNotifyNewClass(t);
}

void MasterNotifyClass::eqNotifyMerge(TNode t1, TNode t2)
{
  d_quantEngine->eqNotifyMerge(t1, t2);
}

}  // namespace tovra::internal::theory::quantifiers
