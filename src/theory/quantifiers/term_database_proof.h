// Proofs of the lemmas by which the term database reports two congruent
// terms that are held disequal.
#ifndef TOVRA__THEORY__QUANTIFIERS__TERM_DATABASE_PROOF_H
#define TOVRA__THEORY__QUANTIFIERS__TERM_DATABASE_PROOF_H

#include <memory>
#include <string>

#include "proof/proof_generator.h"
#include "smt/env_obj.h"

namespace tovra::internal::theory::quantifiers {

class DeqCongProofGenerator : protected EnvObj, public ProofGenerator
{
 public:
  explicit DeqCongProofGenerator(Env& env) : EnvObj(env) {}

  /**
   * The proof of (=> premise (= a b)): one congruence step under a scope
   * over the premise's equalities.
   */
  std::shared_ptr<ProofNode> getProofFor(Node fact) override;
  std::string identify() const override { return "DeqCongProofGenerator"; }
};

}  // namespace tovra::internal::theory::quantifiers

#endif
