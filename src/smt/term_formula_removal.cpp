#include "smt/term_formula_removal.h"

#include <sstream>

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "expr/type_node.h"
#include "smt/env.h"
#include "theory/tctx_stack.h"
#include "proof/conv_proof_generator.h"
#include "proof/lazy_proof.h"
#include "util/exception.h"
#include "util/fatal_stream.h"

namespace tovra::internal {

RemoveTermFormulas::RemoveTermFormulas(Env& env)
    : EnvObj(env),
      d_removalCache(userContext()),
      d_skolemCache(userContext())
{
  if (env.getProofNodeManager() != nullptr)
  {
    d_convGen = std::make_unique<TConvProofGenerator>(
        env,
        nullptr,
        TConvPolicy::FIXPOINT,
        TConvCachePolicy::NEVER,
        "RemoveTermFormulas::TConvProofGenerator",
        &d_rtfContext);
    d_convGenOnce = std::make_unique<TConvProofGenerator>(
        env,
        nullptr,
        TConvPolicy::ONCE,
        TConvCachePolicy::NEVER,
        "RemoveTermFormulas::TConvProofGenerator");
    d_lemmaProof = std::make_unique<LazyCDProof>(
        env, nullptr, nullptr, "RemoveTermFormulas::LazyCDProof");
  }
}

RemoveTermFormulas::~RemoveTermFormulas() {}

TrustNode RemoveTermFormulas::run(TNode assertion,
                                  std::vector<theory::SkolemLemma>& newAsserts,
                                  bool fixedPoint)
{
  Node itesRemoved = runInternal(assertion, newAsserts);
  if (itesRemoved == assertion)
  {
    return TrustNode::null();
  }
  if (fixedPoint)
  {
    // Lemmas appended meanwhile are processed by the same loop.
    for (size_t i = 0; i < newAsserts.size(); ++i)
    {
      newAsserts[i].d_lemma = runLemma(newAsserts[i].d_lemma, newAsserts);
    }
  }
  return TrustNode::mkTrustRewrite(assertion, itesRemoved, d_convGen.get());
}

TrustNode RemoveTermFormulas::runLemma(
    TrustNode lem,
    std::vector<theory::SkolemLemma>& newAsserts,
    bool fixedPoint)
{
  TrustNode trn = run(lem.getProven(), newAsserts, fixedPoint);
  if (trn.isNull())
  {
    return lem;
  }
  Node newAssertion = trn.getNode();
  if (!d_env.isTheoryProofProducing())
  {
    return TrustNode::mkTrustLemma(newAssertion);
  }
  Node eq = trn.getProven();
  d_lemmaProof->addLazyStep(eq, trn.getGenerator());
  d_lemmaProof->addStep(
      newAssertion, ProofRule::EQ_RESOLVE, {lem.getProven(), eq}, {});
  return TrustNode::mkTrustLemma(newAssertion, d_lemmaProof.get());
}

TrustNode RemoveTermFormulas::runCurrent(TNode node,
                                         bool inTerm,
                                         TrustNode& newLem)
{
  Node k = runCurrentInternal(node, inTerm, newLem, 0, d_convGenOnce.get());
  if (k.isNull())
  {
    return TrustNode::null();
  }
  return TrustNode::mkTrustRewrite(node, k, d_convGenOnce.get());
}

Node RemoveTermFormulas::runInternal(
    TNode assertion, std::vector<theory::SkolemLemma>& output)
{
  TCtxStack stack(&d_rtfContext);
  std::vector<bool> processed;
  stack.pushInitial(assertion);
  processed.push_back(false);
  TCtxKey initial = stack.getCurrent();
  while (!stack.empty())
  {
    TCtxKey curr = stack.getCurrent();
    if (d_removalCache.contains(curr))
    {
      stack.pop();
      processed.pop_back();
      continue;
    }
    const Node& node = curr.first;
    uint32_t nodeVal = curr.second;
    if (!processed.back())
    {
      bool inQuant, inTerm;
      RtfTermContext::getFlags(nodeVal, inQuant, inTerm);
      TrustNode newLem;
      Node k =
          runCurrentInternal(node, inTerm, newLem, nodeVal, d_convGen.get());
      if (!k.isNull())
      {
        if (!newLem.isNull())
        {
          output.emplace_back(newLem, k);
        }
        d_removalCache.insert(curr, k);
        stack.pop();
        processed.pop_back();
        continue;
      }
      if (node.isClosure())
      {
        // Binders are never entered; the next pass pops it as cached.
        d_removalCache.insert(curr, node);
        continue;
      }
      if (node.getNumChildren() == 0)
      {
        d_removalCache.insert(curr, node);
        stack.pop();
        processed.pop_back();
        continue;
      }
      processed.back() = true;
      for (size_t i = 0, n = node.getNumChildren(); i < n; ++i)
      {
        stack.pushChild(node, nodeVal, i);
        processed.push_back(false);
      }
      continue;
    }
    stack.pop();
    processed.pop_back();
    d_removalCache.insert(
        curr,
        TCtxNode::rebuildFromChildren(
            nodeManager(), node, nodeVal, d_rtfContext, d_removalCache));
  }
  return d_removalCache[initial];
}

Node RemoveTermFormulas::runCurrentInternal(TNode node,
                                            bool inTerm,
                                            TrustNode& newLem,
                                            uint32_t nodeVal,
                                            TConvProofGenerator* pg)
{
  AlwaysAssert(node.getKind() != kind::WITNESS)
      << "WITNESS should never appear in asserted terms";
  TypeNode nodeType = node.getType();
  NodeManager* nm = nodeManager();
  Node skolem;
  Node newAssertion;
  if (node.getKind() == kind::ITE && !nodeType.isBoolean())
  {
    if (!d_env.isFirstClassType(nodeType))
    {
      std::stringstream ss;
      ss << "ITE branches of type " << nodeType
         << " are currently not supported." << std::endl;
      throw LogicException(ss.str());
    }
    auto it = d_skolemCache.find(node);
    if (it == d_skolemCache.end())
    {
      skolem = SkolemManager::mkPurifySkolem(node);
      d_skolemCache.insert(node, skolem);
      newAssertion = nm->mkNode(kind::ITE,
                                node[0],
                                nm->mkNode(kind::EQUAL, skolem, node[1]),
                                nm->mkNode(kind::EQUAL, skolem, node[2]));
      if (isProofEnabled())
      {
        Node axiom = getAxiomFor(node);
        Node eq = node.eqNode(skolem);
        d_lemmaProof->addStep(axiom, ProofRule::ITE_EQ, {}, {node});
        d_lemmaProof->addStep(eq, ProofRule::MACRO_SR_PRED_INTRO, {}, {eq});
        d_lemmaProof->addStep(newAssertion,
                              ProofRule::MACRO_SR_PRED_TRANSFORM,
                              {axiom, eq},
                              {newAssertion});
      }
    }
    else
    {
      skolem = it->second;
    }
  }
  else if (inTerm && nodeType.isBoolean())
  {
    if (d_env.isBooleanTermSkolem(node))
    {
      return Node::null();
    }
    if (node.getKind() == kind::SKOLEM
        && nm->getSkolemManager()->getId(node) == SkolemId::PURIFY)
    {
      d_env.registerBooleanTermSkolem(node);
      return Node::null();
    }
    auto it = d_skolemCache.find(node);
    if (it == d_skolemCache.end())
    {
      skolem = SkolemManager::mkPurifySkolem(node);
      d_skolemCache.insert(node, skolem);
      d_env.registerBooleanTermSkolem(skolem);
      newAssertion = nm->mkNode(kind::EQUAL, skolem, node);
    }
    else
    {
      skolem = it->second;
    }
  }
  else
  {
    return Node::null();
  }
  if (isProofEnabled())
  {
    Node eq = node.eqNode(skolem);
    pg->addRewriteStep(
        node, skolem, ProofRule::MACRO_SR_PRED_INTRO, {}, {eq}, true, nodeVal);
  }
  if (!newAssertion.isNull())
  {
    if (isProofEnabled() && newAssertion.getKind() == kind::EQUAL)
    {
      d_lemmaProof->addStep(
          newAssertion, ProofRule::MACRO_SR_PRED_INTRO, {}, {newAssertion});
    }
    newLem = TrustNode::mkTrustLemma(newAssertion, d_lemmaProof.get());
    newLem.debugCheckClosed(
        options(), "rtf-proof-debug", "RemoveTermFormulas::run:new_assert");
  }
  return skolem;
}

Node RemoveTermFormulas::getAxiomFor(Node n)
{
  if (n.getKind() != kind::ITE)
  {
    return Node::null();
  }
  NodeManager* nm = n.getNodeManager();
  return nm->mkNode(kind::ITE,
                    n[0],
                    nm->mkNode(kind::EQUAL, n, n[1]),
                    nm->mkNode(kind::EQUAL, n, n[2]));
}

Node RemoveTermFormulas::getSkolemForNode(Node n) const
{
  auto it = d_skolemCache.find(n);
  return it == d_skolemCache.end() ? Node::null() : it->second;
}

bool RemoveTermFormulas::isProofEnabled() const { return d_convGen != nullptr; }

ProofGenerator* RemoveTermFormulas::getTConvProofGenerator()
{
  return d_convGen.get();
}

}  // namespace tovra::internal
