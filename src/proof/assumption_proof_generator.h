// Proves every fact by assuming it.
#ifndef TOVRA__PROOF__ASSUMPTION_PROOF_GENERATOR_H
#define TOVRA__PROOF__ASSUMPTION_PROOF_GENERATOR_H

#include <memory>
#include <string>

#include "expr/node.h"
#include "proof/proof_generator.h"

namespace tovra::internal {

class ProofNodeManager;

class AssumptionProofGenerator : public ProofGenerator
{
 public:
  explicit AssumptionProofGenerator(ProofNodeManager* pnm);

  /** A new ASSUME node of fact. */
  std::shared_ptr<ProofNode> getProofFor(Node fact) override;
  std::string identify() const override;

 private:
  ProofNodeManager* d_pnm;
};

}  // namespace tovra::internal

#endif
