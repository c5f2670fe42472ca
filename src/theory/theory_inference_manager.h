// The one door through which a theory hands its reasoning to the engine:
// conflicts, lemmas and propagations leave through the theory's output
// channel, internal facts go to its equality engine, and explanations are
// built from that engine. Everything sent is counted by inference
// identifier and charged to the resource budget; duplicate lemmas can be
// refused. With theory proofs, everything passes a proof-producing
// equality engine, so that each outgoing formula carries its proof.
#ifndef TOVRA__THEORY__THEORY_INFERENCE_MANAGER_H
#define TOVRA__THEORY__THEORY_INFERENCE_MANAGER_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "context/cdhashset.h"
#include "expr/node.h"
#include "proof/proof_rule.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/incomplete_id.h"
#include "theory/inference_id.h"
#include "theory/lemma_property.h"
#include "util/resource_manager.h"
#include "util/statistics_stats.h"

namespace tovra::internal {

class EagerProofGenerator;
class ProofGenerator;

namespace theory {

class DecisionManager;
class OutputChannel;
class Theory;
class TheoryState;

namespace eq {
class EqualityEngine;
class ProofEqEngine;
}  // namespace eq

class TheoryInferenceManager : protected EnvObj
{
 public:
  /**
   * statsName prefixes the names of the inference histograms; managers
   * with one prefix share them. With cacheLemmas, a lemma whose rewritten
   * form was already sent in this user context is refused.
   */
  TheoryInferenceManager(Env& env,
                         Theory& t,
                         TheoryState& state,
                         const std::string& statsName,
                         bool cacheLemmas);
  ~TheoryInferenceManager() override;
  TheoryInferenceManager(const TheoryInferenceManager&) = delete;
  TheoryInferenceManager& operator=(const TheoryInferenceManager&) = delete;

  /**
   * Not owned; null allowed. With theory proofs, attaches the engine's
   * proof-producing wrapper, made here when it has none.
   */
  void setEqualityEngine(eq::EqualityEngine* ee);
  void setDecisionManager(DecisionManager* dm) { d_decisionManager = dm; }
  DecisionManager* getDecisionManager() const { return d_decisionManager; }
  /** Null without theory proofs. */
  eq::ProofEqEngine* getProofEqEngine() const { return d_proofEqEngine; }
  bool isProofEnabled() const;
  /** Forgets what was sent: the counters of one pass of checks. */
  void reset();
  /** In conflict, or a lemma or fact was sent since the last reset. */
  bool hasSent() const;

  /* Propagations and explanations. */

  /**
   * Sends lit to the engine; false when the theory is or gets in conflict,
   * which the theory state then knows.
   */
  virtual bool propagateLit(TNode lit);
  /** The explanation of a literal this theory propagated. */
  virtual TrustNode explainLit(TNode lit);
  /** Appends the asserted literals implying lit (each conjunct of an AND). */
  void explain(TNode lit, std::vector<TNode>& assumptions);
  /** The conjunction of those literals. */
  Node mkExplain(TNode lit);
  /**
   * The conjunction of the explanations of exp, keeping the members of
   * noExplain as they are.
   */
  Node mkExplainPartial(const std::vector<Node>& exp,
                        const std::vector<Node>& noExplain);

  /* Conflicts. */

  /** Sends even when the theory is already in conflict. */
  void trustedConflict(TrustNode tconf, InferenceId id);
  void conflict(TNode conf, InferenceId id);
  /** Two distinct constants were merged; nothing when in conflict. */
  void conflictEqConstantMerge(TNode a, TNode b);
  /** The premises are contradictory; nothing when in conflict. */
  void conflictExp(InferenceId id,
                   ProofRule pfr,
                   const std::vector<Node>& exp,
                   const std::vector<Node>& args);
  void conflictExp(InferenceId id,
                   const std::vector<Node>& exp,
                   ProofGenerator* pg);
  /** The conflict conflictExp sends, without sending it. */
  TrustNode mkConflictExp(ProofRule pfr,
                          const std::vector<Node>& exp,
                          const std::vector<Node>& args);
  TrustNode mkConflictExp(const std::vector<Node>& exp, ProofGenerator* pg);
  virtual void notifyInConflict();

  /* Lemmas: the sending forms answer false for a refused duplicate. */

  bool trustedLemma(const TrustNode& tlem,
                    InferenceId id,
                    LemmaProperty p = LemmaProperty::NONE);
  bool lemma(TNode lem, InferenceId id, LemmaProperty p = LemmaProperty::NONE);
  /** The lemma that the premises exp imply conc. */
  bool lemmaExp(Node conc,
                InferenceId id,
                ProofRule pfr,
                const std::vector<Node>& exp,
                const std::vector<Node>& noExplain,
                const std::vector<Node>& args,
                LemmaProperty p = LemmaProperty::NONE);
  bool lemmaExp(Node conc,
                InferenceId id,
                const std::vector<Node>& exp,
                const std::vector<Node>& noExplain,
                ProofGenerator* pg,
                LemmaProperty p = LemmaProperty::NONE);
  /** The lemma lemmaExp sends, without sending it. */
  TrustNode mkLemmaExp(Node conc,
                       ProofRule pfr,
                       const std::vector<Node>& exp,
                       const std::vector<Node>& noExplain,
                       const std::vector<Node>& args);
  TrustNode mkLemmaExp(Node conc,
                       const std::vector<Node>& exp,
                       const std::vector<Node>& noExplain,
                       ProofGenerator* pg);
  /** Whether the rewritten lem is in the lemma cache. */
  virtual bool hasCachedLemma(TNode lem, LemmaProperty p);
  uint32_t numSentLemmas() const { return d_lemmaCount; }
  bool hasSentLemma() const { return d_lemmaCount != 0; }

  /* Internal facts: asserted to the equality engine, then notifyFact. */

  /**
   * The answer of the equality engine (false for a fact it had), or true
   * when the theory took the fact in preNotifyFact.
   */
  bool assertInternalFact(TNode atom, bool pol, InferenceId id, TNode exp);
  bool assertInternalFact(TNode atom,
                          bool pol,
                          InferenceId id,
                          ProofRule pfr,
                          const std::vector<Node>& exp,
                          const std::vector<Node>& args);
  bool assertInternalFact(TNode atom,
                          bool pol,
                          InferenceId id,
                          const std::vector<Node>& exp,
                          ProofGenerator* pg);
  uint32_t numSentFacts() const { return d_factCount; }
  bool hasSentFact() const { return d_factCount != 0; }

  /* Forwarded to the output channel. */

  /** Gives lit a SAT literal first; the preference is for that literal. */
  void preferPhase(TNode lit, bool phase);
  void spendResource(Resource r);
  /** May throw Interrupted. */
  void safePoint(Resource r);
  void setModelUnsound(IncompleteId id);
  void setRefutationUnsound(IncompleteId id);

 protected:
  /** The conflict for the merge of two distinct constants a and b. */
  virtual TrustNode explainConflictEqConstantMerge(TNode a, TNode b);
  /** Adds the rewritten lem to the cache; false when it was there. */
  virtual bool cacheLemma(TNode lem, LemmaProperty p);

  Theory& d_ownerTheory;
  TheoryState& d_state;
  OutputChannel& d_outChannel;
  /** Not owned; null until set. */
  eq::EqualityEngine* d_eqEngine;
  DecisionManager* d_decisionManager;
  /** Null unless theory proofs are on and an engine was set. */
  eq::ProofEqEngine* d_proofEqEngine;
  /** The wrapper made here when the engine had none. */
  std::unique_ptr<eq::ProofEqEngine> d_ownedProofEqEngine;
  /** Made when theory proofs are on. */
  std::unique_ptr<EagerProofGenerator> d_eagerGenerator;
  bool d_useLemmaCache;
  /**
   * The atoms and explanations of internal facts: the equality engine
   * refers to them without keeping them alive.
   */
  context::CDHashSet<Node> d_keptNodes;
  /** Rewritten lemmas sent, and true. */
  context::CDHashSet<Node> d_lemmaCache;
  uint32_t d_conflictCount;
  uint32_t d_lemmaCount;
  uint32_t d_factCount;
  HistogramStat<InferenceId> d_conflictStats;
  HistogramStat<InferenceId> d_factStats;
  HistogramStat<InferenceId> d_lemmaStats;

 private:
  /** The path of every internal fact. */
  bool processInternalFact(TNode atom,
                           bool pol,
                           InferenceId id,
                           ProofRule pfr,
                           const std::vector<Node>& exp,
                           const std::vector<Node>& args,
                           ProofGenerator* pg);
};

}  // namespace theory
}  // namespace tovra::internal

#endif
