// The proof rule checker of arithmetic. A reduction step is checked by
// recomputing the axiom of its term; the other arithmetic rules are
// trusted.
#ifndef TOVRA__THEORY__ARITH__PROOF_CHECKER_H
#define TOVRA__THEORY__ARITH__PROOF_CHECKER_H

#include <vector>

#include "expr/node.h"
#include "proof/proof_rule_checker.h"

namespace tovra::internal::theory::arith {

class ArithProofRuleChecker : public ProofRuleChecker
{
 public:
  explicit ArithProofRuleChecker(NodeManager* nm) : ProofRuleChecker(nm) {}

  void registerTo(ProofChecker* pc) override;

 protected:
  Node checkInternal(ProofRule id,
                     const std::vector<Node>& children,
                     const std::vector<Node>& args) override;
};

}  // namespace tovra::internal::theory::arith

#endif
