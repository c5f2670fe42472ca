#include "theory/uf/uf_proof_rule_checker.h"

#include "util/exception.h"

namespace tovra::internal::theory::uf {

void UfProofRuleChecker::registerTo(ProofChecker*)
{
  throwNotYetSupported("checking proofs of equality reasoning");
}

Node UfProofRuleChecker::checkInternal(ProofRule,
                                       const std::vector<Node>&,
                                       const std::vector<Node>&)
{
  throwNotYetSupported("checking proofs of equality reasoning");
}

}  // namespace tovra::internal::theory::uf
