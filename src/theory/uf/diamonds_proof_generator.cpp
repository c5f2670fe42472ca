#include "theory/uf/diamonds_proof_generator.h"

#include "util/exception.h"

namespace tovra::internal {

DiamondsProofGenerator::DiamondsProofGenerator(Env& env) : EnvObj(env) {}

void DiamondsProofGenerator::ppStaticLearn(TNode, std::vector<TrustNode>&)
{
  throwNotYetSupported("static learning of diamonds");
}

std::shared_ptr<ProofNode> DiamondsProofGenerator::getProofFor(Node)
{
  throwNotYetSupported("proofs of learned diamonds");
}

std::string DiamondsProofGenerator::identify() const
{
  return "DiamondsProofGenerator";
}

}  // namespace tovra::internal
