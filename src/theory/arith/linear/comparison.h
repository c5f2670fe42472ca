// The normal form of an arithmetic literal: a polynomial related to a
// constant (GT, GEQ or their negations), or one monomial equal to a
// polynomial (EQUAL or its negation). Less-than and disequality are never
// terms of their own; over integer sums every inequality is GEQ or its
// negation, tightened to integral bounds.
#ifndef TOVRA__THEORY__ARITH__LINEAR__COMPARISON_H
#define TOVRA__THEORY__ARITH__LINEAR__COMPARISON_H

#include <tuple>

#include "theory/arith/linear/delta_rational.h"
#include "theory/arith/linear/normal_form.h"
#include "theory/arith/linear/sum_pair.h"

namespace tovra::internal::theory::arith::linear {

/**
 * The relation of the negated literal: EQUAL and DISTINCT swap, LT and GEQ,
 * LEQ and GT; NOT for any other kind.
 */
Kind negateComparisonKind(Kind k);
/** The relation with its sides exchanged: LT and GT, LEQ and GEQ swap. */
Kind reverseRelationKind(Kind k);

class Comparison : public NodeWrapper
{
 public:
  explicit Comparison(Node n) : NodeWrapper(std::move(n)) {}
  Comparison(NodeManager* nm, bool val) : NodeWrapper(nm->mkConst(val)) {}

  /**
   * The normal form of (k l r), possibly a Boolean constant; k is one of
   * EQUAL, DISTINCT, LT, LEQ, GT and GEQ.
   */
  static Comparison mkComparison(NodeManager* nm,
                                 Kind k,
                                 const Polynomial& l,
                                 const Polynomial& r);
  static Comparison parseNormalForm(Node n) { return Comparison(std::move(n)); }

  /** The relation a literal stands for; UNDEFINED_KIND for other shapes. */
  static Kind comparisonKind(TNode n);
  Kind comparisonKind() const { return comparisonKind(d_node); }

  bool isNormalForm() const;
  bool isNormalGT() const;
  bool isNormalGEQ() const;
  bool isNormalLT() const;
  bool isNormalLEQ() const;
  bool isNormalEquality() const;
  bool isNormalDistinct() const;
  bool isNormalEqualityOrDisequality() const;
  bool isBoolean() const { return d_node.getKind() == kind::CONST_BOOLEAN; }

  Polynomial getLeft() const;
  Polynomial getRight() const;
  bool rightIsConstant() const;
  bool allIntegralVariables() const;
  bool debugIsIntegral() const;

  /** (left - right, kind, c); with split the constant moves right. */
  std::tuple<Polynomial, Kind, Constant> decompose(bool split) const;
  SumPair toSumPair() const;
  /** The variable part, sign-normalised: the term of the slack variable. */
  Polynomial normalizedVariablePart() const;
  /** The bound on the normalised variable part. */
  DeltaRational normalizedDeltaRational() const;

  /** (k p c); k is GT or GEQ. */
  static Node toNode(Kind k, const Polynomial& p, const Constant& c);
  /** EQUAL, GT, GEQ as such; LT, LEQ and DISTINCT as negations. */
  static Node toNode(Kind k, const Polynomial& l, const Polynomial& r);

  bool operator==(const Comparison& c) const { return d_node == c.d_node; }

 private:
  static Node mkRatEquality(const Polynomial& p);
  static Node mkRatInequality(Kind k, const Polynomial& p);
  static Node mkIntInequality(Kind k, const Polynomial& p);
  static Node mkIntEquality(NodeManager* nm, const Polynomial& p);
  /** The relation node: the child of a NOT, else the node itself. */
  TNode relation() const;
};

}  // namespace tovra::internal::theory::arith::linear

#endif
