#include "theory/theory_inference_manager.h"

#include <algorithm>

#include "expr/node_manager.h"
#include "proof/eager_proof_generator.h"
#include "smt/env.h"
#include "theory/output_channel.h"
#include "theory/theory.h"
#include "theory/theory_state.h"
#include "theory/ee/equality_engine.h"
#include "theory/ee/proof_eq_engine.h"
#include "util/fatal_stream.h"
#include "util/statistics_registry.h"

namespace tovra::internal::theory {

TheoryInferenceManager::TheoryInferenceManager(Env& env,
                                               Theory& t,
                                               TheoryState& state,
                                               const std::string& statsName,
                                               bool cacheLemmas)
    : EnvObj(env),
      d_ownerTheory(t),
      d_state(state),
      d_outChannel(t.getOutputChannel()),
      d_eqEngine(nullptr),
      d_decisionManager(nullptr),
      d_proofEqEngine(nullptr),
      d_useLemmaCache(cacheLemmas),
      d_keptNodes(context()),
      d_lemmaCache(userContext()),
      d_conflictCount(0),
      d_lemmaCount(0),
      d_factCount(0),
      d_conflictStats(
          statisticsRegistry().registerStat<HistogramStat<InferenceId>>(
              statsName + "inferencesConflict", true)),
      d_factStats(
          statisticsRegistry().registerStat<HistogramStat<InferenceId>>(
              statsName + "inferencesFact", true)),
      d_lemmaStats(
          statisticsRegistry().registerStat<HistogramStat<InferenceId>>(
              statsName + "inferencesLemma", true))
{
  // A lemma that rewrites to true is never worth sending.
  d_lemmaCache.insert(nodeManager()->mkConst(true));
  if (isProofEnabled())
  {
    d_eagerGenerator = std::make_unique<EagerProofGenerator>(
        env, userContext(), statsName + "EagerProofGenerator");
  }
}

TheoryInferenceManager::~TheoryInferenceManager() {}

void TheoryInferenceManager::setEqualityEngine(eq::EqualityEngine* ee)
{
  d_eqEngine = ee;
  if (!isProofEnabled() || ee == nullptr)
  {
    return;
  }
  d_proofEqEngine = ee->getProofEqualityEngine();
  if (d_proofEqEngine == nullptr)
  {
    d_ownedProofEqEngine = std::make_unique<eq::ProofEqEngine>(d_env, *ee);
    d_proofEqEngine = d_ownedProofEqEngine.get();
    // Every other user of ee finds the same wrapper.
    ee->setProofEqualityEngine(d_proofEqEngine);
  }
}

bool TheoryInferenceManager::isProofEnabled() const
{
  return d_env.isTheoryProofProducing();
}

void TheoryInferenceManager::reset()
{
  d_conflictCount = 0;
  d_lemmaCount = 0;
  d_factCount = 0;
}

bool TheoryInferenceManager::hasSent() const
{
  return d_state.isInConflict() || d_lemmaCount != 0 || d_factCount != 0;
}

bool TheoryInferenceManager::propagateLit(TNode lit)
{
  if (d_state.isInConflict())
  {
    return false;
  }
  bool ok = d_outChannel.propagate(lit);
  if (!ok)
  {
    d_state.notifyInConflict();
  }
  return ok;
}

TrustNode TheoryInferenceManager::explainLit(TNode lit)
{
  if (d_proofEqEngine != nullptr)
  {
    return d_proofEqEngine->explain(lit);
  }
  if (d_eqEngine == nullptr)
  {
    Unimplemented() << "Inference manager for " << d_ownerTheory.getId()
                    << " was asked to explain a propagation but doesn't have "
                       "an equality engine or implement the "
                       "TheoryInferenceManager::explainLit interface!";
  }
  return TrustNode::mkTrustPropExp(lit, d_eqEngine->mkExplainLit(lit));
}

void TheoryInferenceManager::explain(TNode lit,
                                     std::vector<TNode>& assumptions)
{
  AlwaysAssert(d_eqEngine != nullptr)
      << "explanations need an equality engine";
  if (lit.getKind() == kind::AND)
  {
    for (TNode child : lit)
    {
      d_eqEngine->explainLit(child, assumptions);
    }
  }
  else
  {
    d_eqEngine->explainLit(lit, assumptions);
  }
}

Node TheoryInferenceManager::mkExplain(TNode lit)
{
  std::vector<TNode> assumptions;
  explain(lit, assumptions);
  return nodeManager()->mkAnd(assumptions);
}

Node TheoryInferenceManager::mkExplainPartial(
    const std::vector<Node>& exp, const std::vector<Node>& noExplain)
{
  std::vector<TNode> assumptions;
  for (const Node& e : exp)
  {
    if (std::find(noExplain.begin(), noExplain.end(), e) == noExplain.end())
    {
      explain(e, assumptions);
    }
    else if (std::find(assumptions.begin(), assumptions.end(), e)
             == assumptions.end())
    {
      assumptions.push_back(e);
    }
  }
  return nodeManager()->mkAnd(assumptions);
}

void TheoryInferenceManager::trustedConflict(TrustNode tconf, InferenceId id)
{
  d_conflictStats << id;
  resourceManager()->spendResource(id);
  d_outChannel.trustedConflict(tconf, id);
  ++d_conflictCount;
}

void TheoryInferenceManager::conflict(TNode conf, InferenceId id)
{
  trustedConflict(TrustNode::mkTrustConflict(conf), id);
}

void TheoryInferenceManager::conflictEqConstantMerge(TNode a, TNode b)
{
  if (d_state.isInConflict())
  {
    return;
  }
  trustedConflict(explainConflictEqConstantMerge(a, b),
                  InferenceId::EQ_CONSTANT_MERGE);
}

void TheoryInferenceManager::conflictExp(InferenceId id,
                                         ProofRule pfr,
                                         const std::vector<Node>& exp,
                                         const std::vector<Node>& args)
{
  if (d_state.isInConflict())
  {
    return;
  }
  trustedConflict(mkConflictExp(pfr, exp, args), id);
}

void TheoryInferenceManager::conflictExp(InferenceId id,
                                         const std::vector<Node>& exp,
                                         ProofGenerator* pg)
{
  if (d_state.isInConflict())
  {
    return;
  }
  trustedConflict(mkConflictExp(exp, pg), id);
}

TrustNode TheoryInferenceManager::mkConflictExp(ProofRule pfr,
                                                const std::vector<Node>& exp,
                                                const std::vector<Node>& args)
{
  if (d_proofEqEngine != nullptr)
  {
    return d_proofEqEngine->assertConflict(pfr, exp, args);
  }
  return TrustNode::mkTrustConflict(mkExplainPartial(exp, {}));
}

TrustNode TheoryInferenceManager::mkConflictExp(const std::vector<Node>& exp,
                                                ProofGenerator* pg)
{
  if (d_proofEqEngine != nullptr)
  {
    return d_proofEqEngine->assertConflict(exp, pg);
  }
  return TrustNode::mkTrustConflict(mkExplainPartial(exp, {}));
}

void TheoryInferenceManager::notifyInConflict() { d_state.notifyInConflict(); }

TrustNode TheoryInferenceManager::explainConflictEqConstantMerge(TNode a,
                                                                 TNode b)
{
  Node eq = a.eqNode(b);
  if (d_proofEqEngine != nullptr)
  {
    return d_proofEqEngine->assertConflict(eq);
  }
  if (d_eqEngine == nullptr)
  {
    Unimplemented() << "Inference manager for " << d_ownerTheory.getId()
                    << " mkTrustedConflictEqConstantMerge";
  }
  return TrustNode::mkTrustConflict(d_eqEngine->mkExplainLit(eq));
}

bool TheoryInferenceManager::trustedLemma(const TrustNode& tlem,
                                          InferenceId id,
                                          LemmaProperty p)
{
  if (d_useLemmaCache && !isLemmaPropertyLocal(p)
      && !cacheLemma(tlem.getNode(), p))
  {
    return false;
  }
  d_lemmaStats << id;
  resourceManager()->spendResource(id);
  ++d_lemmaCount;
  d_outChannel.trustedLemma(tlem, id, p);
  return true;
}

bool TheoryInferenceManager::lemma(TNode lem, InferenceId id, LemmaProperty p)
{
  return trustedLemma(TrustNode::mkTrustLemma(lem), id, p);
}

bool TheoryInferenceManager::lemmaExp(Node conc,
                                      InferenceId id,
                                      ProofRule pfr,
                                      const std::vector<Node>& exp,
                                      const std::vector<Node>& noExplain,
                                      const std::vector<Node>& args,
                                      LemmaProperty p)
{
  return trustedLemma(mkLemmaExp(conc, pfr, exp, noExplain, args), id, p);
}

bool TheoryInferenceManager::lemmaExp(Node conc,
                                      InferenceId id,
                                      const std::vector<Node>& exp,
                                      const std::vector<Node>& noExplain,
                                      ProofGenerator* pg,
                                      LemmaProperty p)
{
  return trustedLemma(mkLemmaExp(conc, exp, noExplain, pg), id, p);
}

TrustNode TheoryInferenceManager::mkLemmaExp(
    Node conc,
    ProofRule pfr,
    const std::vector<Node>& exp,
    const std::vector<Node>& noExplain,
    const std::vector<Node>& args)
{
  if (d_proofEqEngine != nullptr)
  {
    return d_proofEqEngine->assertLemma(conc, pfr, exp, noExplain, args);
  }
  Node ant = mkExplainPartial(exp, noExplain);
  return TrustNode::mkTrustLemma(
      NodeManager::mkNode(kind::IMPLIES, ant, conc));
}

TrustNode TheoryInferenceManager::mkLemmaExp(
    Node conc,
    const std::vector<Node>& exp,
    const std::vector<Node>& noExplain,
    ProofGenerator* pg)
{
  if (d_proofEqEngine != nullptr)
  {
    return d_proofEqEngine->assertLemma(conc, exp, noExplain, pg);
  }
  Node ant = mkExplainPartial(exp, noExplain);
  return TrustNode::mkTrustLemma(
      NodeManager::mkNode(kind::IMPLIES, ant, conc));
}

bool TheoryInferenceManager::hasCachedLemma(TNode lem, LemmaProperty p)
{
  return d_lemmaCache.contains(rewrite(lem));
}

bool TheoryInferenceManager::cacheLemma(TNode lem, LemmaProperty p)
{
  return d_lemmaCache.insert(rewrite(lem));
}

bool TheoryInferenceManager::assertInternalFact(TNode atom,
                                                bool pol,
                                                InferenceId id,
                                                TNode exp)
{
  return processInternalFact(
      atom, pol, id, ProofRule::UNKNOWN, {exp}, {}, nullptr);
}

bool TheoryInferenceManager::assertInternalFact(TNode atom,
                                                bool pol,
                                                InferenceId id,
                                                ProofRule pfr,
                                                const std::vector<Node>& exp,
                                                const std::vector<Node>& args)
{
  return processInternalFact(atom, pol, id, pfr, exp, args, nullptr);
}

bool TheoryInferenceManager::assertInternalFact(TNode atom,
                                                bool pol,
                                                InferenceId id,
                                                const std::vector<Node>& exp,
                                                ProofGenerator* pg)
{
  return processInternalFact(atom, pol, id, ProofRule::ASSUME, exp, {}, pg);
}

bool TheoryInferenceManager::processInternalFact(
    TNode atom,
    bool pol,
    InferenceId id,
    ProofRule pfr,
    const std::vector<Node>& exp,
    const std::vector<Node>& args,
    ProofGenerator* pg)
{
  d_factStats << id;
  resourceManager()->spendResource(id);
  Node expn = nodeManager()->mkAnd(exp);
  if (d_ownerTheory.preNotifyFact(atom, pol, expn, false, true))
  {
    return true;
  }
  ++d_factCount;
  bool ret;
  if (d_proofEqEngine != nullptr)
  {
    Node lit = pol ? Node(atom) : atom.notNode();
    ret = pg != nullptr ? d_proofEqEngine->assertFact(lit, expn, pg)
                        : d_proofEqEngine->assertFact(lit, pfr, expn, args);
  }
  else
  {
    AlwaysAssert(d_eqEngine != nullptr)
        << "internal facts need an equality engine";
    ret = atom.getKind() == kind::EQUAL
              ? d_eqEngine->assertEquality(atom, pol, expn)
              : d_eqEngine->assertPredicate(atom, pol, expn);
    d_keptNodes.insert(atom);
    d_keptNodes.insert(expn);
  }
  d_ownerTheory.notifyFact(atom, pol, expn, true);
  return ret;
}

void TheoryInferenceManager::preferPhase(TNode lit, bool phase)
{
  Node en = d_state.getValuation().ensureLiteral(lit);
  d_outChannel.preferPhase(en, phase);
}

void TheoryInferenceManager::spendResource(Resource r)
{
  d_outChannel.spendResource(r);
}

void TheoryInferenceManager::safePoint(Resource r)
{
  d_outChannel.safePoint(r);
}

void TheoryInferenceManager::setModelUnsound(IncompleteId id)
{
  d_outChannel.setModelUnsound(id);
}

void TheoryInferenceManager::setRefutationUnsound(IncompleteId id)
{
  d_outChannel.setRefutationUnsound(id);
}

}  // namespace tovra::internal::theory
