// The single door through which arithmetic sends lemmas, conflicts and
// propagated literals. Besides the buffered queues it keeps waiting lemmas
// that the nonlinear extension flushes at points of its strategy, gives a
// lemma whose negation is entailed priority over its queue, compares
// lemmas in rewritten form, and records the literals it propagates when
// the equality solver works without the congruence manager.
#ifndef TOVRA__THEORY__ARITH__INFERENCE_MANAGER_H
#define TOVRA__THEORY__ARITH__INFERENCE_MANAGER_H

#include <cstddef>
#include <memory>
#include <vector>

#include "context/cdhashset.h"
#include "expr/node.h"
#include "theory/inference_id.h"
#include "theory/inference_manager_buffered.h"
#include "theory/theory_inference.h"

namespace tovra::internal::theory {

class Theory;
class TheoryState;

namespace arith {

class InferenceManager : public InferenceManagerBuffered
{
 public:
  InferenceManager(Env& env, Theory& ta, TheoryState& s);

  /**
   * Queues lem, as a waiting lemma when isWaiting; a lemma already sent (in
   * rewritten form) is dropped. A lemma whose negation is entailed empties
   * the queue it joins first, and for the pending queue marks the state in
   * conflict.
   */
  void addPendingLemma(std::unique_ptr<SimpleTheoryLemma> lem,
                       bool isWaiting = false);
  void addPendingLemma(const SimpleTheoryLemma& lem, bool isWaiting = false);
  void addPendingLemma(const Node& lemma,
                       InferenceId inftype,
                       ProofGenerator* pg = nullptr,
                       bool isWaiting = false,
                       LemmaProperty p = LemmaProperty::NONE);
  /** Moves the waiting lemmas, in order, behind the pending ones. */
  void flushWaitingLemmas();
  void clearWaitingLemmas();
  /** Something was sent in this check, or something is pending. */
  bool hasUsed();
  bool hasWaitingLemma() const;
  size_t numWaitingLemmas() const;
  /** On the rewritten lemma. */
  bool hasCachedLemma(TNode lem, LemmaProperty p) override;
  /** Records lit when propagations are tracked, then propagates it. */
  bool propagateLit(TNode lit) override;
  /** Whether lit was propagated through this manager. */
  bool hasPropagated(TNode lit) const;

 protected:
  /** On the rewritten lemma. */
  bool cacheLemma(TNode lem, LemmaProperty p) override;

 private:
  /** Whether the negation of lem is entailed (only with nl-ext-ent-conf). */
  bool isEntailedFalse(SimpleTheoryLemma& lem);

  std::vector<std::unique_ptr<SimpleTheoryLemma>> d_waitingLemmas;
  /** The value of arith-eq-solver. */
  bool d_trackPropagations;
  context::CDHashSet<Node> d_propagatedLits;
};

}  // namespace arith
}  // namespace tovra::internal::theory

#endif
