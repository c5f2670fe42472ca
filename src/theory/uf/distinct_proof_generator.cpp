#include "theory/uf/distinct_proof_generator.h"

#include "util/exception.h"

namespace tovra::internal::theory::uf {

DistinctProofGenerator::DistinctProofGenerator(Env& env) : EnvObj(env) {}

std::shared_ptr<ProofNode> DistinctProofGenerator::getConflictProof(
    const Node&, const Node&)
{
  throwNotYetSupported("proofs of distinct conflicts");
}

std::shared_ptr<ProofNode> DistinctProofGenerator::getProofFor(Node)
{
  throwNotYetSupported("proofs of distinct lemmas");
}

std::string DistinctProofGenerator::identify() const
{
  return "DistinctProofGenerator";
}

}  // namespace tovra::internal::theory::uf
