// Type rules of the floating-point kinds. A rule never throws for a bad
// argument: it writes its complaint to the error stream, when there is one,
// and returns the null type. preComputeType gives the type when the kind
// and the operator alone decide it.
#ifndef TOVRA__THEORY__FP__THEORY_FP_TYPE_RULES_H
#define TOVRA__THEORY__FP__THEORY_FP_TYPE_RULES_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal {

class NodeManager;

namespace theory::fp {

/** The rounding-mode sort or the fully abstract sort. */
bool isMaybeRoundingMode(const TypeNode& tn);

#define TOVRA_FP_TYPE_RULE(name)                              \
  class name                                                  \
  {                                                           \
   public:                                                    \
    static TypeNode preComputeType(NodeManager* nm, TNode n); \
    static TypeNode computeType(NodeManager* nm,              \
                                TNode n,                      \
                                bool check,                   \
                                std::ostream* errOut);        \
  }

/** CONST_FLOATINGPOINT: the sort of the constant's size. */
TOVRA_FP_TYPE_RULE(FloatingPointConstantTypeRule);
/** CONST_ROUNDINGMODE: the rounding-mode sort. */
TOVRA_FP_TYPE_RULE(RoundingModeConstantTypeRule);
/** FLOATINGPOINT_FP: sign, exponent and trailing significand. */
TOVRA_FP_TYPE_RULE(FloatingPointFPTypeRule);
/** Comparisons and classification tests: Boolean. */
TOVRA_FP_TYPE_RULE(FloatingPointTestTypeRule);
/** abs, neg, rem, min, max: the sort of the first argument. */
TOVRA_FP_TYPE_RULE(FloatingPointOperationTypeRule);
/** Operations taking a rounding mode first: the sort of the second. */
TOVRA_FP_TYPE_RULE(FloatingPointRoundingOperationTypeRule);
/** min/max made total by a final one-bit argument. */
TOVRA_FP_TYPE_RULE(FloatingPointPartialOperationTypeRule);
/** to_fp of an IEEE bit-vector. */
TOVRA_FP_TYPE_RULE(FloatingPointToFPIEEEBitVectorTypeRule);
/** to_fp of a floating-point value. */
TOVRA_FP_TYPE_RULE(FloatingPointToFPFloatingPointTypeRule);
/** to_fp of a real. */
TOVRA_FP_TYPE_RULE(FloatingPointToFPRealTypeRule);
/** to_fp of a signed bit-vector. */
TOVRA_FP_TYPE_RULE(FloatingPointToFPSignedBitVectorTypeRule);
/** to_fp_unsigned of an unsigned bit-vector. */
TOVRA_FP_TYPE_RULE(FloatingPointToFPUnsignedBitVectorTypeRule);
/** fp.to_ubv: the operator's width. */
TOVRA_FP_TYPE_RULE(FloatingPointToUBVTypeRule);
/** fp.to_sbv: the operator's width. */
TOVRA_FP_TYPE_RULE(FloatingPointToSBVTypeRule);
/** fp.to_ubv with a fallback bit-vector. */
TOVRA_FP_TYPE_RULE(FloatingPointToUBVTotalTypeRule);
/** fp.to_sbv with a fallback bit-vector. */
TOVRA_FP_TYPE_RULE(FloatingPointToSBVTotalTypeRule);
/** fp.to_real: Real. */
TOVRA_FP_TYPE_RULE(FloatingPointToRealTypeRule);
/** fp.to_real with a fallback real: Real. */
TOVRA_FP_TYPE_RULE(FloatingPointToRealTotalTypeRule);
/** The NaN, infinity, zero and sign components: one bit. */
TOVRA_FP_TYPE_RULE(FloatingPointComponentBit);
/** The exponent component: the unpacked exponent width. */
TOVRA_FP_TYPE_RULE(FloatingPointComponentExponent);
/** The significand component: the significand width. */
TOVRA_FP_TYPE_RULE(FloatingPointComponentSignificand);
/** The one-hot encoding of a rounding mode: five bits. */
TOVRA_FP_TYPE_RULE(RoundingModeBitBlast);

#undef TOVRA_FP_TYPE_RULE

}  // namespace theory::fp
}  // namespace tovra::internal

#endif
