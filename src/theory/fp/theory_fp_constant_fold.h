// Evaluation of floating-point operations on values: the last step of the
// floating-point rewriter, reached when the arguments of a term are
// constants (a total operator may keep one non-constant fallback, which
// makes it fold as its partial form). Every function answers DONE; an
// operation without a defined result leaves the term unchanged.
#ifndef TOVRA__THEORY__FP__THEORY_FP_CONSTANT_FOLD_H
#define TOVRA__THEORY__FP__THEORY_FP_CONSTANT_FOLD_H

#include "expr/node.h"
#include "theory/theory_rewriter.h"

namespace tovra::internal {

class NodeManager;

namespace theory::fp::constantFold {

#define TOVRA_FP_FOLD(name) \
  RewriteResponse name(NodeManager* nm, TNode node, bool isPreRewrite)

TOVRA_FP_FOLD(fpLiteral);
TOVRA_FP_FOLD(abs);
TOVRA_FP_FOLD(neg);
TOVRA_FP_FOLD(add);
TOVRA_FP_FOLD(mult);
TOVRA_FP_FOLD(div);
TOVRA_FP_FOLD(fma);
TOVRA_FP_FOLD(sqrt);
TOVRA_FP_FOLD(rti);
TOVRA_FP_FOLD(rem);
TOVRA_FP_FOLD(min);
TOVRA_FP_FOLD(max);
TOVRA_FP_FOLD(minTotal);
TOVRA_FP_FOLD(maxTotal);
TOVRA_FP_FOLD(equal);
TOVRA_FP_FOLD(leq);
TOVRA_FP_FOLD(lt);
TOVRA_FP_FOLD(isNormal);
TOVRA_FP_FOLD(isSubnormal);
TOVRA_FP_FOLD(isZero);
TOVRA_FP_FOLD(isInfinite);
TOVRA_FP_FOLD(isNaN);
TOVRA_FP_FOLD(isNegative);
TOVRA_FP_FOLD(isPositive);
TOVRA_FP_FOLD(convertFromIEEEBitVectorLiteral);
TOVRA_FP_FOLD(constantConvert);
TOVRA_FP_FOLD(convertFromRealLiteral);
TOVRA_FP_FOLD(convertFromSBV);
TOVRA_FP_FOLD(convertFromUBV);
TOVRA_FP_FOLD(convertToUBV);
TOVRA_FP_FOLD(convertToSBV);
TOVRA_FP_FOLD(convertToUBVTotal);
TOVRA_FP_FOLD(convertToSBVTotal);
TOVRA_FP_FOLD(convertToReal);
TOVRA_FP_FOLD(convertToRealTotal);
TOVRA_FP_FOLD(componentFlag);
TOVRA_FP_FOLD(componentExponent);
TOVRA_FP_FOLD(componentSignificand);
TOVRA_FP_FOLD(roundingModeBitBlast);

#undef TOVRA_FP_FOLD

}  // namespace theory::fp::constantFold
}  // namespace tovra::internal

#endif
