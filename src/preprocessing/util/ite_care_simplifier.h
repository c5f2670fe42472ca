// Simplifies a formula by what holds wherever a subterm matters: the
// then-branch of (ite c a b) matters only when c holds, the later
// conjuncts of an AND only when the first holds, the later disjuncts of an
// OR only when the first fails. A term reached on several paths keeps what
// holds on all of them. An ITE whose condition (or its negation) is known
// takes its branch; an AND with a known false conjunct becomes false, an
// OR with a known true disjunct true.
#ifndef TOVRA__PREPROCESSING__UTIL__ITE_CARE_SIMPLIFIER_H
#define TOVRA__PREPROCESSING__UTIL__ITE_CARE_SIMPLIFIER_H

#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "expr/node.h"

namespace tovra::internal {

class NodeManager;

namespace preprocessing::util {

class ITECareSimplifier
{
 public:
  explicit ITECareSimplifier(NodeManager* nm);

  /** The simplified formula, not rewritten. */
  Node simplifyWithCare(TNode e);

 private:
  /** A care set, shared by every position that has the same one. */
  using CareSet = std::shared_ptr<const std::set<Node>>;
  using Queue = std::map<TNode, CareSet>;
  using Substitution = std::unordered_map<TNode, Node>;

  /** Gives e the care set cs, or the intersection with the one it has. */
  void updateQueue(Queue& queue, TNode e, const CareSet& cs);
  /** e with the replacements of table followed through, bottom-up. */
  Node substitute(TNode e, const Substitution& table);

  Node d_true;
  Node d_false;
};

}  // namespace preprocessing::util
}  // namespace tovra::internal

#endif
