// Evaluation helpers for constant relations.
#ifndef TOVRA__THEORY__SETS__RELS_UTILS_H
#define TOVRA__THEORY__SETS__RELS_UTILS_H

#include <set>

#include "expr/node.h"

namespace tovra::internal::theory::sets {

class RelsUtils
{
 public:
  /**
   * The pairs (a, c) of the transitive closure of the constant binary
   * relation whose pairs are given: c is reached from a through one or
   * more pairs. Each is built by constructPair with rel.
   */
  static std::set<Node> computeTC(const std::set<Node>& pairs, TNode rel);
  /** The pair (a, b) of the element type of the relation term rel. */
  static Node constructPair(TNode rel, const Node& a, const Node& b);
};

}  // namespace tovra::internal::theory::sets

#endif
