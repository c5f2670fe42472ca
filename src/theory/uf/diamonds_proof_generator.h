// Static learning of diamonds, (x = y and y = z) or (x = w and w = z)
// implies x = z, with the proofs of the learned lemmas.
#ifndef TOVRA__THEORY__UF__DIAMONDS_PROOF_GENERATOR_H
#define TOVRA__THEORY__UF__DIAMONDS_PROOF_GENERATOR_H

#include <memory>
#include <string>
#include <vector>

#include "expr/node.h"
#include "proof/proof_generator.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"

namespace tovra::internal {

class DiamondsProofGenerator : protected EnvObj, public ProofGenerator
{
 public:
  explicit DiamondsProofGenerator(Env& env);

  /** Appends one lemma per diamond in n; nothing under a binder counts. */
  void ppStaticLearn(TNode n, std::vector<TrustNode>& learned);
  std::shared_ptr<ProofNode> getProofFor(Node fact) override;
  std::string identify() const override;

 private:
  /** The lemma of t when t is a diamond, otherwise null. */
  static Node diamondLemma(TNode t);
};

}  // namespace tovra::internal

#endif
