// Type rules of the bit-vector kinds. A rule never throws: it writes its
// complaint to the error stream, when there is one, and returns the null
// type. preComputeType gives the type when it follows from the term alone.
#ifndef TOVRA__THEORY__BV__THEORY_BV_TYPE_RULES_H
#define TOVRA__THEORY__BV__THEORY_BV_TYPE_RULES_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal {

class NodeManager;

namespace theory::bv {

/** Boolean or fully abstract. */
bool isMaybeBoolean(const TypeNode& tn);
/** Whether tn may be a bit-vector type; complains when it may not. */
bool checkMaybeBitVector(const TypeNode& tn, std::ostream* errOut);
/** The abstract bit-vector type for the fully abstract type, else tn. */
TypeNode ensureBv(NodeManager* nm, const TypeNode& tn);

#define TOVRA_BV_TYPE_RULE(name)                              \
  class name                                                  \
  {                                                           \
   public:                                                    \
    static TypeNode preComputeType(NodeManager* nm, TNode n); \
    static TypeNode computeType(NodeManager* nm,              \
                                TNode n,                      \
                                bool check,                   \
                                std::ostream* errOut);        \
  }

/** CONST_BITVECTOR: the width of the constant. */
TOVRA_BV_TYPE_RULE(BitVectorConstantTypeRule);
/** CONST_BITVECTOR_SYMBOLIC: the width given by child 1, or abstract. */
TOVRA_BV_TYPE_RULE(BitVectorConstantSymbolicTypeRule);
/** Operators whose result has the width of their operands. */
TOVRA_BV_TYPE_RULE(BitVectorFixedWidthTypeRule);
/** Comparisons and overflow predicates: Boolean. */
TOVRA_BV_TYPE_RULE(BitVectorPredicateTypeRule);
/** Comparisons returning one bit: width 1. */
TOVRA_BV_TYPE_RULE(BitVectorBVPredTypeRule);
/** Reductions: width 1. */
TOVRA_BV_TYPE_RULE(BitVectorRedTypeRule);
/** BITVECTOR_SIZE: Integer. */
TOVRA_BV_TYPE_RULE(BitVectorSizeTypeRule);
/** BITVECTOR_CONCAT: the sum of the widths, or abstract. */
TOVRA_BV_TYPE_RULE(BitVectorConcatTypeRule);
/** BITVECTOR_FROM_BOOLS: one bit per Boolean child. */
TOVRA_BV_TYPE_RULE(BitVectorToBVTypeRule);
/** BITVECTOR_ITE: the type of the branches. */
TOVRA_BV_TYPE_RULE(BitVectorITETypeRule);
/** BITVECTOR_BIT: Boolean. */
TOVRA_BV_TYPE_RULE(BitVectorBitTypeRule);
/** BITVECTOR_EXTRACT: width high - low + 1. */
TOVRA_BV_TYPE_RULE(BitVectorExtractTypeRule);
/** BITVECTOR_REPEAT: the width times the count, or abstract. */
TOVRA_BV_TYPE_RULE(BitVectorRepeatTypeRule);
/** Zero and sign extension: the width plus the amount, or abstract. */
TOVRA_BV_TYPE_RULE(BitVectorExtendTypeRule);
/** BITVECTOR_EAGER_ATOM: Boolean. */
TOVRA_BV_TYPE_RULE(BitVectorEagerAtomTypeRule);
/** BITVECTOR_ACKERMANNIZE_UDIV: the type of the child. */
TOVRA_BV_TYPE_RULE(BitVectorAckermanizationUdivTypeRule);
/** BITVECTOR_ACKERMANNIZE_UREM: the type of the child. */
TOVRA_BV_TYPE_RULE(BitVectorAckermanizationUremTypeRule);

#undef TOVRA_BV_TYPE_RULE

}  // namespace theory::bv
}  // namespace tovra::internal

#endif
