// The proofs behind the conflicts and lemmas of the distinct extension.
#ifndef TOVRA__THEORY__UF__DISTINCT_PROOF_GENERATOR_H
#define TOVRA__THEORY__UF__DISTINCT_PROOF_GENERATOR_H

#include <memory>
#include <string>

#include "expr/node.h"
#include "proof/proof_generator.h"
#include "smt/env_obj.h"

namespace tovra::internal::theory::uf {

class DistinctProofGenerator : protected EnvObj, public ProofGenerator
{
 public:
  explicit DistinctProofGenerator(Env& env);

  /** A proof of false from eq, two children of d equal, and d. */
  std::shared_ptr<ProofNode> getConflictProof(const Node& eq, const Node& d);
  /**
   * The proof of a lemma of the extension: a model collision or the
   * reduction of a negated distinct; any other fact gets a trusted step.
   */
  std::shared_ptr<ProofNode> getProofFor(Node fact) override;
  std::string identify() const override;
};

}  // namespace tovra::internal::theory::uf

#endif
