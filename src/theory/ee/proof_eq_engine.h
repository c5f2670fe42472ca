// The proof-producing wrapper of an equality engine: it asserts facts while
// recording their justifications and returns conflicts, lemmas and
// explained propagations as trusted nodes that it proves.
#ifndef TOVRA__THEORY__EE__PROOF_EQ_ENGINE_H
#define TOVRA__THEORY__EE__PROOF_EQ_ENGINE_H

#include <memory>
#include <unordered_set>
#include <vector>

#include "context/cdhashset.h"
#include "expr/node.h"
#include "proof/assumption_proof_generator.h"
#include "proof/buffered_proof_generator.h"
#include "proof/eager_proof_generator.h"
#include "proof/lazy_proof.h"
#include "proof/proof_rule.h"
#include "proof/trust_node.h"

namespace tovra::internal {

class ProofStepBuffer;

namespace theory::eq {

class EqualityEngine;

/**
 * The justifications of asserted facts follow the SAT context; the proofs
 * of the trusted nodes it returns follow the user context. Constructing one
 * without a proof node manager in the environment is fatal.
 */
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
  /**
   * The lemma that the premises imply conc: the premises are explained by
   * the engine, those of noExplain are kept as they are.
   */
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
  /** Whether the engine already knows atom to have polarity pol. */
  bool holds(TNode atom, bool polarity);
  bool assertFactInternal(TNode atom, bool polarity, TNode reason);
  /**
   * Appends to assumps the asserted literals that explain lit and adds
   * their proof steps to curr; seen holds the elements of assumps.
   */
  void explainWithProof(Node lit,
                        std::vector<TNode>& assumps,
                        std::unordered_set<TNode>& seen,
                        LazyCDProof* curr);
  /**
   * Explains each premise but those of noExplain, which are kept as
   * assumptions (and make tnk a lemma).
   */
  void explainVecWithProof(TrustNodeKind& tnk,
                           std::vector<TNode>& assumps,
                           const std::vector<Node>& exp,
                           const std::vector<Node>& noExplain,
                           LazyCDProof* curr);
  /**
   * Closes curr's proof of conc under the assumptions and files it for the
   * trusted node of kind tnk it returns.
   */
  TrustNode ensureProofForFact(Node conc,
                               const std::vector<TNode>& assumps,
                               TrustNodeKind tnk,
                               ProofGenerator* curr);

  EqualityEngine& d_ee;
  BufferedProofGenerator d_factSteps;
  AssumptionProofGenerator d_assumptionGenerator;
  Node d_true;
  Node d_false;
  LazyCDProof d_proof;
  context::CDHashSet<Node> d_keepAlive;
};

}  // namespace theory::eq
}  // namespace tovra::internal

#endif
