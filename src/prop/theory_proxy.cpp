#include "prop/theory_proxy.h"

#include <memory>
#include <unordered_set>

#include "decision/decision_engine.h"
#include "decision/justification_strategy.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "prop/lemma_inprocess.h"
#include "prop/prop_engine.h"
#include "prop/skolem_def_manager.h"
#include "prop/zero_level_learner.h"
#include "smt/env.h"
#include "smt/plugin.h"
#include "smt/term_formula_removal.h"
#include "theory/engine/theory_engine.h"
#include "theory/theory_preprocessor.h"
#include "tovra/tovra_enums.h"

namespace tovra::internal::prop {

TheoryProxy::TheoryProxy(Env& env,
                         PropEngine* propEngine,
                         TheoryEngine* theoryEngine,
                         SkolemDefManager* skdm)
    : EnvObj(env),
      d_propEngine(propEngine),
      d_theoryEngine(theoryEngine),
      d_skdm(skdm)
{
  auto tpp = std::make_unique<theory::TheoryPreprocessor>(env, *theoryEngine);
  const Options& opts = options();
  if (opts.smt.deepRestart != options::DeepRestartMode::None
      || isOutputOn(options::OutputTag::LearnedLits)
      || opts.smt.produceLearnedLiterals || opts.parallel.computePartitions > 0
      || opts.theory.lemmaInprocess != options::LemmaInprocessMode::None)
  {
    d_zll = new ZeroLevelLearner(env, theoryEngine);
  }
  d_tpp = tpp.release();
}

TheoryProxy::~TheoryProxy()
{
  delete d_prr;
  delete d_lemmaInprocess;
  delete d_zll;
  delete d_tpp;
  delete d_decEngine;
}

void TheoryProxy::finishInit(CDCLTSatSolver* ss, CnfStream* cs)
{
  const Options& opts = options();
  options::DecisionMode dmode = opts.decision.decision;
  if (dmode == options::DecisionMode::Justification
      || dmode == options::DecisionMode::Stoponly)
  {
    d_decEngine = new decision::JustificationStrategy(d_env, ss, cs);
    if (opts.decision.jhSkolemRlv
        == options::JutificationSkolemRlvMode::Assert)
    {
      d_trackActiveSkDefs = true;
      d_activeSkolemDefsToDecider = true;
    }
  }
  else
  {
    d_decEngine = new decision::DecisionEngineEmpty(d_env);
  }
  d_prr = new TheoryPreregistrar(d_env, d_theoryEngine, ss, cs);
  if (d_prr->needsActiveSkolemDefs())
  {
    d_trackActiveSkDefs = true;
  }
  if (opts.theory.lemmaInprocess != options::LemmaInprocessMode::None)
  {
    d_lemmaInprocess = new LemmaInprocess(d_env, cs, *d_zll);
  }
  d_cnfStream = cs;
}

void TheoryProxy::presolve()
{
  d_decEngine->presolve();
  d_theoryEngine->presolve();
  d_stopSearch = false;
  d_inSolve = true;
}

void TheoryProxy::postsolve(SatValue result)
{
  d_theoryEngine->postsolve(result);
  d_inSolve = false;
}

void TheoryProxy::notifyTopLevelSubstitution(const Node& lhs,
                                             const Node& rhs) const
{
  if (d_zll != nullptr)
  {
    d_zll->notifyTopLevelSubstitution(lhs, rhs);
  }
}

void TheoryProxy::notifyInputFormulas(
    const std::vector<Node>& assertions,
    std::unordered_map<size_t, Node>& skolemMap)
{
  d_theoryEngine->notifyPreprocessedAssertions(assertions);
  for (size_t i = 0, n = assertions.size(); i < n; ++i)
  {
    Node skolem;
    auto it = skolemMap.find(i);
    if (it != skolemMap.end())
    {
      skolem = it->second;
      notifySkolemDefinition(assertions[i], skolem);
    }
    notifyAssertion(assertions[i], skolem, false, false);
  }
  if (d_zll != nullptr)
  {
    d_zll->notifyInputFormulas(assertions);
  }
}

void TheoryProxy::notifySkolemDefinition(Node a, TNode skolem)
{
  d_skdm->notifySkolemDefinition(skolem, a);
}

void TheoryProxy::notifyAssertion(Node a, TNode skolem, bool isLemma, bool local)
{
  if (a.isConst())
  {
    return;
  }
  if (local)
  {
    d_decEngine->addLocalAssertions({a});
  }
  else if (skolem.isNull() || !d_activeSkolemDefsToDecider)
  {
    // A definition waits until its skolem occurs in an asserted literal
    // when the decision engine takes definitions only once active.
    d_decEngine->addAssertions({a});
  }
  d_prr->addAssertion(a, skolem, isLemma);
}

TrustNode TheoryProxy::preprocessLemma(
    TrustNode trn, std::vector<theory::SkolemLemma>& newLemmas)
{
  return d_tpp->preprocessLemma(trn, newLemmas);
}

TrustNode TheoryProxy::preprocess(TNode node,
                                  std::vector<theory::SkolemLemma>& newLemmas)
{
  return d_tpp->preprocess(node, newLemmas);
}

TrustNode TheoryProxy::removeItes(TNode node,
                                  std::vector<theory::SkolemLemma>& newLemmas)
{
  return d_tpp->getRemoveTermFormulas().run(node, newLemmas, true);
}

void TheoryProxy::getSkolems(TNode node,
                             std::vector<Node>& skAsserts,
                             std::vector<Node>& sks)
{
  std::unordered_set<Node> skolems;
  d_skdm->getSkolems(node, skolems);
  for (const Node& k : skolems)
  {
    sks.push_back(k);
    skAsserts.push_back(d_skdm->getDefinitionForSkolem(k));
  }
}

TrustNode TheoryProxy::inprocessLemma(TrustNode& trn)
{
  return d_lemmaInprocess->inprocessLemma(trn);
}

std::vector<Node> TheoryProxy::getLearnedZeroLevelLiterals(
    modes::LearnedLitType ltype) const
{
  if (d_zll == nullptr)
  {
    return {};
  }
  return d_zll->getLearnedZeroLevelLiterals(ltype);
}

std::vector<Node> TheoryProxy::getLearnedZeroLevelLiteralsForRestart() const
{
  if (d_zll == nullptr)
  {
    return {};
  }
  return d_zll->getLearnedZeroLevelLiteralsForRestart();
}

modes::LearnedLitType TheoryProxy::getLiteralType(const Node& lit) const
{
  if (d_zll == nullptr)
  {
    return modes::LearnedLitType::UNKNOWN;
  }
  return d_zll->computeLearnedLiteralType(lit);
}

bool TheoryProxy::isModelUnsound() const
{
  return d_stopSearch.get() || d_theoryEngine->isModelUnsound();
}

theory::IncompleteId TheoryProxy::getModelUnsoundId() const
{
  if (d_stopSearch.get())
  {
    return theory::IncompleteId::STOP_SEARCH;
  }
  return d_theoryEngine->getModelUnsoundId();
}

bool TheoryProxy::isRefutationUnsound() const
{
  return d_theoryEngine->isRefutationUnsound();
}

theory::IncompleteId TheoryProxy::getRefutationUnsoundId() const
{
  return d_theoryEngine->getRefutationUnsoundId();
}

void TheoryProxy::theoryCheck(theory::Theory::Effort effort)
{
  d_activatedSkDefs = false;
  d_prr->check();
  while (!d_queue.empty())
  {
    std::pair<TNode, int32_t> entry = d_queue.front();
    d_queue.pop();
    TNode assertion = entry.first;
    if (d_zll != nullptr)
    {
      if (d_stopSearch.get())
      {
        break;
      }
      if (!d_zll->notifyAsserted(assertion, entry.second))
      {
        d_stopSearch = true;
        return;
      }
    }
    if (!d_prr->notifyAsserted(assertion))
    {
      continue;
    }
    d_theoryEngine->assertFact(assertion);
    if (d_trackActiveSkDefs)
    {
      std::vector<TNode> activated;
      d_skdm->notifyAsserted(assertion, activated);
      if (!activated.empty())
      {
        if (d_activeSkolemDefsToDecider)
        {
          d_decEngine->addLocalAssertions(activated);
        }
        d_prr->notifyActiveSkolemDefs(activated);
        d_activatedSkDefs = true;
        // No full check before the SAT solver has seen the definitions.
        if (effort == theory::Theory::EFFORT_FULL)
        {
          effort = theory::Theory::EFFORT_STANDARD;
        }
      }
    }
  }
  if (!d_stopSearch.get())
  {
    d_theoryEngine->check(effort);
  }
}

void TheoryProxy::theoryPropagate(std::vector<SatLiteral>& output)
{
  std::vector<TNode>& outputNodes = d_propagatedNodes;
  outputNodes.clear();
  d_theoryEngine->getPropagatedLiterals(outputNodes);
  for (TNode n : outputNodes)
  {
    output.push_back(d_cnfStream->getLiteral(n));
  }
}

void TheoryProxy::explainPropagation(SatLiteral l, SatClause& explanation)
{
  TNode lNode = d_cnfStream->getNode(l);
  TrustNode tte = d_theoryEngine->getExplanation(lNode);
  d_propEngine->notifyExplainedPropagation(tte);
  Node theoryExplanation = tte.getNode();
  explanation.push_back(l);
  if (theoryExplanation.getKind() == kind::AND)
  {
    for (const Node& n : theoryExplanation)
    {
      explanation.push_back(~d_cnfStream->getLiteral(n));
    }
  }
  else
  {
    explanation.push_back(~d_cnfStream->getLiteral(theoryExplanation));
  }
}

void TheoryProxy::enqueueTheoryLiteral(const SatLiteral& l)
{
  Node literalNode = d_cnfStream->getNode(l);
  d_queue.push(std::make_pair(
      TNode(literalNode), static_cast<int32_t>(context()->getLevel()) - 1));
}

SatLiteral TheoryProxy::getNextDecisionRequest(bool& requirePhase,
                                               bool& stopSearch)
{
  requirePhase = false;
  stopSearch = false;
  Node n = d_theoryEngine->getNextDecisionRequest();
  if (!n.isNull())
  {
    requirePhase = true;
    return d_cnfStream->getLiteral(n);
  }
  if (d_stopSearch.get())
  {
    stopSearch = true;
    return undefSatLiteral;
  }
  return d_decEngine->getNext(stopSearch);
}

bool TheoryProxy::theoryNeedCheck() const
{
  if (d_stopSearch.get())
  {
    return false;
  }
  return d_activatedSkDefs || d_theoryEngine->needCheck();
}

bool TheoryProxy::isDecisionEngineDone()
{
  return d_decEngine->isDone() || d_stopSearch.get();
}

void TheoryProxy::notifyRestart()
{
  d_propEngine->spendResource(Resource::RestartStep);
  d_theoryEngine->notifyRestart();
}

void TheoryProxy::notifyBacktrack() { d_prr->notifyBacktrack(); }

void TheoryProxy::spendResource(Resource r)
{
  d_theoryEngine->spendResource(r);
}

Node TheoryProxy::getNode(SatLiteral lit) { return d_cnfStream->getNode(lit); }

CnfStream* TheoryProxy::getCnfStream() const { return d_cnfStream; }

void TheoryProxy::notifySatLiteral(Node n) { d_prr->notifySatLiteral(n); }

void TheoryProxy::notifySatClause(const SatClause& clause)
{
  const std::vector<std::shared_ptr<Plugin>>& plugins = d_env.getPlugins();
  if (plugins.empty())
  {
    return;
  }
  if (!d_inSolve && options().base.pluginNotifySatClauseInSolve)
  {
    return;
  }
  const CnfStream::LiteralToNodeMap& nodeMap = d_cnfStream->getNodeCache();
  std::vector<Node> lits;
  for (const SatLiteral& l : clause)
  {
    auto it = nodeMap.find(l);
    if (it != nodeMap.end())
    {
      lits.push_back(it->second);
    }
  }
  Node c = nodeManager()->mkOr(lits);
  Node s = d_env.getSharableFormula(c);
  if (s.isNull())
  {
    return;
  }
  for (const std::shared_ptr<Plugin>& p : plugins)
  {
    p->notifySatClause(s);
  }
}

}  // namespace tovra::internal::prop
