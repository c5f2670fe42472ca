#include "proof/assumption_proof_generator.h"

#include "proof/proof_node_manager.h"

namespace tovra::internal {

AssumptionProofGenerator::AssumptionProofGenerator(ProofNodeManager* pnm)
    : d_pnm(pnm)
{
}

std::shared_ptr<ProofNode> AssumptionProofGenerator::getProofFor(Node fact)
{
  return d_pnm->mkAssume(fact);
}

std::string AssumptionProofGenerator::identify() const
{
  return "AssumptionProofGenerator";
}

}  // namespace tovra::internal
