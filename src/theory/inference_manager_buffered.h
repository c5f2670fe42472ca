// An inference manager that lets its theory collect lemmas, internal facts
// and phase preferences during a check and send them at points of its own
// choosing. Everything still leaves through the base manager.
#ifndef TOVRA__THEORY__INFERENCE_MANAGER_BUFFERED_H
#define TOVRA__THEORY__INFERENCE_MANAGER_BUFFERED_H

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "expr/node.h"
#include "theory/theory_inference.h"
#include "theory/theory_inference_manager.h"

namespace tovra::internal::theory {

class InferenceManagerBuffered : public TheoryInferenceManager
{
 public:
  InferenceManagerBuffered(Env& env,
                           Theory& t,
                           TheoryState& state,
                           const std::string& statsName,
                           bool cacheLemmas = true);
  ~InferenceManagerBuffered() override;

  /**
   * Queues a lemma; with checkCache, a lemma already sent (by rewritten
   * form) is not queued and false is answered. Queued lemmas are not
   * compared with each other.
   */
  bool addPendingLemma(Node lem,
                       InferenceId id,
                       LemmaProperty p = LemmaProperty::NONE,
                       ProofGenerator* pg = nullptr,
                       bool checkCache = true);
  void addPendingLemma(std::unique_ptr<TheoryInference> lemma);
  /** Queues the fact literal conc explained by exp. */
  void addPendingFact(Node conc,
                      InferenceId id,
                      Node exp,
                      ProofGenerator* pg = nullptr);
  void addPendingFact(std::unique_ptr<TheoryInference> fact);
  /** The last phase queued for a literal wins. */
  void addPendingPhaseRequirement(Node lit, bool pol);

  /**
   * Asserts the pending facts, also those queued meanwhile, until the
   * theory is in conflict; then drops them all.
   */
  void doPendingFacts();
  /**
   * Sends the pending lemmas, also those queued meanwhile; then drops them.
   * A call made while another runs does nothing.
   */
  void doPendingLemmas();
  /** Sends the phase preferences in node order; then drops them. */
  void doPendingPhaseRequirements();

  /** Asserts one inference as an internal fact; fact is not taken over. */
  void assertInternalFactTheoryInference(TheoryInference* fact);
  /**
   * Sends one inference as a lemma; lem is not taken over. False when the
   * lemma cache refused it.
   */
  bool lemmaTheoryInference(TheoryInference* lem);

  void clearPending();
  void clearPendingFacts();
  void clearPendingLemmas();
  void clearPendingPhaseRequirements();

  /** A fact or a lemma is pending (phase preferences do not count). */
  bool hasPending() const { return hasPendingFact() || hasPendingLemma(); }
  bool hasPendingFact() const { return !d_pendingFacts.empty(); }
  bool hasPendingLemma() const { return !d_pendingLemmas.empty(); }
  uint64_t numPendingLemmas() const { return d_pendingLemmas.size(); }
  uint64_t numPendingFacts() const { return d_pendingFacts.size(); }

  /**
   * What was found before a conflict is stale once the search backtracks:
   * drops everything pending.
   */
  void notifyInConflict() override;

 private:
  std::vector<std::unique_ptr<TheoryInference>> d_pendingLemmas;
  std::vector<std::unique_ptr<TheoryInference>> d_pendingFacts;
  std::map<Node, bool> d_pendingPhases;
  /** Set while doPendingLemmas runs. */
  bool d_sendingLemmas;
};

}  // namespace tovra::internal::theory

#endif
