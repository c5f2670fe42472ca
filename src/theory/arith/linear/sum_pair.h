// A linear sum held as a polynomial without constant monomial and a separate
// constant, standing for the equation polynomial + constant = 0. The term is
// a private two-child ADD, never rewritten.
#ifndef TOVRA__THEORY__ARITH__LINEAR__SUM_PAIR_H
#define TOVRA__THEORY__ARITH__LINEAR__SUM_PAIR_H

#include "theory/arith/linear/normal_form.h"

namespace tovra::internal::theory::arith::linear {

class SumPair : public NodeWrapper
{
 public:
  explicit SumPair(const Polynomial& p);
  SumPair(const Polynomial& p, const Constant& c);
  /** Wraps a term of the pair shape; no check is made. */
  explicit SumPair(TNode n) : NodeWrapper(Node(n)) {}

  static Node toNode(const Polynomial& p, const Constant& c);
  /** Splits the constant monomial off p. */
  static SumPair mkSumPair(const Polynomial& p);
  static SumPair mkSumPair(const Variable& v);
  static SumPair mkZero(NodeManager* nm);

  Polynomial getPolynomial() const
  {
    return Polynomial::parsePolynomial(d_node[0]);
  }
  Constant getConstant() const { return Constant(d_node[1]); }

  /** The polynomial part is zero; the constant is not looked at. */
  bool isConstant() const { return getPolynomial().isZero(); }
  bool isZero() const { return getConstant().isZero() && isConstant(); }

  SumPair operator+(const SumPair& p) const;
  SumPair operator*(const Constant& c) const;
  SumPair operator-(const SumPair& p) const;

  /** The gcd of the coefficient numerators and the constant's numerator. */
  Integer gcd() const;
  /** The largest bit length of a coefficient or constant numerator. */
  uint64_t maxLength() const;

  /** The ADD of the quotient pair and the remainder pair of s by d. */
  static Node computeQR(const SumPair& s, const Integer& d);

  bool operator==(const SumPair& p) const { return d_node == p.d_node; }
};

}  // namespace tovra::internal::theory::arith::linear

#endif
