#include "theory/fp/theory_fp_type_rules.h"

#include <ostream>

#include "expr/node_manager.h"
#include "options/theory_of_mode.h"
#include "theory/theory.h"
#include "util/fatal_stream.h"
#include "util/floating_point.h"
#include "util/floating_point_convert_sort.h"
#include "util/floating_point_size.h"
#include "util/floating_point_to_bv.h"

namespace tovra::internal::theory::fp {

namespace {

/** Writes msg and gives the null type, for `return fail(...)`. */
TypeNode fail(std::ostream* errOut, const char* msg)
{
  if (errOut != nullptr)
  {
    (*errOut) << msg;
  }
  return TypeNode::null();
}

TypeNode childType(TNode n, size_t i) { return NodeManager::getType(n[i]); }

bool isMaybeFp(const TypeNode& tn)
{
  return tn.isMaybeKind(kind::FLOATINGPOINT_TYPE);
}

bool isMaybeBv(const TypeNode& tn)
{
  return tn.isMaybeKind(kind::BITVECTOR_TYPE);
}

/** The size held by the operator of a conversion to floating point. */
template <class Op>
const FloatingPointSize& targetSize(TNode n)
{
  return n.getOperator().getConst<Op>().getSize();
}

/** The width held by the operator of a conversion to a bit-vector. */
template <class Op>
uint32_t targetWidth(TNode n)
{
  return n.getOperator().getConst<Op>();
}

const char* const s_rmFirst = "first argument must be a rounding mode";
const char* const s_opNonFp =
    "floating-point operation applied to a non floating-point sort";
const char* const s_opMixed = "floating-point operation applied to mixed sorts";

/**
 * The children of a component term are leaves, terms of another theory
 * (such as applications of uninterpreted functions), or, for the
 * floating-point components, conversions from a real.
 */
bool isComponentLeaf(TNode c, bool allowToFpFromReal)
{
  if (c.getNumChildren() == 0)
  {
    return true;
  }
  if (Theory::theoryOf(c, options::TheoryOfMode::Type, THEORY_UF)
      != THEORY_FP)
  {
    return true;
  }
  return allowToFpFromReal && c.getKind() == kind::FLOATINGPOINT_TO_FP_FROM_REAL;
}

/**
 * The conversions to floating point from a rounding mode and a value of
 * another sort: first the rounding mode, then the source sort test.
 */
template <class Op>
TypeNode roundedConversion(NodeManager* nm,
                           TNode n,
                           bool check,
                           std::ostream* errOut,
                           bool (*sourceOk)(const TypeNode&),
                           const char* sourceMsg)
{
  AlwaysAssert(n.getNumChildren() == 2);
  if (check)
  {
    if (!isMaybeRoundingMode(childType(n, 0)))
    {
      return fail(errOut, s_rmFirst);
    }
    if (!sourceOk(childType(n, 1)))
    {
      return fail(errOut, sourceMsg);
    }
  }
  return nm->mkFloatingPointType(targetSize<Op>(n));
}

/** The size of a concrete floating-point sort. */
FloatingPointSize sizeOf(const TypeNode& tn)
{
  return FloatingPointSize(tn.getFloatingPointExponentSize(),
                           tn.getFloatingPointSignificandSize());
}

bool isRealSort(const TypeNode& tn) { return tn.isReal(); }

/** The conversions to a bit-vector; total ones check their fallback. */
template <class Op>
TypeNode toBvConversion(NodeManager* nm,
                        TNode n,
                        bool check,
                        std::ostream* errOut,
                        const char* fpMsg,
                        const char* fallbackMsg)
{
  uint32_t width = targetWidth<Op>(n);
  if (check)
  {
    if (!isMaybeRoundingMode(childType(n, 0)))
    {
      return fail(errOut, s_rmFirst);
    }
    if (!isMaybeFp(childType(n, 1)))
    {
      return fail(errOut, fpMsg);
    }
    if (fallbackMsg != nullptr)
    {
      TypeNode t2 = childType(n, 2);
      if (!isMaybeBv(t2) || (t2.isBitVector() && t2.getBitVectorSize() != width))
      {
        return fail(errOut, fallbackMsg);
      }
    }
  }
  return nm->mkBitVectorType(width);
}

/**
 * Children first to end - 1: the first may be floating-point, the others
 * are comparable to it. Writes nonFpMsg or mixedMsg on a failure.
 */
bool checkFpOperands(TNode n,
                     size_t first,
                     size_t end,
                     std::ostream* errOut,
                     const char* nonFpMsg,
                     const char* mixedMsg)
{
  TypeNode t = childType(n, first);
  if (!isMaybeFp(t))
  {
    fail(errOut, nonFpMsg);
    return false;
  }
  for (size_t i = first + 1; i < end; ++i)
  {
    if (!childType(n, i).isComparableTo(t))
    {
      fail(errOut, mixedMsg);
      return false;
    }
  }
  return true;
}

/** The common checks of the component rules. */
bool checkComponent(TNode n,
                    bool allowToFpFromReal,
                    std::ostream* errOut,
                    const char* sortMsg,
                    const char* leafMsg)
{
  if (!isMaybeFp(childType(n, 0)))
  {
    fail(errOut, sortMsg);
    return false;
  }
  if (!isComponentLeaf(n[0], allowToFpFromReal))
  {
    fail(errOut, leafMsg);
    return false;
  }
  return true;
}

/**
 * The type of the exponent or significand component of n: the width that
 * unpackedWidth gives for the size of the child's sort.
 */
TypeNode componentType(NodeManager* nm,
                       TNode n,
                       std::ostream* errOut,
                       bool check,
                       const char* sortMsg,
                       const char* leafMsg,
                       uint32_t (*unpackedWidth)(const FloatingPointSize&))
{
  if (check && !checkComponent(n, true, errOut, sortMsg, leafMsg))
  {
    return TypeNode::null();
  }
  TypeNode t0 = childType(n, 0);
  if (!t0.isFloatingPoint())
  {
    // An abstract sort carries no size.
    return nm->mkAbstractType(kind::BITVECTOR_TYPE);
  }
  return nm->mkBitVectorType(unpackedWidth(sizeOf(t0)));
}

}  // namespace

bool isMaybeRoundingMode(const TypeNode& tn)
{
  return tn.isRoundingMode() || tn.isFullyAbstract();
}

TypeNode FloatingPointConstantTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode FloatingPointConstantTypeRule::computeType(NodeManager* nm,
                                                    TNode n,
                                                    bool check,
                                                    std::ostream* errOut)
{
  const FloatingPointSize& size = n.getConst<FloatingPoint>().getSize();
  if (check)
  {
    if (size.exponentWidth() < 2)
    {
      return fail(errOut, "constant with invalid exponent size");
    }
    if (size.significandWidth() < 2)
    {
      return fail(errOut, "constant with invalid significand size");
    }
  }
  return nm->mkFloatingPointType(size);
}

TypeNode RoundingModeConstantTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode RoundingModeConstantTypeRule::computeType(NodeManager* nm,
                                                   TNode,
                                                   bool,
                                                   std::ostream*)
{
  return nm->roundingModeType();
}

TypeNode FloatingPointFPTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode FloatingPointFPTypeRule::computeType(NodeManager* nm,
                                              TNode n,
                                              bool check,
                                              std::ostream* errOut)
{
  TypeNode t0 = childType(n, 0);
  TypeNode t1 = childType(n, 1);
  TypeNode t2 = childType(n, 2);
  if (!isMaybeBv(t0) || !isMaybeBv(t1) || !isMaybeBv(t2))
  {
    return fail(errOut, "arguments to fp must be bit vectors");
  }
  if (!t1.isBitVector() || !t2.isBitVector())
  {
    return nm->mkAbstractType(kind::FLOATINGPOINT_TYPE);
  }
  if (check)
  {
    if (t0.isBitVector() && t0.getBitVectorSize() != 1)
    {
      return fail(errOut, "sign bit vector in fp must be 1 bit long");
    }
    if (t1.getBitVectorSize() < 2)
    {
      return fail(errOut, "exponent bit vector in fp is an invalid size");
    }
    if (t2.getBitVectorSize() < 2)
    {
      return fail(errOut, "significand bit vector in fp is an invalid size");
    }
  }
  return nm->mkFloatingPointType(t1.getBitVectorSize(),
                                 t2.getBitVectorSize() + 1);
}

TypeNode FloatingPointTestTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->booleanType();
}

TypeNode FloatingPointTestTypeRule::computeType(NodeManager* nm,
                                                TNode n,
                                                bool check,
                                                std::ostream* errOut)
{
  if (check
      && !checkFpOperands(
          n,
          0,
          n.getNumChildren(),
          errOut,
          "floating-point test applied to a non floating-point sort",
          "floating-point test applied to mixed sorts"))
  {
    return TypeNode::null();
  }
  return nm->booleanType();
}

TypeNode FloatingPointOperationTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode FloatingPointOperationTypeRule::computeType(NodeManager*,
                                                     TNode n,
                                                     bool check,
                                                     std::ostream* errOut)
{
  if (check
      && !checkFpOperands(
          n, 0, n.getNumChildren(), errOut, s_opNonFp, s_opMixed))
  {
    return TypeNode::null();
  }
  return childType(n, 0);
}

TypeNode FloatingPointRoundingOperationTypeRule::preComputeType(NodeManager*,
                                                                TNode)
{
  return TypeNode::null();
}

TypeNode FloatingPointRoundingOperationTypeRule::computeType(
    NodeManager*, TNode n, bool check, std::ostream* errOut)
{
  if (check)
  {
    if (!isMaybeRoundingMode(childType(n, 0)))
    {
      return fail(errOut, s_rmFirst);
    }
    if (!checkFpOperands(
            n, 1, n.getNumChildren(), errOut, s_opNonFp, s_opMixed))
    {
      return TypeNode::null();
    }
  }
  return childType(n, 1);
}

TypeNode FloatingPointPartialOperationTypeRule::preComputeType(NodeManager*,
                                                               TNode)
{
  return TypeNode::null();
}

TypeNode FloatingPointPartialOperationTypeRule::computeType(
    NodeManager*, TNode n, bool check, std::ostream* errOut)
{
  AlwaysAssert(n.getNumChildren() > 0);
  if (check)
  {
    size_t last = n.getNumChildren() - 1;
    if (!checkFpOperands(
            n,
            0,
            last,
            errOut,
            s_opNonFp,
            "floating-point partial operation applied to mixed sorts"))
    {
      return TypeNode::null();
    }
    TypeNode tl = childType(n, last);
    if (!isMaybeBv(tl) || (tl.isBitVector() && tl.getBitVectorSize() != 1))
    {
      return fail(errOut,
                  "floating-point partial operation final argument must be a "
                  "bit-vector of length 1");
    }
  }
  return childType(n, 0);
}

TypeNode FloatingPointToFPIEEEBitVectorTypeRule::preComputeType(NodeManager*,
                                                                TNode)
{
  return TypeNode::null();
}

TypeNode FloatingPointToFPIEEEBitVectorTypeRule::computeType(
    NodeManager* nm, TNode n, bool check, std::ostream* errOut)
{
  AlwaysAssert(n.getNumChildren() == 1);
  const FloatingPointSize& size = targetSize<FloatingPointToFPIEEEBitVector>(n);
  if (check)
  {
    TypeNode t0 = childType(n, 0);
    if (!isMaybeBv(t0))
    {
      return fail(errOut,
                  "conversion to floating-point from bit vector used with sort "
                  "other than bit vector");
    }
    if (t0.isBitVector() && t0.getBitVectorSize() != size.packedWidth())
    {
      return fail(errOut,
                  "conversion to floating-point from bit vector used with bit "
                  "vector length that does not match floating point "
                  "parameters");
    }
  }
  return nm->mkFloatingPointType(size);
}

TypeNode FloatingPointToFPFloatingPointTypeRule::preComputeType(
    NodeManager* nm, TNode n)
{
  return nm->mkFloatingPointType(targetSize<FloatingPointToFPFloatingPoint>(n));
}

TypeNode FloatingPointToFPFloatingPointTypeRule::computeType(
    NodeManager* nm, TNode n, bool check, std::ostream* errOut)
{
  return roundedConversion<FloatingPointToFPFloatingPoint>(
      nm,
      n,
      check,
      errOut,
      isMaybeFp,
      "conversion to floating-point from floating-point used with sort other "
      "than floating-point");
}

TypeNode FloatingPointToFPRealTypeRule::preComputeType(NodeManager* nm,
                                                       TNode n)
{
  return nm->mkFloatingPointType(targetSize<FloatingPointToFPReal>(n));
}

TypeNode FloatingPointToFPRealTypeRule::computeType(NodeManager* nm,
                                                    TNode n,
                                                    bool check,
                                                    std::ostream* errOut)
{
  return roundedConversion<FloatingPointToFPReal>(
      nm,
      n,
      check,
      errOut,
      isRealSort,
      "conversion to floating-point from real used with sort other than real");
}

TypeNode FloatingPointToFPSignedBitVectorTypeRule::preComputeType(
    NodeManager* nm, TNode n)
{
  return nm->mkFloatingPointType(
      targetSize<FloatingPointToFPSignedBitVector>(n));
}

TypeNode FloatingPointToFPSignedBitVectorTypeRule::computeType(
    NodeManager* nm, TNode n, bool check, std::ostream* errOut)
{
  return roundedConversion<FloatingPointToFPSignedBitVector>(
      nm,
      n,
      check,
      errOut,
      isMaybeBv,
      "conversion to floating-point from signed bit vector used with sort "
      "other than bit vector");
}

TypeNode FloatingPointToFPUnsignedBitVectorTypeRule::preComputeType(
    NodeManager* nm, TNode n)
{
  return nm->mkFloatingPointType(
      targetSize<FloatingPointToFPUnsignedBitVector>(n));
}

TypeNode FloatingPointToFPUnsignedBitVectorTypeRule::computeType(
    NodeManager* nm, TNode n, bool check, std::ostream* errOut)
{
  return roundedConversion<FloatingPointToFPUnsignedBitVector>(
      nm,
      n,
      check,
      errOut,
      isMaybeBv,
      "conversion to floating-point from unsigned bit vector used with sort "
      "other than bit vector");
}

TypeNode FloatingPointToUBVTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return nm->mkBitVectorType(targetWidth<FloatingPointToUBV>(n));
}

TypeNode FloatingPointToUBVTypeRule::computeType(NodeManager* nm,
                                                 TNode n,
                                                 bool check,
                                                 std::ostream* errOut)
{
  AlwaysAssert(n.getNumChildren() == 2);
  return toBvConversion<FloatingPointToUBV>(
      nm,
      n,
      check,
      errOut,
      "conversion to unsigned bit vector used with a sort other than "
      "floating-point",
      nullptr);
}

TypeNode FloatingPointToSBVTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return nm->mkBitVectorType(targetWidth<FloatingPointToSBV>(n));
}

TypeNode FloatingPointToSBVTypeRule::computeType(NodeManager* nm,
                                                 TNode n,
                                                 bool check,
                                                 std::ostream* errOut)
{
  AlwaysAssert(n.getNumChildren() == 2);
  return toBvConversion<FloatingPointToSBV>(
      nm,
      n,
      check,
      errOut,
      "conversion to signed bit vector used with a sort other than "
      "floating-point",
      nullptr);
}

TypeNode FloatingPointToUBVTotalTypeRule::preComputeType(NodeManager* nm,
                                                         TNode n)
{
  return nm->mkBitVectorType(targetWidth<FloatingPointToUBVTotal>(n));
}

TypeNode FloatingPointToUBVTotalTypeRule::computeType(NodeManager* nm,
                                                      TNode n,
                                                      bool check,
                                                      std::ostream* errOut)
{
  AlwaysAssert(n.getNumChildren() == 3);
  return toBvConversion<FloatingPointToUBVTotal>(
      nm,
      n,
      check,
      errOut,
      "conversion to unsigned bit vector totalused with a sort other than "
      "floating-point",
      "conversion to unsigned bit vector totalneeds a bit vector of the same "
      "lengthas last argument");
}

TypeNode FloatingPointToSBVTotalTypeRule::preComputeType(NodeManager* nm,
                                                         TNode n)
{
  return nm->mkBitVectorType(targetWidth<FloatingPointToSBVTotal>(n));
}

TypeNode FloatingPointToSBVTotalTypeRule::computeType(NodeManager* nm,
                                                      TNode n,
                                                      bool check,
                                                      std::ostream* errOut)
{
  AlwaysAssert(n.getNumChildren() == 3);
  return toBvConversion<FloatingPointToSBVTotal>(
      nm,
      n,
      check,
      errOut,
      "conversion to signed bit vector used with a sort other than "
      "floating-point",
      "conversion to signed bit vector totalneeds a bit vector of the same "
      "lengthas last argument");
}

TypeNode FloatingPointToRealTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->realType();
}

TypeNode FloatingPointToRealTypeRule::computeType(NodeManager* nm,
                                                  TNode n,
                                                  bool check,
                                                  std::ostream* errOut)
{
  AlwaysAssert(n.getNumChildren() == 1);
  if (check && !isMaybeFp(childType(n, 0)))
  {
    return fail(errOut,
                "floating-point to real applied to a non floating-point sort");
  }
  return nm->realType();
}

TypeNode FloatingPointToRealTotalTypeRule::preComputeType(NodeManager* nm,
                                                          TNode)
{
  return nm->realType();
}

TypeNode FloatingPointToRealTotalTypeRule::computeType(NodeManager* nm,
                                                       TNode n,
                                                       bool check,
                                                       std::ostream* errOut)
{
  AlwaysAssert(n.getNumChildren() == 2);
  if (check)
  {
    if (!isMaybeFp(childType(n, 0)))
    {
      return fail(errOut,
                  "floating-point to real total applied to a non "
                  "floating-point sort");
    }
    if (!childType(n, 1).isReal())
    {
      return fail(errOut,
                  "floating-point to real total needs a real second argument");
    }
  }
  return nm->realType();
}

TypeNode FloatingPointComponentBit::preComputeType(NodeManager* nm, TNode)
{
  return nm->mkBitVectorType(1);
}

TypeNode FloatingPointComponentBit::computeType(NodeManager* nm,
                                                TNode n,
                                                bool check,
                                                std::ostream* errOut)
{
  if (check
      && !checkComponent(
          n,
          true,
          errOut,
          "floating-point bit component applied to a non floating-point sort",
          "floating-point bit component applied to a non leaf / to_fp leaf "
          "node"))
  {
    return TypeNode::null();
  }
  return nm->mkBitVectorType(1);
}

TypeNode FloatingPointComponentExponent::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode FloatingPointComponentExponent::computeType(NodeManager* nm,
                                                     TNode n,
                                                     bool check,
                                                     std::ostream* errOut)
{
  return componentType(nm,
                       n,
                       errOut,
                       check,
                       "floating-point exponent component applied to a non "
                       "floating-point sort",
                       "floating-point exponent component applied to a non "
                       "leaf / to_fp node",
                       FloatingPoint::getUnpackedExponentWidth);
}

TypeNode FloatingPointComponentSignificand::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode FloatingPointComponentSignificand::computeType(NodeManager* nm,
                                                        TNode n,
                                                        bool check,
                                                        std::ostream* errOut)
{
  return componentType(nm,
                       n,
                       errOut,
                       check,
                       "floating-point significand component applied to a "
                       "non floating-point sort",
                       "floating-point significand component applied to a "
                       "non leaf / to_fp node",
                       FloatingPoint::getUnpackedSignificandWidth);
}

TypeNode RoundingModeBitBlast::preComputeType(NodeManager* nm, TNode)
{
  return nm->mkBitVectorType(5);
}

TypeNode RoundingModeBitBlast::computeType(NodeManager* nm,
                                           TNode n,
                                           bool check,
                                           std::ostream* errOut)
{
  if (check)
  {
    if (!isMaybeRoundingMode(childType(n, 0)))
    {
      return fail(
          errOut,
          "rounding mode bit-blast applied to a non rounding-mode sort");
    }
    if (!isComponentLeaf(n[0], false))
    {
      return fail(errOut, "rounding mode bit-blast applied to a non leaf node");
    }
  }
  return nm->mkBitVectorType(5);
}

}  // namespace tovra::internal::theory::fp
