#include "theory/theory_preprocessor.h"

#include <unordered_map>

#include "expr/node_manager.h"
#include "theory/tctx_stack.h"
#include "theory/engine/theory_engine.h"

namespace tovra::internal::theory {

TheoryPreprocessor::TheoryPreprocessor(Env& env, TheoryEngine& engine)
    : EnvObj(env),
      d_theoryEngine(engine),
      d_ppCache(userContext()),
      d_termFormulaRemoval(env)
{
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

bool TheoryPreprocessor::isProofEnabled() const { return false; }

TrustNode TheoryPreprocessor::preprocessInternal(
    TNode node, std::vector<SkolemLemma>& newLemmas, bool procLemmas)
{
  Node irNode = rewrite(node);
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
  return TrustNode::mkTrustRewrite(node, ppNode);
}

TrustNode TheoryPreprocessor::preprocessLemmaInternal(
    TrustNode lem, std::vector<SkolemLemma>& newLemmas, bool procLemmas)
{
  TrustNode trn = preprocessInternal(lem.getProven(), newLemmas, procLemmas);
  if (trn.isNull())
  {
    return lem;
  }
  return TrustNode::mkTrustLemma(trn.getNode());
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
      retr = rewrite(ret);
    }
    if (retr == ret)
    {
      retr = preprocessWithProof(ret, newLemmas);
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
                                             std::vector<SkolemLemma>& lems)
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
  return rewrite(trn.getNode());
}

}  // namespace tovra::internal::theory
