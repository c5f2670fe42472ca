#include "theory/datatypes/inference_manager.h"

#include <unordered_set>

#include "expr/node_manager.h"
#include "options/options.h"
#include "proof/eager_proof_generator.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"
#include "theory/datatypes/infer_proof_cons.h"
#include "theory/datatypes/inference.h"
#include "theory/ee/equality_engine.h"
#include "theory/theory_state.h"

namespace tovra::internal::theory::datatypes {

InferenceManager::InferenceManager(Env& env, Theory& t, TheoryState& state)
    : InferenceManagerBuffered(env, t, state, "theory::datatypes::", true),
      d_false(nodeManager()->mkConst(false)),
      d_internalReasons(context())
{
  if (isProofEnabled())
  {
    d_proofCons = std::make_unique<InferProofCons>(env, context());
    d_lemmaProofGen = std::make_unique<EagerProofGenerator>(
        env, userContext(), "datatypes::lemPg");
  }
}

InferenceManager::~InferenceManager() {}

void InferenceManager::addPendingInference(Node conc,
                                           InferenceId id,
                                           Node exp,
                                           bool forceLemma)
{
  auto di = std::make_unique<DatatypesInference>(this, conc, exp, id);
  if (forceLemma || options().datatypes.dtInferAsLemmas
      || DatatypesInference::mustCommunicateFact(conc, exp))
  {
    addPendingLemma(std::move(di));
  }
  else
  {
    addPendingFact(std::move(di));
  }
}

void InferenceManager::process()
{
  if (d_state.isInConflict())
  {
    // Found before the conflict: stale once the search backtracks.
    reset();
    clearPending();
    return;
  }
  doPendingLemmas();
  doPendingFacts();
}

bool InferenceManager::sendDtLemma(Node lem, InferenceId id, LemmaProperty p)
{
  if (isProofEnabled())
  {
    return trustedLemma(processDtLemma(lem, Node::null(), id), id);
  }
  return lemma(lem, id, p);
}

void InferenceManager::sendDtConflict(const std::vector<Node>& conf,
                                      InferenceId id)
{
  if (d_state.isInConflict())
  {
    return;
  }
  if (isProofEnabled())
  {
    prepareDtInference(d_false, nodeManager()->mkAnd(conf), id,
                       d_proofCons.get());
    conflictExp(id, conf, d_proofCons.get());
  }
  else
  {
    trustedConflict(TrustNode::mkTrustConflict(explainAsserted(conf)), id);
  }
  // Nothing found after a conflict is sent.
  d_state.notifyInConflict();
}

TrustNode InferenceManager::processDtLemma(Node conc, Node exp, InferenceId id)
{
  std::unique_ptr<InferProofCons> ipc;
  if (isProofEnabled())
  {
    ipc = std::make_unique<InferProofCons>(d_env, nullptr);
  }
  conc = prepareDtInference(conc, exp, id, ipc.get());
  bool hasExp = !exp.isNull() && !exp.isConst();
  Node lem = hasExp ? nodeManager()->mkNode(kind::IMPLIES, exp, conc) : conc;
  if (ipc != nullptr)
  {
    std::shared_ptr<ProofNode> pf = ipc->getProofFor(conc);
    if (hasExp)
    {
      std::vector<Node> assumps{exp};
      pf = d_env.getProofNodeManager()->mkScope(pf, assumps, true, false);
    }
    d_lemmaProofGen->setProofFor(lem, pf);
  }
  return TrustNode::mkTrustLemma(lem, d_lemmaProofGen.get());
}

Node InferenceManager::processDtFact(Node conc,
                                     Node exp,
                                     InferenceId id,
                                     ProofGenerator*& pg)
{
  pg = d_proofCons.get();
  if (!exp.isNull() && !exp.isConst())
  {
    d_internalReasons.insert(exp);
  }
  return prepareDtInference(conc, exp, id, d_proofCons.get());
}

Node InferenceManager::prepareDtInference(Node conc,
                                          Node exp,
                                          InferenceId id,
                                          InferProofCons* pc)
{
  if (pc != nullptr)
  {
    pc->notifyFact(std::make_shared<DatatypesInference>(this, conc, exp, id));
  }
  return conc;
}

TrustNode InferenceManager::explainLit(TNode lit)
{
  if (isProofEnabled())
  {
    return InferenceManagerBuffered::explainLit(lit);
  }
  std::vector<TNode> reasons;
  d_eqEngine->explainLit(lit, reasons);
  return TrustNode::mkTrustPropExp(
      lit, explainAsserted(std::vector<Node>(reasons.begin(), reasons.end())));
}

TrustNode InferenceManager::explainConflictEqConstantMerge(TNode a, TNode b)
{
  if (isProofEnabled())
  {
    return InferenceManagerBuffered::explainConflictEqConstantMerge(a, b);
  }
  return TrustNode::mkTrustConflict(explainAsserted({a.eqNode(b)}));
}

Node InferenceManager::explainAsserted(const std::vector<Node>& lits)
{
  // Items to explain by the equality engine, and edge reasons to read: an
  // edge reason is an asserted literal, or the reason of an internal fact
  // whose conjuncts are explained in turn. Each explanation only reaches
  // older edges, so this ends.
  std::vector<Node> toExplain(lits.begin(), lits.end());
  std::vector<Node> reasons;
  std::unordered_set<Node> explained;
  std::unordered_set<Node> seenReasons;
  std::vector<Node> out;
  std::unordered_set<Node> inOut;
  auto emit = [&](const Node& l) {
    if (!l.isConst() && inOut.insert(l).second)
    {
      out.push_back(l);
    }
  };
  while (!toExplain.empty() || !reasons.empty())
  {
    if (!reasons.empty())
    {
      Node r = reasons.back();
      reasons.pop_back();
      if (r.isConst() || !seenReasons.insert(r).second)
      {
        continue;
      }
      if (!d_internalReasons.contains(r))
      {
        emit(r);
      }
      else if (r.getKind() == kind::AND)
      {
        toExplain.insert(toExplain.end(), r.begin(), r.end());
      }
      else
      {
        toExplain.push_back(r);
      }
      continue;
    }
    Node l = toExplain.back();
    toExplain.pop_back();
    if (l.isConst() || !explained.insert(l).second)
    {
      continue;
    }
    if (l.getKind() == kind::AND)
    {
      toExplain.insert(toExplain.end(), l.begin(), l.end());
      continue;
    }
    std::vector<TNode> tmp;
    d_eqEngine->explainLit(l, tmp);
    for (TNode e : tmp)
    {
      if (e == l)
      {
        // Asserted as it stands.
        emit(l);
      }
      else
      {
        reasons.push_back(e);
      }
    }
  }
  return nodeManager()->mkAnd(out);
}

}  // namespace tovra::internal::theory::datatypes
