// The inference manager of the arrays theory: facts go to the theory's
// equality engine and lemmas to the output channel, each labelled with an
// inference identifier; with proofs, each is justified by one step of the
// rule the caller names. Explanations are given in literals the search
// asserted: the disequalities the theory derived as reasons of its own facts
// are explained in turn.
#ifndef TOVRA__THEORY__ARRAYS__INFERENCE_MANAGER_H
#define TOVRA__THEORY__ARRAYS__INFERENCE_MANAGER_H

#include <memory>
#include <vector>

#include "context/cdhashset.h"
#include "expr/node.h"
#include "proof/eager_proof_generator.h"
#include "proof/proof_rule.h"
#include "theory/theory_inference_manager.h"

namespace tovra::internal::theory::arrays {

class InferenceManager : public TheoryInferenceManager
{
 public:
  InferenceManager(Env& env, Theory& t, TheoryState& state);
  ~InferenceManager() override;

  /** Asserts atom, or its negation, as an internal fact with reason. */
  bool assertInference(TNode atom,
                       bool polarity,
                       InferenceId id,
                       TNode reason,
                       ProofRule pfr);
  /**
   * Sends (=> exp conc); with proofs, conc alone when the step needs no
   * premise.
   */
  bool arrayLemma(Node conc,
                  InferenceId id,
                  Node exp,
                  ProofRule pfr,
                  LemmaProperty p = LemmaProperty::NONE);
  /**
   * The premises and arguments of the one step proving conc from exp by
   * pfr, which becomes MACRO_SR_PRED_INTRO or TRUST where the rule itself
   * does not apply.
   */
  void convert(ProofRule& pfr,
               Node conc,
               Node exp,
               std::vector<Node>& children,
               std::vector<Node>& args);

  TrustNode explainLit(TNode lit) override;

 protected:
  TrustNode explainConflictEqConstantMerge(TNode a, TNode b) override;

 private:
  /**
   * The conjunction of lits with each derived reason replaced by the
   * literals it was derived from; true is left out.
   */
  Node explainAsserted(const std::vector<TNode>& lits) const;

  /** Made when proofs are on; its proofs follow the user context. */
  std::unique_ptr<EagerProofGenerator> d_lemmaProofGenerator;
  /**
   * The disequalities, derived in the equality engine, that are reasons
   * of read-over-write facts: no literal of the search.
   */
  context::CDHashSet<Node> d_derivedReasons;
};

}  // namespace tovra::internal::theory::arrays

#endif
