// Keeps the proofs of the explanations the theory engine assembles: each
// is a lazy proof of the conclusion from the literals of the explanation,
// closed into an implication (or the negated explanation, for the
// conclusion false) when asked for.
#ifndef TOVRA__THEORY__ENGINE__THEORY_ENGINE_PROOF_GENERATOR_H
#define TOVRA__THEORY__ENGINE__THEORY_ENGINE_PROOF_GENERATOR_H

#include <memory>
#include <string>

#include "context/cdhashmap.h"
#include "context/context.h"
#include "expr/node.h"
#include "proof/proof_generator.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"

namespace tovra::internal {

class LazyCDProof;

class TheoryEngineProofGenerator : protected EnvObj, public ProofGenerator
{
 public:
  /** The proofs follow c. */
  TheoryEngineProofGenerator(Env& env, context::Context* c);

  /**
   * Files lpf as the proof that explanation exp gives conclusion: a
   * CONFLICT trust node for exp when conclusion is false, otherwise a
   * PROP_EXP trust node; this generator proves either.
   */
  TrustNode mkTrustExplain(TNode conclusion,
                           Node exp,
                           std::shared_ptr<LazyCDProof> lpf);
  /**
   * The filed proof of f under the scope of the explanation's literals;
   * null when nothing is filed for f. A fact that is neither an
   * implication nor a negation, and a proof whose free assumptions are not
   * among the literals, are fatal.
   */
  std::shared_ptr<ProofNode> getProofFor(Node f) override;
  std::string identify() const override;

 private:
  context::CDHashMap<Node, std::shared_ptr<LazyCDProof>> d_proofs;
  Node d_false;
};

}  // namespace tovra::internal

#endif
