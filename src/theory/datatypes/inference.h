// One inference of the datatypes solver, queued until it is sent: a
// conclusion with a single explanation (possibly a conjunction), sent as
// an internal fact or as a lemma by the datatypes inference manager.
#ifndef TOVRA__THEORY__DATATYPES__INFERENCE_H
#define TOVRA__THEORY__DATATYPES__INFERENCE_H

#include <vector>

#include "expr/node.h"
#include "theory/theory_inference.h"

namespace tovra::internal::theory::datatypes {

class InferenceManager;

class DatatypesInference : public TheoryInference
{
 public:
  /** im is not owned; it turns the inference into a fact or lemma. */
  DatatypesInference(InferenceManager* im,
                     Node conc,
                     Node exp,
                     InferenceId id);

  /**
   * Whether an inference must leave as a lemma: a disjunction or an
   * arithmetic bound is no fact for the equality engine.
   */
  static bool mustCommunicateFact(Node conc, Node exp);

  TrustNode processLemma(LemmaProperty& p) override;
  Node processFact(std::vector<Node>& exp, ProofGenerator*& pg) override;

  Node getConclusion() const { return d_conc; }
  /** Null or true when the conclusion holds outright. */
  Node getExplanation() const { return d_exp; }

 private:
  InferenceManager* d_im;
  Node d_conc;
  Node d_exp;
};

}  // namespace tovra::internal::theory::datatypes

#endif
