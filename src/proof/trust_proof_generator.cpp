#include "proof/trust_proof_generator.h"

#include "proof/proof.h"

namespace tovra::internal {

TrustProofGenerator::TrustProofGenerator(Env& env,
                                         TrustId id,
                                         const std::vector<Node>& args)
    : EnvObj(env), d_id(id), d_args(args)
{
}

std::shared_ptr<ProofNode> TrustProofGenerator::getProofFor(Node fact)
{
  CDProof cdp(d_env);
  cdp.addTrustedStep(fact, d_id, {}, d_args);
  return cdp.getProofFor(fact);
}

std::string TrustProofGenerator::identify() const
{
  return "TrustProofGenerator";
}

}  // namespace tovra::internal
