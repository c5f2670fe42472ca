// The checker of the four proof rules of the arrays theory: read over a
// write at another index, its contrapositive, read at the written index,
// and extensionality.
#ifndef TOVRA__THEORY__ARRAYS__PROOF_CHECKER_H
#define TOVRA__THEORY__ARRAYS__PROOF_CHECKER_H

#include <vector>

#include "expr/node.h"
#include "proof/proof_rule_checker.h"

namespace tovra::internal::theory::arrays {

class ArraysProofRuleChecker : public ProofRuleChecker
{
 public:
  explicit ArraysProofRuleChecker(NodeManager* nm) : ProofRuleChecker(nm) {}

  void registerTo(ProofChecker* pc) override;

 protected:
  /**
   * ARRAYS_READ_OVER_WRITE: (not (= i j)) with argument
   * (select (store a i e) j) proves (= (select (store a i e) j) (select a j)).
   * ARRAYS_READ_OVER_WRITE_CONTRA: (not (= (select (store a i e) j)
   * (select a j))) proves (= i j).
   * ARRAYS_READ_OVER_WRITE_1: argument (select (store a i e) i) proves
   * (= (select (store a i e) i) e).
   * ARRAYS_EXT: (not (= a b)) over arrays proves that a and b differ at
   * their witness index.
   * Anything else, or a step of another shape, gives the null node.
   */
  Node checkInternal(ProofRule id,
                     const std::vector<Node>& children,
                     const std::vector<Node>& args) override;
};

}  // namespace tovra::internal::theory::arrays

#endif
