// The checker of the datatypes proof rule DT_SPLIT: a term of a datatype
// sort is built by one of the datatype's constructors.
#ifndef TOVRA__THEORY__DATATYPES__PROOF_CHECKER_H
#define TOVRA__THEORY__DATATYPES__PROOF_CHECKER_H

#include <vector>

#include "expr/node.h"
#include "proof/proof_rule_checker.h"

namespace tovra::internal::theory::datatypes {

class DatatypesProofRuleChecker : public ProofRuleChecker
{
 public:
  explicit DatatypesProofRuleChecker(NodeManager* nm) : ProofRuleChecker(nm) {}

  void registerTo(ProofChecker* pc) override;

 protected:
  /**
   * For DT_SPLIT over a datatype term t, the testers of every constructor
   * on t; premises are ignored. Null for anything else.
   */
  Node checkInternal(ProofRule id,
                     const std::vector<Node>& children,
                     const std::vector<Node>& args) override;
};

}  // namespace tovra::internal::theory::datatypes

#endif
