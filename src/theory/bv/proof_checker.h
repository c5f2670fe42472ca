// The checker of the bit-vector proof rules: the coarse bit-blasting step
// (trusted), one bit-blasting step per term, the polynomial normal form of
// a bit-vector equality, the equality of two differences scaled by odd
// factors, and the definition of an eager atom.
#ifndef TOVRA__THEORY__BV__PROOF_CHECKER_H
#define TOVRA__THEORY__BV__PROOF_CHECKER_H

#include <vector>

#include "proof/proof_rule_checker.h"

namespace tovra::internal::theory::bv {

class BVProofRuleChecker : public ProofRuleChecker
{
 public:
  explicit BVProofRuleChecker(NodeManager* nm) : ProofRuleChecker(nm) {}

  void registerTo(ProofChecker* pc) override;

 protected:
  Node checkInternal(ProofRule id,
                     const std::vector<Node>& children,
                     const std::vector<Node>& args) override;

 private:
  /**
   * (= t bbt) when bbt is what one bit-blasting strategy makes of t: the
   * BITVECTOR_FROM_BOOLS term of the bits of a bit-vector term t, the
   * definition of an atom t; else null.
   */
  Node checkBitblastStep(TNode eq) const;
};

}  // namespace tovra::internal::theory::bv

#endif
