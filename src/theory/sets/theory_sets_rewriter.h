// The rewriter of the sets theory: evaluates the set operators on
// constants, eliminates the derived operators, pushes membership through
// union, intersection and difference and orders symmetric arguments by
// node id.
#ifndef TOVRA__THEORY__SETS__THEORY_SETS_REWRITER_H
#define TOVRA__THEORY__SETS__THEORY_SETS_REWRITER_H

#include "theory/theory_rewriter.h"

namespace tovra::internal::theory::sets {

class TheorySetsRewriter : public TheoryRewriter
{
 public:
  /**
   * setsCardExp: cardinality terms are rewritten; relsExp: relation and
   * table terms are.
   */
  TheorySetsRewriter(NodeManager* nm, bool setsCardExp, bool relsExp);

  RewriteResponse postRewrite(TNode n) override;
  RewriteResponse preRewrite(TNode n) override;
  /** Applies "sets-eval-op" or "sets-insert-elim"; null when it does not. */
  Node rewriteViaRule(ProofRewriteRule id, const Node& n) override;

  /** Whether the constant x is an element of the set constant s. */
  static bool checkConstantMembership(TNode x, TNode s);
  /**
   * x in A op B as the disjunction (union) or conjunction (intersection,
   * difference, the second negated) of two memberships.
   */
  Node rewriteMembershipBinaryOp(const Node& n) const;

 private:
  RewriteResponse postRewriteBinaryOp(TNode n);
  RewriteResponse postRewriteMember(TNode n);
  RewriteResponse postRewriteCard(TNode n);
  // Comprehension and the higher-order operators: over a singleton the
  // operator is applied to its element, over a union it is distributed,
  // over the empty set it gives its neutral result.
  RewriteResponse postRewriteComprehension(TNode n);
  RewriteResponse postRewriteMap(TNode n);
  RewriteResponse postRewriteFilter(TNode n);
  /** SET_ALL and SET_SOME. */
  RewriteResponse postRewriteAllSome(TNode n);
  RewriteResponse postRewriteFold(TNode n);
  // Relations and tables: evaluation on constant relations.
  RewriteResponse postRewriteRelations(TNode n);
  /** Evaluates only thresholds from 0 to 2147483647; others stay unchanged. */
  RewriteResponse postRewriteJoinImage(TNode n);
  RewriteResponse postRewriteTableJoin(TNode n);
  /** The union, intersection or difference of two set constants. */
  Node evaluateBinaryOp(const Node& n) const;

  bool d_setsCardExp;
  bool d_relsExp;
};

}  // namespace tovra::internal::theory::sets

#endif
