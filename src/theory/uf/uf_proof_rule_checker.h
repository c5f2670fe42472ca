// The checker of the proof rules of equality reasoning: reflexivity,
// symmetry, transitivity, congruence, the conversions to and from equalities
// with true and false, and the higher-order steps.
#ifndef TOVRA__THEORY__UF__UF_PROOF_RULE_CHECKER_H
#define TOVRA__THEORY__UF__UF_PROOF_RULE_CHECKER_H

#include <vector>

#include "expr/node.h"
#include "proof/proof_rule_checker.h"

namespace tovra::internal::theory::uf {

class UfProofRuleChecker : public ProofRuleChecker
{
 public:
  explicit UfProofRuleChecker(NodeManager* nm) : ProofRuleChecker(nm) {}

  void registerTo(ProofChecker* pc) override;

 protected:
  Node checkInternal(ProofRule id,
                     const std::vector<Node>& children,
                     const std::vector<Node>& args) override;
};

}  // namespace tovra::internal::theory::uf

#endif
