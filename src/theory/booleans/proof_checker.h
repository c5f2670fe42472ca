// The checker of the propositional proof rules: refutations, resolution,
// factoring and reordering of clauses, the elimination and introduction
// rules of the connectives and the clauses of the CNF conversion.
#ifndef TOVRA__THEORY__BOOLEANS__PROOF_CHECKER_H
#define TOVRA__THEORY__BOOLEANS__PROOF_CHECKER_H

#include <vector>

#include "expr/node.h"
#include "proof/proof_rule_checker.h"

namespace tovra::internal::theory::booleans {

/**
 * A clause is an OR of literals or a single literal. Steps whose premises
 * or arguments do not have the rule's shape, or are fewer than the rule
 * reads, give the null node.
 */
class BoolProofRuleChecker : public ProofRuleChecker
{
 public:
  explicit BoolProofRuleChecker(NodeManager* nm) : ProofRuleChecker(nm) {}

  void registerTo(ProofChecker* pc) override;

 protected:
  Node checkInternal(ProofRule id,
                     const std::vector<Node>& children,
                     const std::vector<Node>& args) override;

 private:
  /** The conclusions of the three resolution rules and of factoring. */
  Node checkResolution(const std::vector<Node>& children,
                       const std::vector<Node>& args);
  Node checkChainResolution(const std::vector<Node>& children,
                            const std::vector<Node>& args);
  Node checkChainMResolution(const std::vector<Node>& children,
                             const std::vector<Node>& args);
  Node checkFactoring(const Node& clause);
  /** The conclusions of the CNF rules, whose one argument is a formula. */
  Node checkCnf(ProofRule id, const std::vector<Node>& args);
  /** The conclusions of the rules over one premise. */
  Node checkElimination(ProofRule id,
                        const Node& premise,
                        const std::vector<Node>& args);
};

}  // namespace tovra::internal::theory::booleans

#endif
