// Helpers that arithmetic proofs share: turning a proof into a proof of an
// equivalent predicate, and the argument list of a scaled-sum step.
#ifndef TOVRA__THEORY__ARITH__ARITH_PROOF_UTILITIES_H
#define TOVRA__THEORY__ARITH__ARITH_PROOF_UTILITIES_H

#include <memory>
#include <vector>

#include "expr/node.h"

namespace tovra::internal {

class NodeManager;
class ProofNode;
class ProofNodeManager;

namespace theory::arith {

/**
 * pf itself when it proves f, else a MACRO_SR_PRED_TRANSFORM step from pf
 * to f.
 */
std::shared_ptr<ProofNode> ensurePredTransform(ProofNodeManager* pnm,
                                               std::shared_ptr<ProofNode> pf,
                                               Node f);

/**
 * The arguments of a MACRO_ARITH_SCALE_SUM_UB step over premises with the
 * coefficients coeffs: each coefficient as a real constant when it is not
 * integral or its premise relates a real term, else as an integer one.
 */
std::vector<Node> getMacroSumUbCoeff(NodeManager* nm,
                                     const std::vector<Node>& premises,
                                     const std::vector<Node>& coeffs);
std::vector<Node> getMacroSumUbCoeff(
    NodeManager* nm,
    const std::vector<std::shared_ptr<ProofNode>>& premises,
    const std::vector<Node>& coeffs);

}  // namespace theory::arith
}  // namespace tovra::internal

#endif
