// Type rules of the arithmetic kinds that the generic simple rule does not
// cover. A rule reports an ill-typed term with one complaint on errOut and
// the null type.
#ifndef TOVRA__THEORY__ARITH__THEORY_ARITH_TYPE_RULES_H
#define TOVRA__THEORY__ARITH__THEORY_ARITH_TYPE_RULES_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal {

class NodeManager;

namespace theory::arith {

/** Real or Integer, or the fully abstract type. */
bool isMaybeRealOrInt(const TypeNode& tn);
/** Integer, or the fully abstract type. */
bool isMaybeInteger(const TypeNode& tn);

/**
 * CONST_RATIONAL is Real and CONST_INTEGER Integer; a checked integer
 * constant with a fractional value throws.
 */
class ArithConstantTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

/** REAL_ALGEBRAIC_NUMBER_OP: Real. */
class ArithRealAlgebraicNumberOpTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

/** REAL_ALGEBRAIC_NUMBER: Real. */
class ArithRealAlgebraicNumberTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

/**
 * Sums, products, subtraction, negation, absolute value and division:
 * Integer over integer children, the fully abstract type over an abstract
 * child, else Real; divisions are always Real.
 */
class ArithOperatorTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

/** LT, LEQ, GT, GEQ: Boolean over two arithmetic sides. */
class ArithRelationTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

/** PI: the type it was made with, which must be Real. */
class RealNullaryOperatorTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

/** IAND: Integer over two integers, with a positive width. */
class IAndTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

/** POW: the common arithmetic type of base and exponent. */
class PowTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

/** INDEXED_ROOT_PREDICATE: Boolean over a Boolean and a polynomial. */
class IndexedRootPredicateTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

}  // namespace theory::arith
}  // namespace tovra::internal

#endif
