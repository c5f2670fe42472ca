#include "theory/theory_preprocessor.h"

#include <unordered_map>

#include "expr/node_manager.h"
#include "proof/conv_proof_generator.h"
#include "proof/conv_seq_proof_generator.h"
#include "proof/lazy_proof.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"
#include "theory/tctx_stack.h"
#include "theory/engine/theory_engine.h"

namespace tovra::internal::theory {

TheoryPreprocessor::TheoryPreprocessor(Env& env, TheoryEngine& engine)
    : EnvObj(env),
      d_theoryEngine(engine),
      d_ppCache(userContext()),
      d_termFormulaRemoval(env)
{
  ProofNodeManager* pnm = env.getProofNodeManager();
  if (pnm == nullptr)
  {
    return;
  }
  d_ppConvGen = std::make_unique<TConvProofGenerator>(
      env,
      userContext(),
      TConvPolicy::FIXPOINT,
      TConvCachePolicy::NEVER,
      "TheoryPreprocessor::preprocess_rewrite",
      &d_rtfContext);
  d_rewriteConvGen =
      std::make_unique<TConvProofGenerator>(env,
                                            userContext(),
                                            TConvPolicy::ONCE,
                                            TConvCachePolicy::NEVER,
                                            "TheoryPreprocessor::pprew");
  d_sequenceGen = std::make_unique<TConvSeqProofGenerator>(
      pnm,
      std::vector<ProofGenerator*>{d_rewriteConvGen.get(), d_ppConvGen.get()},
      userContext(),
      "TheoryPreprocessor::sequence");
  d_lemmaProof = std::make_unique<LazyCDProof>(
      env, nullptr, userContext(), "TheoryPreprocessor::LazyCDProof");
}

TheoryPreprocessor::~TheoryPreprocessor() {}

TrustNode TheoryPreprocessor::preprocess(TNode node,
                                         std::vector<SkolemLemma>& newLemmas)
{
  return preprocessInternal(node, newLemmas, true);
}

TrustNode TheoryPreprocessor::preprocessLemma(
    TrustNode lem, std::vector<SkolemLemma>& newLemmas)
{
  return preprocessLemmaInternal(lem, newLemmas, true);
}

RemoveTermFormulas& TheoryPreprocessor::getRemoveTermFormulas()
{
  return d_termFormulaRemoval;
}

bool TheoryPreprocessor::isProofEnabled() const
{
  return d_ppConvGen != nullptr;
}

TrustNode TheoryPreprocessor::preprocessInternal(
    TNode node, std::vector<SkolemLemma>& newLemmas, bool procLemmas)
{
  Node irNode = rewriteWithProof(node, d_rewriteConvGen.get(), true, 0);
  Node ppNode = theoryPreprocess(irNode, newLemmas);
  if (procLemmas)
  {
    // Lemmas appended meanwhile are processed by the same loop.
    for (size_t i = 0; i < newLemmas.size(); ++i)
    {
      newLemmas[i].d_lemma
          = preprocessLemmaInternal(newLemmas[i].d_lemma, newLemmas, false);
    }
  }
  if (ppNode == node)
  {
    return TrustNode::null();
  }
  if (!isProofEnabled())
  {
    return TrustNode::mkTrustRewrite(node, ppNode);
  }
  TrustNode tret = d_sequenceGen->mkTrustRewriteSequence({node, irNode, ppNode});
  tret.debugCheckClosed(options(), "tpp-debug", "TheoryPreprocessor::lemma_ret");
  return tret;
}

TrustNode TheoryPreprocessor::preprocessLemmaInternal(
    TrustNode lem, std::vector<SkolemLemma>& newLemmas, bool procLemmas)
{
  Node lemma = lem.getProven();
  TrustNode trn = preprocessInternal(lemma, newLemmas, procLemmas);
  if (trn.isNull())
  {
    return lem;
  }
  Node lemmap = trn.getNode();
  if (!isProofEnabled())
  {
    return TrustNode::mkTrustLemma(lemmap);
  }
  d_lemmaProof->addLazyStep(lemma,
                            lem.getGenerator(),
                            TrustId::THEORY_PREPROCESS_LEMMA,
                            false,
                            "LazyCDProof::addLazyStep");
  if (!CDProof::isSame(lemma, lemmap))
  {
    d_lemmaProof->addLazyStep(trn.getProven(),
                              trn.getGenerator(),
                              TrustId::THEORY_PREPROCESS,
                              true,
                              "TheoryEngine::lemma_pp");
    d_lemmaProof->addStep(
        lemmap, ProofRule::EQ_RESOLVE, {lemma, trn.getProven()}, {});
  }
  return TrustNode::mkTrustLemma(lemmap, d_lemmaProof.get());
}

Node TheoryPreprocessor::theoryPreprocess(TNode assertion,
                                          std::vector<SkolemLemma>& newLemmas)
{
  TCtxStack stack(&d_rtfContext);
  std::vector<bool> processedChildren;
  // A pair whose rebuilt term changed waits for the result of that term.
  std::unordered_map<TCtxKey, Node, TCtxKeyHash> wasPreprocessed;
  stack.pushInitial(assertion);
  processedChildren.push_back(false);
  TCtxKey initial = stack.getCurrent();
  while (!stack.empty())
  {
    TCtxKey curr = stack.getCurrent();
    if (d_ppCache.contains(curr))
    {
      stack.pop();
      processedChildren.pop_back();
      continue;
    }
    Node node = curr.first;
    uint32_t nodeVal = curr.second;
    bool hasChildren = node.getNumChildren() > 0 && !node.isClosure();
    if (!processedChildren.back())
    {
      bool inQuant, inTerm;
      RtfTermContext::getFlags(nodeVal, inQuant, inTerm);
      TrustNode newLem;
      TrustNode tdrn = d_termFormulaRemoval.runCurrent(node, inTerm, newLem);
      if (!tdrn.isNull())
      {
        registerTrustedRewrite(tdrn, d_ppConvGen.get(), true, nodeVal);
        Node k = tdrn.getNode();
        if (!newLem.isNull())
        {
          newLemmas.emplace_back(newLem, k);
        }
        d_ppCache.insert(curr, k);
        continue;
      }
      if (hasChildren)
      {
        processedChildren.back() = true;
        for (size_t i = 0, n = node.getNumChildren(); i < n; ++i)
        {
          stack.pushChild(node, nodeVal, i);
          processedChildren.push_back(false);
        }
        continue;
      }
    }
    stack.pop();
    processedChildren.pop_back();
    auto itw = wasPreprocessed.find(curr);
    if (itw != wasPreprocessed.end())
    {
      d_ppCache.insert(curr, d_ppCache[TCtxKey(itw->second, nodeVal)]);
      wasPreprocessed.erase(itw);
      continue;
    }
    Node ret = node;
    Node retr = ret;
    if (hasChildren)
    {
      ret = TCtxNode::rebuildFromChildren(
          nodeManager(), node, nodeVal, d_rtfContext, d_ppCache);
      retr = rewriteWithProof(ret, d_ppConvGen.get(), false, nodeVal);
    }
    if (retr == ret)
    {
      retr = preprocessWithProof(ret, newLemmas, nodeVal);
      if (retr == ret)
      {
        d_ppCache.insert(curr, ret);
        continue;
      }
    }
    // A new term: processed in full at the same value, curr then takes
    // its result.
    stack.push(node, nodeVal);
    processedChildren.push_back(true);
    stack.push(retr, nodeVal);
    processedChildren.push_back(false);
    wasPreprocessed[curr] = retr;
  }
  return d_ppCache[initial];
}

Node TheoryPreprocessor::preprocessWithProof(TNode term,
                                             std::vector<SkolemLemma>& lems,
                                             uint32_t tctx)
{
  if (term.getKind() == kind::EQUAL)
  {
    return term;
  }
  std::vector<SkolemLemma> newLems;
  TrustNode trn = d_theoryEngine.ppRewrite(term, newLems);
  lems.insert(lems.end(), newLems.begin(), newLems.end());
  if (trn.isNull())
  {
    return term;
  }
  registerTrustedRewrite(trn, d_ppConvGen.get(), false, tctx);
  return rewriteWithProof(trn.getNode(), d_ppConvGen.get(), true, tctx);
}

Node TheoryPreprocessor::rewriteWithProof(Node term,
                                          TConvProofGenerator* pg,
                                          bool isPre,
                                          uint32_t tctx)
{
  Node termr = rewrite(term);
  if (isProofEnabled() && termr != term)
  {
    pg->addRewriteStep(
        term, termr, ProofRule::MACRO_REWRITE, {}, {term}, isPre, tctx);
  }
  return termr;
}

void TheoryPreprocessor::registerTrustedRewrite(TrustNode trn,
                                                TConvProofGenerator* pg,
                                                bool isPre,
                                                uint32_t tctx)
{
  if (!isProofEnabled() || trn.isNull())
  {
    return;
  }
  Node eq = trn.getProven();
  if (trn.getGenerator() != nullptr)
  {
    trn.debugCheckClosed(
        options(), "tpp-debug", "TheoryPreprocessor::preprocessWithProof");
  }
  pg->addRewriteStep(eq[0],
                     eq[1],
                     trn.getGenerator(),
                     isPre,
                     TrustId::THEORY_PREPROCESS,
                     true,
                     tctx);
}

}  // namespace tovra::internal::theory
