#include "theory/theory_inference.h"

namespace tovra::internal::theory {

TrustNode TheoryInference::processLemma(LemmaProperty&)
{
  return TrustNode::null();
}

Node TheoryInference::processFact(std::vector<Node>&, ProofGenerator*&)
{
  return Node::null();
}

SimpleTheoryLemma::SimpleTheoryLemma(InferenceId id,
                                     Node lemma,
                                     LemmaProperty p,
                                     ProofGenerator* pg)
    : TheoryInference(id), d_lemma(lemma), d_property(p), d_generator(pg)
{
}

TrustNode SimpleTheoryLemma::processLemma(LemmaProperty& p)
{
  p = d_property;
  return TrustNode::mkTrustLemma(d_lemma, d_generator);
}

SimpleTheoryInternalFact::SimpleTheoryInternalFact(InferenceId id,
                                                   Node fact,
                                                   Node exp,
                                                   ProofGenerator* pg)
    : TheoryInference(id), d_fact(fact), d_explanation(exp), d_generator(pg)
{
}

Node SimpleTheoryInternalFact::processFact(std::vector<Node>& exp,
                                           ProofGenerator*& pg)
{
  exp.push_back(d_explanation);
  pg = d_generator;
  return d_fact;
}

}  // namespace tovra::internal::theory
