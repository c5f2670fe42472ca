// Building and inspecting arithmetic terms: constants of a type, equalities
// and bounds, negating and composing relation kinds, classifying extended
// operator kinds, arithmetic on constants, decimal approximations, and the
// reduction of the conversions between bit-vectors and integers.
#ifndef TOVRA__THEORY__ARITH__ARITH_UTILITIES_H
#define TOVRA__THEORY__ARITH__ARITH_UTILITIES_H

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"
#include "util/integer.h"
#include "util/rational.h"

namespace tovra::internal {

class Env;
class NodeManager;

namespace theory::arith {

class ArithSubs;

/** The constant 0 of an arithmetic type. */
Node mkZero(const TypeNode& tn);
/** The constant 1 (or -1 when isNeg) of an arithmetic type. */
Node mkOne(const TypeNode& tn, bool isNeg = false);
/** Whether n is an arithmetic constant of value zero. */
bool isZero(const Node& n);
/** The fifteen transcendental kinds, PI among them. */
bool isTranscendentalKind(Kind k);
/** POW, POW2 and IAND. */
bool isExtendedNonLinearKind(Kind k);
/** The kind of the conjunction of two relations over the same terms. */
Kind joinKinds(Kind k1, Kind k2);
/** The kind of a k1 b and b k2 c chained into a relation of a and c. */
Kind transKinds(Kind k1, Kind k2);
bool evaluateConstantPredicate(Kind k, const Rational& a, const Rational& b);
/**
 * A decimal approximation of the constant c with prec digits, from below
 * (in magnitude) when isLower, else from above; c itself when its
 * denominator is small already; null when c is not a constant.
 */
Node getApproximateConstant(Node c, bool isLower, uint32_t prec);
/** A diagnostic hook that computes an approximation and prints nothing. */
void printRationalApprox(const char* c, Node cr, uint32_t prec = 5);
/** AND(GEQ(a, l), LEQ(a, u)). */
Node mkBounded(Node l, Node a, Node u);
Rational leastIntGreaterThan(const Rational& q);
Rational greatestIntLessThan(const Rational& q);
/** The negation of a literal as the arithmetic proof rules write it. */
Node negateProofLiteral(TNode n);
/** c1 * c2, of integer type only when both are integers. */
Node multConstants(const Node& c1, const Node& c2);
/** EQUAL(a, b), or EQUAL(SUB(a, b), 0) when the types differ. */
Node mkEquality(const Node& a, const Node& b);
/** A constant as a real constant; any other term under TO_REAL. */
Node castToReal(NodeManager* nm, const Node& n);
/** a and b with one of them cast to real when their types differ. */
std::pair<Node, Node> mkSameType(const Node& a, const Node& b);
/** BITVECTOR_UBV_TO_INT(x) as a sum of its bits' weights. */
Node eliminateBv2Nat(TNode node);
/** INT_TO_BITVECTOR(x) as a concatenation of bit tests. */
Node eliminateInt2Bv(TNode node);
/** The child, k over the children, or the identity of k. */
Node safeConstructNaryType(const TypeNode& tn,
                           Kind k,
                           const std::vector<Node>& children);
/** 1 for MULT and NONLINEAR_MULT, 0 for ADD. */
Node getIdentityType(const TypeNode& tn, Kind k);
/**
 * Whether t is zero after rewriting, or after applying subs and
 * rewriting; empty when it reduces to no number.
 */
std::optional<bool> isExpressionZero(Env& env,
                                     Node t,
                                     const ArithSubs& subs,
                                     bool traverseNonlinear = false);
/** AND over the leaves of the conjunction n. */
Node flattenAnd(Node n);
/** Appends the leaves of the conjunction n to out. */
void flattenAnd(Node n, std::vector<TNode>& out);
/** The relation kind the literal expresses; DISTINCT for a disequality. */
Kind oldSimplifiedKind(TNode literal);

}  // namespace theory::arith
}  // namespace tovra::internal

#endif
