// Relation normal forms. A relation reaches these functions as a sum that
// stands for its left side minus its right side, compared with zero:
// equalities become one leading monomial against the rest, inequalities
// the sum of the monomials against a constant; integer relations are
// scaled to coprime integer coefficients and tightened, real ones scaled
// so that the leading coefficient is 1 or -1.
#ifndef TOVRA__THEORY__ARITH__REWRITER__REWRITE_ATOM_H
#define TOVRA__THEORY__ARITH__REWRITER__REWRITE_ATOM_H

#include <optional>
#include <utility>

#include "expr/node.h"
#include "theory/arith/rewriter/node_utils.h"

namespace tovra::internal::theory::arith::rewriter {

/** The truth of k(left, right) when both sides are numbers. */
std::optional<bool> tryEvaluateRelation(Kind rel, TNode left, TNode right);
/** The truth of k(t, t) when left and right are the same node. */
std::optional<bool> tryEvaluateRelationReflexive(Kind rel,
                                                 TNode left,
                                                 TNode right);
/**
 * The constant of k(left, right) when it can be evaluated, else the
 * relation; negated when negate is set.
 */
Node buildRelation(Kind kind, Node left, Node right, bool negate = false);
/** sum = 0 over the integers. */
Node buildIntegerEquality(NodeManager* nm, Sum&& sum);
/** sum = 0 over the reals. */
Node buildRealEquality(NodeManager* nm, Sum&& sum);
/** sum k 0 over the integers, k being GEQ or GT. */
Node buildIntegerInequality(NodeManager* nm, Sum&& sum, Kind k);
/** sum k 0 over the reals, k being GEQ or GT. */
Node buildRealInequality(NodeManager* nm, Sum&& sum, Kind k);
/**
 * The scaled sum split into its monomials and its constant (a real
 * constant); negated tells whether the scaling was negative, which only
 * happens with followSign.
 */
std::pair<Node, Node> decomposeSum(NodeManager* nm,
                                   Sum&& sum,
                                   bool& negated,
                                   bool followSign);
std::pair<Node, Node> decomposeSum(NodeManager* nm, Sum&& sum);
/**
 * A pair (monomials, constant) such that any relation between left and
 * right holds exactly when it holds between the two.
 */
std::pair<Node, Node> decomposeRelation(NodeManager* nm,
                                        const Node& left,
                                        const Node& right);

}  // namespace tovra::internal::theory::arith::rewriter

#endif
