// Views of arithmetic terms as sums of monomials with constant
// coefficients and of arithmetic literals as such sums compared with zero,
// and operations on that view: isolating a monomial, solving an equality
// for a variable, splitting a monomial off. The view is syntactic: terms
// are expected in the arithmetic normal form, and anything else is
// reported as a failure rather than normalised.
#ifndef TOVRA__THEORY__ARITH__ARITH_MSUM_H
#define TOVRA__THEORY__ARITH__ARITH_MSUM_H

#include <map>

#include "expr/node.h"

namespace tovra::internal {

class NodeManager;

namespace theory {

/**
 * Maps each monomial to its coefficient (a constant node, or null for 1);
 * the constant part of the sum is kept under the null key.
 */
class ArithMSum
{
 public:
  /** True with c and m set when n is MULT(c, m) with a constant c. */
  static bool getMonomial(Node n, Node& c, Node& m);
  /** Adds n as one entry; false when its monomial is already there. */
  static bool getMonomial(Node n, std::map<Node, Node>& msum);
  /** Adds the summands of n; false when n is not a sum of distinct monomials. */
  static bool getMonomialSum(Node n, std::map<Node, Node>& msum);
  /**
   * Reads a GEQ or an arithmetic EQUAL literal as the sum of its left side
   * minus its right side.
   */
  static bool getMonomialSumLit(Node lit, std::map<Node, Node>& msum);
  /** The sum as a term; the integer 0 when empty. */
  static Node mkNode(NodeManager* nm, const std::map<Node, Node>& msum);
  /** t times the coefficient c (null for 1). */
  static Node mkCoeffTerm(Node c, Node t);
  /**
   * For the literal msum k 0, the other side of v: 1 when the literal is
   * (veq_c*v k val), -1 when it is (val k veq_c*v), 0 when v cannot be
   * isolated. veq_c is set only for an integer v whose coefficient is not
   * 1 or -1.
   */
  static int isolate(
      Node v, const std::map<Node, Node>& msum, Node& veq_c, Node& val, Kind k);
  /**
   * The isolated literal itself; with doCoeff false, 0 where a coefficient
   * would be needed.
   */
  static int isolate(Node v,
                     const std::map<Node, Node>& msum,
                     Node& veq,
                     Kind k,
                     bool doCoeff = false);
  /** The term v equals by the equality eq, or null. */
  static Node solveEqualityFor(Node eq, Node v);
  /** True with coeff and rem set when n = coeff * v + rem. */
  static bool decompose(Node n, Node v, Node& coeff, Node& rem);
  /** Prints nothing: trace output is not part of this build. */
  static void debugPrintMonomialSum(const std::map<Node, Node>& msum,
                                    const char* c);
};

}  // namespace theory
}  // namespace tovra::internal

#endif
