// The checker of the proof rules of quantifier reasoning.
#ifndef TOVRA__THEORY__QUANTIFIERS__PROOF_CHECKER_H
#define TOVRA__THEORY__QUANTIFIERS__PROOF_CHECKER_H

#include <vector>

#include "expr/node.h"
#include "proof/proof_rule_checker.h"

namespace tovra::internal::theory::quantifiers {

/** Ill-formed steps, missing premises or arguments included, give null. */
class QuantifiersProofRuleChecker : public ProofRuleChecker
{
 public:
  explicit QuantifiersProofRuleChecker(NodeManager* nm)
      : ProofRuleChecker(nm)
  {
  }

  void registerTo(ProofChecker* pc) override;

 protected:
  Node checkInternal(ProofRule id,
                     const std::vector<Node>& children,
                     const std::vector<Node>& args) override;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
