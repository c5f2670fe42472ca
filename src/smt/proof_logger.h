// The interface of the loggers that write proofs step by step while a
// check runs; the solver's proof manager owns the one in use, if any.
#ifndef TOVRA__SMT__PROOF_LOGGER_H
#define TOVRA__SMT__PROOF_LOGGER_H

#include <memory>
#include <vector>

#include "expr/node.h"
#include "smt/env_obj.h"

namespace tovra::internal {

class ProofNode;

class ProofLogger : protected EnvObj
{
 public:
  explicit ProofLogger(Env& env) : EnvObj(env) {}
  ~ProofLogger() override {}

  /** The preprocessed input clauses, without their proofs. */
  virtual void logCnfPreprocessInputs(const std::vector<Node>& inputs) = 0;
  /** The proofs of the preprocessed input clauses. */
  virtual void logCnfPreprocessInputProofs(
      std::vector<std::shared_ptr<ProofNode>>& pfns) = 0;
  /** A lemma clause, without its proof. */
  virtual void logTheoryLemma(const Node& n) = 0;
  /** The proof of a lemma clause. */
  virtual void logTheoryLemmaProof(std::shared_ptr<ProofNode>& pfn) = 0;
  /** The refutation, without its proof. */
  virtual void logSatRefutation() = 0;
  /** The proof of the refutation. */
  virtual void logSatRefutationProof(std::shared_ptr<ProofNode>& pfn) = 0;
};

}  // namespace tovra::internal

#endif
