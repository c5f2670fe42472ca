// Arithmetic entailment over string lengths: whether a >= b, a > b or
// a = b holds for all values of the string variables, where a and b are
// integer terms built from lengths, constants, sums, products and the
// integer-valued string operators. Answers are sound and incomplete: true
// (or a non-null term) means entailed, false (or null) only that it was
// not shown. Nothing here rewrites the terms it builds.
#ifndef TOVRA__THEORY__STRINGS__ARITH_ENTAIL_H
#define TOVRA__THEORY__STRINGS__ARITH_ENTAIL_H

#include <cstdint>
#include <map>
#include <vector>

#include "expr/node.h"

namespace tovra::internal {

class NodeManager;
class TConvProofGenerator;

namespace theory {

class Rewriter;

namespace strings {

class ArithEntail
{
 public:
  /**
   * With a rewriter, integer terms are normalised by it; without one, by
   * length introduction and the polynomial normal form. recApprox permits
   * the full approximation search below the first level.
   */
  ArithEntail(NodeManager* nm, Rewriter* r, bool recApprox = false);

  /** The normal form of the integer term a. */
  Node rewriteArith(Node a);
  /** Whether a = b is entailed by normalisation alone. */
  bool checkEq(Node a, Node b);
  /** Whether a >= b (a > b when strict) is entailed. */
  bool check(Node a, Node b, bool strict = false, bool isSimple = false);
  /** Whether a >= 0 (a > 0 when strict) is entailed. */
  bool check(Node a, bool strict = false, bool isSimple = false);
  /** Whether a >= 0 follows from the syntax of a. */
  static bool checkSimple(Node a);
  /**
   * A term a' with a >= a' for all values and a' >= 0 entailed, or null;
   * cached per mode, failures included.
   */
  Node findApprox(Node a, bool isSimple = false);
  /**
   * The constant true or false when the integer predicate n (an EQUAL or
   * GEQ) is decided, else null; expl receives the difference whose
   * approximation decided it.
   */
  Node rewritePredViaEntailment(const Node& n, Node& expl, bool isSimple);
  Node rewritePredViaEntailment(const Node& n, bool isSimple = false);

  /** The search behind findApprox. */
  Node findApproxInternal(Node a, bool isSimple);
  /**
   * Appends to approx the candidate approximations of a: terms never
   * above a (never below when isOverApprox).
   */
  void getArithApproximations(Node a,
                              std::vector<Node>& approx,
                              bool isOverApprox,
                              bool isSimple);

  /**
   * Whether a >= 0 (a > 0) is entailed once the integer equality assumption
   * eliminates one of its variables or lengths.
   */
  bool checkWithEqAssumption(Node assumption, Node a, bool strict = false);
  /**
   * Whether a >= b (a > b) is entailed under an assumed Boolean constant,
   * integer equality, GEQ, or negated GEQ.
   */
  bool checkWithAssumption(Node assumption,
                           Node a,
                           Node b,
                           bool strict = false);
  /** Whether checkWithAssumption holds for one of the assumptions. */
  bool checkWithAssumptions(const std::vector<Node>& assumptions,
                            Node a,
                            Node b,
                            bool strict = false);
  /**
   * When the sum of ys (non-empty) is entailed >= x: true, and every
   * summand droppable without losing that is moved to zeroYs in turn.
   */
  bool inferZerosInSumGeq(Node x,
                          std::vector<Node>& ys,
                          std::vector<Node>& zeroYs);
  /** The GEQ form of an integer comparison, or null. */
  Node normalizeGeq(Node n) const;

  /**
   * n with every length of a concatenation or of a constant written as the
   * sum of the lengths of its components; each rewritten length is
   * registered as a step in pg when given.
   */
  static Node rewriteLengthIntro(const Node& n,
                                 TConvProofGenerator* pg = nullptr);

  /** A constant c with a >= c (a <= c when not isLower), or null; cached. */
  Node getConstantBound(TNode a, bool isLower = true);
  /**
   * A constant bound of the length of the string term s; a lower bound is
   * never null. Cached.
   */
  Node getConstantBoundLength(TNode s, bool isLower = true) const;
  /** Stores bound (possibly null) as n's bound in that direction. */
  static void setConstantBoundCache(TNode n, Node bound, bool isLower);
  /** Whether n has a stored bound in that direction, then in c. */
  static bool getConstantBoundCache(TNode n, bool isLower, Node& c);

 private:
  Rewriter* d_rr;
  bool d_recApprox;
  Node d_zero;
  Node d_one;
  std::map<Node, Node> d_approxCache;
  std::map<Node, Node> d_approxCacheSimple;
  /**
   * The nesting of approximation searches in progress: each level is one
   * string term below a length, so a bound on it keeps the call stack
   * bounded on deeply nested terms, which are then not approximated.
   */
  uint32_t d_approxDepth;
};

}  // namespace strings
}  // namespace theory
}  // namespace tovra::internal

#endif
