// The proof-producing wrapper of an equality engine: it asserts facts while
// recording their justifications and returns conflicts, lemmas and
// explained propagations as trusted nodes that it proves.
//
// Only the interface exists so far: constructing one throws
// LogicException "... is not yet supported".
#ifndef TOVRA__THEORY__EE__PROOF_EQ_ENGINE_H
#define TOVRA__THEORY__EE__PROOF_EQ_ENGINE_H

#include <vector>

#include "expr/node.h"
#include "proof/eager_proof_generator.h"
#include "proof/proof_rule.h"
#include "proof/trust_node.h"

namespace tovra::internal {

class ProofStepBuffer;

namespace theory::eq {

class EqualityEngine;

class ProofEqEngine : public EagerProofGenerator
{
 public:
  ProofEqEngine(Env& env, EqualityEngine& ee);
  ~ProofEqEngine() override;

  /** False when lit already holds; else asserts it, justified by id. */
  bool assertFact(Node lit,
                  ProofRule id,
                  const std::vector<Node>& exp,
                  const std::vector<Node>& args);
  bool assertFact(Node lit,
                  ProofRule id,
                  Node exp,
                  const std::vector<Node>& args);
  bool assertFact(Node lit, Node exp, ProofStepBuffer& psb);
  bool assertFact(Node lit, Node exp, ProofGenerator* pg);
  /** The conflict of a literal that holds and is false by rewriting. */
  TrustNode assertConflict(Node lit);
  TrustNode assertConflict(ProofRule id,
                           const std::vector<Node>& exp,
                           const std::vector<Node>& args);
  TrustNode assertConflict(const std::vector<Node>& exp, ProofGenerator* pg);
  /** The lemma that the partly explained premises imply conc. */
  TrustNode assertLemma(Node conc,
                        ProofRule id,
                        const std::vector<Node>& exp,
                        const std::vector<Node>& noExplain,
                        const std::vector<Node>& args);
  TrustNode assertLemma(Node conc,
                        const std::vector<Node>& exp,
                        const std::vector<Node>& noExplain,
                        ProofGenerator* pg);
  /** The propagation of lit with its explanation. */
  TrustNode explain(Node lit);

 private:
  EqualityEngine& d_ee;
};

}  // namespace theory::eq
}  // namespace tovra::internal

#endif
