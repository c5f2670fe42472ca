// Flattens conjunctions, disjunctions and implications into one flat
// conjunction or disjunction: nested operators of the same kind are
// opened, a negated dual operator by De Morgan's laws; Boolean constants
// are dropped or decide the result; small results are sorted and freed of
// repetitions. Nothing here rewrites its result.
#ifndef TOVRA__PREPROCESSING__UTIL__BOOLEAN_SIMPLIFICATION_H
#define TOVRA__PREPROCESSING__UTIL__BOOLEAN_SIMPLIFICATION_H

#include <vector>

#include "expr/kind.h"
#include "expr/node.h"

namespace tovra::internal::preprocessing {

class BooleanSimplification
{
 public:
  BooleanSimplification() = delete;

  /** By kind: AND, OR and IMPLIES are flattened; anything else is kept. */
  static Node simplify(TNode n);
  static Node simplifyConflict(Node andNode);
  static Node simplifyClause(Node orNode);
  /** (=> a b) as the flat clause of (not a) and b. */
  static Node simplifyHornClause(Node implication);
  /** Flattens n of kind k into the empty buffer; notK is the dual kind. */
  static void push_back_associative_commute(Node n,
                                            std::vector<Node>& buffer,
                                            Kind k,
                                            Kind notK);
  /**
   * Appends the operands of n, each negated when negateNode holds; false
   * when an absorbing constant ended the flattening.
   */
  static bool push_back_associative_commute_recursive(Node n,
                                                      std::vector<Node>& buffer,
                                                      Kind k,
                                                      Kind notK,
                                                      bool negateNode);
  /** The negation of n with NOT layers removed. */
  static Node negate(TNode n);

 private:
  /** The flat AND or OR of n's operands. */
  static Node simplifyFlat(Node n, Kind k, Kind notK);
};

}  // namespace tovra::internal::preprocessing

#endif
