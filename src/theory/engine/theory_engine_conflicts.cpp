// Conflicts and lemmas: every one that reaches the propositional engine
// from the theories passes through here.
#include "expr/node_manager.h"
#include "options/options.h"
#include "proof/lazy_proof.h"
#include "proof/proof_ensure_closed.h"
#include "proof/trust_id.h"
#include "prop/prop_engine.h"
#include "smt/env.h"
#include "theory/builtin/proof_checker.h"
#include "theory/logic_info.h"
#include "theory/engine/conflict_processor.h"
#include "theory/engine/theory_engine.h"
#include "theory/engine/theory_engine_module.h"
#include "util/fatal_stream.h"

namespace tovra::internal {

using namespace theory;

void TheoryEngine::markInConflict()
{
  for (TheoryId id = THEORY_BUILTIN; id < THEORY_SAT_SOLVER; ++id)
  {
    if (d_theoryTable[id] != nullptr)
    {
      d_theoryTable[id]->notifyInConflict();
    }
  }
  d_inConflict = true;
}

void TheoryEngine::conflict(TrustNode tconflict, InferenceId id, TheoryId from)
{
  const Options& opts = options();
  Node conflictNode = tconflict.getNode();
  tconflict.debugCheckClosed(
      opts, "te-proof-debug", "TheoryEngine::conflict_initial", false);
  markInConflict();
  if (!logicInfo().isSharingEnabled())
  {
    lemma(tconflict, id, LemmaProperty::NONE, from);
    return;
  }
  // A module has no propagations to explain: its conflict is taken to be
  // made of literals of the SAT solver.
  TheoryId explainer = from < THEORY_SAT_SOLVER ? from : THEORY_SAT_SOLVER;
  std::vector<NodeTheoryPair> vec{
      NodeTheoryPair(conflictNode, explainer, d_propagationMapTimestamp)};
  TrustNode tncExp = getExplanation(vec);
  Node fullConflict = tncExp.getNode();
  if (d_lazyProof != nullptr)
  {
    tncExp.debugCheckClosed(
        opts, "te-proof-debug", "TheoryEngine::conflict_explained_sharing");
    Node proven = tconflict.getProven();
    if (tconflict.getGenerator() != nullptr)
    {
      d_lazyProof->addLazyStep(proven, tconflict.getGenerator());
    }
    else
    {
      d_lazyProof->addTrustedStep(
          proven,
          TrustId::THEORY_LEMMA,
          {},
          {builtin::BuiltinProofRuleChecker::mkTheoryIdNode(nodeManager(),
                                                            from)});
    }
    Node expProven = tncExp.getProven();
    d_lazyProof->addLazyStep(expProven, tncExp.getGenerator());
    pfgEnsureClosed(opts,
                    expProven,
                    d_lazyProof.get(),
                    "te-proof-debug",
                    "TheoryEngine::conflict_during");
    Node fullConflictNeg = fullConflict.notNode();
    if (conflictNode == d_false)
    {
      AlwaysAssert(expProven == fullConflictNeg) << "proven == fullConflictNeg";
    }
    else if (!CDProof::isSame(fullConflict, conflictNode))
    {
      // expProven is (=> fullConflict conflictNode).
      Node clause = nodeManager()->mkNode(
          kind::OR, expProven[0].notNode(), expProven[1]);
      d_lazyProof->addStep(clause, ProofRule::IMPLIES_ELIM, {expProven}, {});
      d_lazyProof->addStep(fullConflictNeg,
                           ProofRule::RESOLUTION,
                           {clause, conflictNode.notNode()},
                           {d_true, conflictNode});
    }
  }
  TrustNode tconf = TrustNode::mkTrustConflict(
      fullConflict, d_lazyProof == nullptr ? nullptr : d_lazyProof.get());
  if (d_lazyProof != nullptr)
  {
    tconf.debugCheckClosed(
        opts, "te-proof-debug", "TheoryEngine::conflict:sharing");
  }
  lemma(tconf, id, LemmaProperty::NONE, from);
}

void TheoryEngine::lemma(TrustNode tlemma,
                         InferenceId id,
                         LemmaProperty p,
                         TheoryId from)
{
  if (d_cp != nullptr)
  {
    TrustNode generalised = d_cp->processLemma(tlemma);
    if (!generalised.isNull())
    {
      tlemma = generalised;
    }
  }
  if (d_lazyProof != nullptr)
  {
    if (tlemma.getGenerator() == nullptr)
    {
      Node proven = tlemma.getProven();
      d_lazyProof->addTrustedStep(
          proven,
          TrustId::THEORY_LEMMA,
          {},
          {builtin::BuiltinProofRuleChecker::mkTheoryIdNode(nodeManager(),
                                                            from)});
      tlemma = TrustNode::mkTrustLemma(proven, d_lazyProof.get());
    }
    tlemma.debugCheckClosed(
        options(), "te-proof-debug", "TheoryEngine::lemma_initial");
  }
  d_propEngine->assertLemma(id, tlemma, p);
  if (!d_modules.empty())
  {
    std::vector<Node> skAsserts;
    std::vector<Node> sks;
    Node lemmaPp =
        d_propEngine->getPreprocessedTerm(tlemma.getProven(), skAsserts, sks);
    for (TheoryEngineModule* m : d_modules)
    {
      if (m->getId() != from)
      {
        m->notifyLemma(lemmaPp, id, p, skAsserts, sks);
      }
    }
  }
  d_lemmasAdded = true;
}

bool TheoryEngine::properConflict(TNode conflict) const
{
  auto proper = [this](TNode lit) {
    bool value;
    return d_propEngine->hasValue(lit, value) && value && lit == rewrite(lit);
  };
  if (conflict.getKind() != kind::AND)
  {
    return proper(conflict);
  }
  for (TNode child : conflict)
  {
    if (!proper(child))
    {
      return false;
    }
  }
  return true;
}

}  // namespace tovra::internal
