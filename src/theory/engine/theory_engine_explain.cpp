// Propagations and their explanations: every hand-over of a literal is
// recorded with a timestamp, and explaining a literal walks these records
// back to literals the SAT solver asserted.
#include <set>
#include <unordered_map>

#include "expr/node_manager.h"
#include "options/options.h"
#include "proof/lazy_proof.h"
#include "proof/proof_rule.h"
#include "proof/trust_id.h"
#include "prop/prop_engine.h"
#include "smt/env.h"
#include "theory/builtin/proof_checker.h"
#include "theory/engine/eq_engine_manager_central.h"
#include "theory/logic_info.h"
#include "theory/engine/shared_solver.h"
#include "theory/engine/theory_engine.h"
#include "theory/engine/theory_engine_module.h"
#include "theory/engine/theory_engine_proof_generator.h"

namespace tovra::internal {

using namespace theory;

bool TheoryEngine::propagate(TNode literal, TheoryId theory)
{
  TNode atom = literal.getKind() == kind::NOT ? literal[0] : literal;
  if (logicInfo().isSharingEnabled() && atom.getKind() == kind::EQUAL)
  {
    if (d_propEngine->isSatLiteral(literal))
    {
      assertToTheory(literal, literal, THEORY_SAT_SOLVER, theory);
    }
    if (theory != THEORY_BUILTIN)
    {
      // The shared solver passes the equality on to the other theories.
      assertToTheory(literal, literal, THEORY_BUILTIN, theory);
    }
  }
  else
  {
    assertToTheory(literal, literal, THEORY_SAT_SOLVER, theory);
  }
  return !d_inConflict;
}

bool TheoryEngine::markPropagation(TNode assertion,
                                   TNode originalAssertion,
                                   TheoryId toTheory,
                                   TheoryId fromTheory)
{
  uint64_t timestamp = d_propagationMapTimestamp;
  NodeTheoryPair key(assertion, toTheory, timestamp);
  if (d_propagationMap.find(key) != d_propagationMap.end())
  {
    return false;
  }
  d_propagationMap.insert(
      key, NodeTheoryPair(originalAssertion, fromTheory, timestamp));
  d_propagationMapTimestamp = timestamp + 1;
  return true;
}

TrustNode TheoryEngine::getExplanation(TNode literal)
{
  TrustNode texplanation;
  if (logicInfo().isSharingEnabled())
  {
    auto it =
        d_propagationMap.find(NodeTheoryPair(literal, THEORY_SAT_SOLVER));
    AlwaysAssert(it != d_propagationMap.end())
        << "explanation of " << literal << ", never propagated";
    std::vector<NodeTheoryPair> vec{it->second};
    texplanation = getExplanation(vec);
  }
  else
  {
    TNode atom = literal.getKind() == kind::NOT ? literal[0] : literal;
    TheoryId tid = d_env.theoryOf(atom);
    texplanation = d_theoryTable[tid]->explain(literal);
    if (d_lazyProof != nullptr)
    {
      texplanation.debugCheckClosed(
          options(), "te-proof-exp", "texplanation no share", false);
      if (texplanation.getGenerator() == nullptr)
      {
        Node proven = texplanation.getProven();
        d_lazyProof->addTrustedStep(
            proven,
            TrustId::THEORY_LEMMA,
            {},
            {builtin::BuiltinProofRuleChecker::mkTheoryIdNode(nodeManager(),
                                                              tid)});
        texplanation = TrustNode::mkTrustPropExp(
            literal, texplanation.getNode(), d_lazyProof.get());
      }
    }
  }
  Node proven = texplanation.getProven();
  for (TheoryEngineModule* m : d_modules)
  {
    m->notifyLemma(proven, InferenceId::EXPLAINED_PROPAGATION,
                   LemmaProperty::NONE, {}, {});
  }
  return texplanation;
}

TrustNode TheoryEngine::getExplanation(
    std::vector<NodeTheoryPair>& explanationVector)
{
  Node conclusion = explanationVector[0].d_node;
  if (options().theory.eeMode == options::EqEngineMode::Central)
  {
    TheoryId ttid = explanationVector[0].d_theory;
    if (EqEngineManagerCentral::usesCentralEqualityEngine(options(), ttid)
        && Theory::expUsingCentralEqualityEngine(ttid))
    {
      explanationVector[0].d_theory = THEORY_BUILTIN;
    }
  }
  // Without a context the proof store has a private one that never pops.
  std::shared_ptr<LazyCDProof> lcp;
  if (d_lazyProof != nullptr)
  {
    lcp = std::make_shared<LazyCDProof>(
        d_env,
        nullptr,
        nullptr,
        "TheoryEngine::LazyCDProof::getExplanation",
        false);
  }
  std::set<Node> exp;
  std::vector<std::pair<TheoryId, TrustNode>> texplains;
  std::unordered_map<Node, uint64_t> cache;
  for (size_t i = 0; i < explanationVector.size(); ++i)
  {
    // A copy: the vector grows below.
    NodeTheoryPair toExplain = explanationVector[i];
    auto cached = cache.find(toExplain.d_node);
    if (cached != cache.end() && cached->second < toExplain.d_timestamp)
    {
      continue;
    }
    cache[toExplain.d_node] = toExplain.d_timestamp;
    Node node = toExplain.d_node;
    if (node == d_true
        || (node.getKind() == kind::NOT && node[0] == d_false))
    {
      if (lcp != nullptr)
      {
        lcp->addStep(node, ProofRule::MACRO_SR_PRED_INTRO, {}, {node});
      }
      continue;
    }
    if (toExplain.d_theory == THEORY_SAT_SOLVER)
    {
      exp.insert(node);
      continue;
    }
    if (node.getKind() == kind::AND)
    {
      for (const Node& child : node)
      {
        explanationVector.emplace_back(
            child, toExplain.d_theory, toExplain.d_timestamp);
      }
      if (lcp != nullptr)
      {
        texplains.emplace_back(THEORY_SAT_SOLVER,
                               TrustNode::mkTrustPropExp(node, node));
      }
      continue;
    }
    auto find =
        d_propagationMap.find(NodeTheoryPair(node, toExplain.d_theory));
    if (find != d_propagationMap.end()
        && find->second.d_timestamp < toExplain.d_timestamp)
    {
      // A copy: the map entry may change while the vector is walked.
      NodeTheoryPair source = find->second;
      explanationVector.push_back(source);
      if (lcp != nullptr && source.d_node != node)
      {
        texplains.emplace_back(
            THEORY_SAT_SOLVER,
            TrustNode::mkTrustPropExp(node, source.d_node));
      }
      continue;
    }
    TrustNode texp = d_sharedSolver->explain(node, toExplain.d_theory);
    if (lcp != nullptr)
    {
      texp.debugCheckClosed(options(), "te-proof-exp", "texplanation", false);
      texplains.emplace_back(toExplain.d_theory, texp);
    }
    explanationVector.emplace_back(
        texp.getNode(), toExplain.d_theory, toExplain.d_timestamp);
  }
  // A set ordered by node id: the conjunction does not depend on the order
  // in which its literals were found.
  Node expNode = exp.empty()       ? d_true
                 : exp.size() == 1 ? *exp.begin()
                                   : nodeManager()->mkNode(
                                       kind::AND,
                                       std::vector<Node>(exp.begin(),
                                                         exp.end()));
  if (lcp == nullptr)
  {
    return TrustNode::mkTrustPropExp(conclusion, expNode);
  }
  for (auto it = texplains.rbegin(); it != texplains.rend(); ++it)
  {
    TheoryId ttid = it->first;
    const TrustNode& trn = it->second;
    Node proven = trn.getProven();
    Node tExp = proven[0];
    Node tConc = proven[1];
    if (exp.find(tConc) != exp.end())
    {
      continue;
    }
    exp.insert(tConc);
    if (ttid == THEORY_SAT_SOLVER)
    {
      if (tExp == tConc)
      {
        lcp->addStep(tConc,
                     ProofRule::AND_INTRO,
                     std::vector<Node>(tConc.begin(), tConc.end()),
                     {});
      }
      else
      {
        lcp->addStep(
            tConc, ProofRule::MACRO_SR_PRED_TRANSFORM, {tExp}, {tConc});
      }
      continue;
    }
    if (tExp == tConc)
    {
      continue;
    }
    if (trn.getGenerator() != nullptr)
    {
      lcp->addLazyStep(proven, trn.getGenerator());
    }
    else
    {
      lcp->addTrustedStep(
          proven,
          TrustId::THEORY_LEMMA,
          {},
          {builtin::BuiltinProofRuleChecker::mkTheoryIdNode(nodeManager(),
                                                            ttid)});
    }
    lcp->addStep(tConc, ProofRule::MODUS_PONENS, {trn.getNode(), proven}, {});
  }
  if (!lcp->hasStep(conclusion) && exp.find(conclusion) == exp.end())
  {
    Node sconc = CDProof::getSymmFact(conclusion);
    if (!sconc.isNull())
    {
      lcp->addStep(conclusion, ProofRule::SYMM, {sconc}, {});
    }
  }
  return d_tepg->mkTrustExplain(conclusion, expNode, lcp);
}

}  // namespace tovra::internal
