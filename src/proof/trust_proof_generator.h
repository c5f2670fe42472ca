// Proves any fact by one trusted step with a fixed reason and arguments.
#ifndef TOVRA__PROOF__TRUST_PROOF_GENERATOR_H
#define TOVRA__PROOF__TRUST_PROOF_GENERATOR_H

#include <memory>
#include <string>
#include <vector>

#include "expr/node.h"
#include "proof/proof_generator.h"
#include "proof/trust_id.h"
#include "smt/env_obj.h"

namespace tovra::internal {

class TrustProofGenerator : protected EnvObj, public ProofGenerator
{
 public:
  TrustProofGenerator(Env& env, TrustId id, const std::vector<Node>& args);

  /** A TRUST step for fact, whatever it is. */
  std::shared_ptr<ProofNode> getProofFor(Node fact) override;
  std::string identify() const override;

 private:
  TrustId d_id;
  std::vector<Node> d_args;
};

}  // namespace tovra::internal

#endif
