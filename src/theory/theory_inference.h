// An inference a theory queues instead of sending at once: it knows its
// identifier and turns itself into a lemma or an internal fact when it is
// sent, so that richer inferences build their formulas only then.
#ifndef TOVRA__THEORY__THEORY_INFERENCE_H
#define TOVRA__THEORY__THEORY_INFERENCE_H

#include <vector>

#include "expr/node.h"
#include "proof/trust_node.h"
#include "theory/inference_id.h"
#include "theory/lemma_property.h"

namespace tovra::internal {

class ProofGenerator;

namespace theory {

class TheoryInference
{
 public:
  explicit TheoryInference(InferenceId id) : d_inferenceId(id) {}
  virtual ~TheoryInference() {}

  /**
   * The inference as a lemma; may set p. The base has none: it gives the
   * null trust node.
   */
  virtual TrustNode processLemma(LemmaProperty& p);
  /**
   * The inference as a fact literal, appending its premises to exp and
   * possibly setting pg. The base has none: it gives the null node.
   */
  virtual Node processFact(std::vector<Node>& exp, ProofGenerator*& pg);

  InferenceId getId() const { return d_inferenceId; }

 protected:
  const InferenceId d_inferenceId;
};

/** A lemma formula, sent as it is with its properties. */
class SimpleTheoryLemma : public TheoryInference
{
 public:
  SimpleTheoryLemma(InferenceId id,
                    Node lemma,
                    LemmaProperty p,
                    ProofGenerator* pg);

  TrustNode processLemma(LemmaProperty& p) override;

 private:
  Node d_lemma;
  LemmaProperty d_property;
  /** Not owned; may be null. */
  ProofGenerator* d_generator;
};

/** A fact literal with one explanation. */
class SimpleTheoryInternalFact : public TheoryInference
{
 public:
  SimpleTheoryInternalFact(InferenceId id,
                           Node fact,
                           Node exp,
                           ProofGenerator* pg);

  Node processFact(std::vector<Node>& exp, ProofGenerator*& pg) override;

 private:
  /** An atom or the negation of one. */
  Node d_fact;
  /** One premise, possibly a conjunction. */
  Node d_explanation;
  /** Not owned; may be null. */
  ProofGenerator* d_generator;
};

}  // namespace theory
}  // namespace tovra::internal

#endif
