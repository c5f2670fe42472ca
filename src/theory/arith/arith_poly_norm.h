// The polynomial normal form of arithmetic and bit-vector terms: a sum of
// monomials with rational coefficients, products fully distributed, so
// that two terms or two relations can be compared up to commutativity,
// associativity, distributivity and constant folding. Proof checkers and
// the rewrite reconstruction judge steps with it.
#ifndef TOVRA__THEORY__ARITH__ARITH_POLY_NORM_H
#define TOVRA__THEORY__ARITH__ARITH_POLY_NORM_H

#include <map>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"
#include "util/rational.h"

namespace tovra::internal::theory::arith {

/**
 * Monomials are keys: the null node for the constant monomial, a single
 * term for a variable, and for a product of degree two or more an SEXPR of
 * its variables sorted by node id, one child per occurrence. No zero
 * coefficient is ever stored. Bit-vector coefficients are reduced modulo
 * 2^width only when forms are compared or turned into terms.
 */
class PolyNorm
{
 public:
  /** Adds c (or -c) to the coefficient of x; a zero c is ignored. */
  void addMonomial(TNode x, const Rational& c, bool isNeg = false);
  /** Multiplies this polynomial by c*x; c is not zero. */
  void multiplyMonomial(TNode x, const Rational& c);
  /** Multiplies every coefficient by c; zero clears the polynomial. */
  void mulCoeffs(const Rational& c);
  /**
   * Replaces every coefficient by the Euclidean remainder of its numerator
   * modulo the numerator of m, dropping those that become zero.
   */
  void modCoeffs(const Rational& m);
  void add(const PolyNorm& p);
  void subtract(const PolyNorm& p);
  void multiply(const PolyNorm& p);
  void clear();
  bool empty() const;
  bool isEqual(const PolyNorm& p) const;
  /** True with c set when this is a constant (0 when empty). */
  bool isConstant(Rational& c) const;
  /** True with c set when this is c times p. */
  bool isEqualMod(const PolyNorm& p, Rational& c) const;
  /** The term of this polynomial in type tn; null for other types. */
  Node toNode(const TypeNode& tn) const;

  static PolyNorm mkPolyNorm(TNode n);
  /** The form of a minus the form of b. */
  static PolyNorm mkDiff(TNode a, TNode b);
  static Node multMonoVar(TNode m1, TNode m2);
  static std::vector<TNode> getMonoVars(TNode n);
  /** Whether a and b have the same normal form. */
  static bool isArithPolyNorm(TNode a, TNode b);
  /**
   * Whether pa and pb are equal in type tn, modulo 2^width for a
   * bit-vector type (both are reduced in place).
   */
  static bool areEqualPolyNormTyped(const TypeNode& tn,
                                    PolyNorm& pa,
                                    PolyNorm& pb);
  /**
   * Whether relations a and b are equivalent because ca times the
   * difference of a's sides equals cb times that of b's, the factors of
   * the same sign for order relations.
   */
  static bool isArithPolyNormRel(TNode a, TNode b, Rational& ca, Rational& cb);
  /** The equality that justifies isArithPolyNormRel with ca and cb. */
  static Node getArithPolyNormRelPremise(TNode a,
                                         TNode b,
                                         const Rational& ca,
                                         const Rational& cb);
  /** The normal-form term of n, computed once and cached on n. */
  static Node getPolyNorm(Node n);

 private:
  std::map<Node, Rational> d_polyNorm;
};

}  // namespace tovra::internal::theory::arith

#endif
