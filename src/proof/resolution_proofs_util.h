// Resolution chains with crowding literals turned into valid resolution
// and factoring steps, and the test whether a chain concludes a clause or
// a single literal.
#ifndef TOVRA__PROOF__RESOLUTION_PROOFS_UTIL_H
#define TOVRA__PROOF__RESOLUTION_PROOFS_UTIL_H

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "expr/node.h"

namespace tovra::internal {

class CDProof;
class NodeManager;
class ProofNodeManager;

namespace proof {

/** What is known of one crowding literal of a chain. */
struct CrowdingLitInfo
{
  /** The last premise that introduces the literal. */
  uint64_t d_lastIncludingPremise = 0;
  /** The first premise after it whose link eliminates the literal. */
  uint64_t d_eliminatingPremise = 0;
  /** Whether the eliminating premise may move later in the chain. */
  bool d_movable = false;
  /** With d_movable: the premise moves to d_moveLimit - 1. */
  uint64_t d_moveLimit = UINT64_MAX;
};

/** "{2, 5, true, 7}", or "{2, 5, false}" when not movable. */
std::ostream& operator<<(std::ostream& out, CrowdingLitInfo info);

/**
 * Adds to cdp CHAIN_RESOLUTION steps separated by FACTORING steps that
 * prove the chain of premises children with the link arguments args
 * (args[0] the expected clause, then a polarity and a pivot per link)
 * without the crowding literals: the literals of clauseLits that
 * targetClauseLits lacks. With reorderPremises, eliminating premises move
 * later first where that needs fewer pieces. Answers the conclusion of the
 * last step; the null node, with nothing added, when the chain does not
 * have that shape.
 */
Node eliminateCrowdingLits(NodeManager* nm,
                           bool reorderPremises,
                           const std::vector<Node>& clauseLits,
                           const std::vector<Node>& targetClauseLits,
                           const std::vector<Node>& children,
                           const std::vector<Node>& args,
                           CDProof* cdp,
                           ProofNodeManager* pnm);

/**
 * Whether the OR term conclusion survives a chain over children with the
 * link arguments args (a polarity and a pivot per link) as one literal
 * rather than as a clause.
 */
bool isSingletonClause(TNode conclusion,
                       const std::vector<Node>& children,
                       const std::vector<Node>& args);

}  // namespace proof
}  // namespace tovra::internal

#endif
