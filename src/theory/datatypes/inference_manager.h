// The one door of the datatypes solver's inferences: they are queued as
// internal facts for the equality engine unless they must be lemmas, and
// sent together by process; conflicts and split lemmas leave at once.
// Explanations are given in literals the SAT solver asserted: the reasons
// of the solver's own facts are explained in turn.
#ifndef TOVRA__THEORY__DATATYPES__INFERENCE_MANAGER_H
#define TOVRA__THEORY__DATATYPES__INFERENCE_MANAGER_H

#include <memory>
#include <vector>

#include "context/cdhashset.h"
#include "expr/node.h"
#include "theory/inference_manager_buffered.h"

namespace tovra::internal {

class EagerProofGenerator;

namespace theory::datatypes {

class InferProofCons;

class InferenceManager : public InferenceManagerBuffered
{
 public:
  InferenceManager(Env& env, Theory& t, TheoryState& state);
  ~InferenceManager() override;

  /**
   * Queues conc explained by exp (null or true: no explanation); a lemma
   * when forced, when "dt-infer-as-lemmas" is on or when conc is no fact.
   */
  void addPendingInference(Node conc,
                           InferenceId id,
                           Node exp = Node::null(),
                           bool forceLemma = false);
  /** Sends the pending lemmas, then the facts; in conflict, drops them. */
  void process();
  /** Sends lem now; false when the lemma cache already had it. */
  bool sendDtLemma(Node lem,
                   InferenceId id,
                   LemmaProperty p = LemmaProperty::NONE);
  /** Sends the conflict that the literals conf cannot hold together. */
  void sendDtConflict(const std::vector<Node>& conf, InferenceId id);

  /** The lemma exp => conc, with a proof when proofs are on. */
  TrustNode processDtLemma(Node conc, Node exp, InferenceId id);
  /** The fact conc; pg is set to the proof generator of facts. */
  Node processDtFact(Node conc, Node exp, InferenceId id, ProofGenerator*& pg);

  /** The explanation of lit in asserted literals. */
  TrustNode explainLit(TNode lit) override;

 protected:
  TrustNode explainConflictEqConstantMerge(TNode a, TNode b) override;

 private:
  /** Hands the inference to pc (when proofs are on); returns conc. */
  Node prepareDtInference(Node conc,
                          Node exp,
                          InferenceId id,
                          InferProofCons* pc);
  /**
   * The asserted literals behind lits: the reasons of internal facts are
   * replaced by the explanations of their literals, recursively.
   */
  Node explainAsserted(const std::vector<Node>& lits);

  Node d_false;
  /** The reasons of the internal facts asserted so far. */
  context::CDHashSet<Node> d_internalReasons;
  /** Null without proofs. */
  std::unique_ptr<InferProofCons> d_proofCons;
  std::unique_ptr<EagerProofGenerator> d_lemmaProofGen;
};

}  // namespace theory::datatypes
}  // namespace tovra::internal

#endif
