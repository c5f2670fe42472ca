#include "theory/fp/theory_fp_constant_fold.h"

#include "expr/node_manager.h"
#include "theory/fp/rounding_mode_code.h"
#include "util/bitvector.h"
#include "util/fatal_stream.h"
#include "util/floating_point.h"
#include "util/floating_point_convert_sort.h"
#include "util/floating_point_size.h"
#include "util/floating_point_to_bv.h"
#include "util/rational.h"
#include "util/rounding_mode.h"

namespace tovra::internal::theory::fp::constantFold {

namespace {

RewriteResponse done(Node n) { return RewriteResponse(RewriteStatus::DONE, n); }

RoundingMode rmOf(TNode n) { return n.getConst<RoundingMode>(); }

const FloatingPoint& fpOf(TNode n) { return n.getConst<FloatingPoint>(); }

/** The result of a partial operation: the value, or the term unchanged. */
template <class T>
RewriteResponse partial(NodeManager* nm,
                        TNode node,
                        const std::pair<T, bool>& result)
{
  return done(result.second ? nm->mkConst(result.first) : Node(node));
}

/** The width held by the operator of a conversion to a bit-vector. */
template <class Op>
uint32_t widthOf(TNode node)
{
  return node.getOperator().getConst<Op>();
}

/** The size held by the operator of a conversion to floating point. */
template <class Op>
const FloatingPointSize& sizeOf(TNode node)
{
  return node.getOperator().getConst<Op>().getSize();
}

RewriteResponse minMax(NodeManager* nm, TNode node, bool isMin)
{
  const FloatingPoint& a = fpOf(node[0]);
  const FloatingPoint& b = fpOf(node[1]);
  return partial(nm, node, isMin ? a.min(b) : a.max(b));
}

/** The total forms: the zero-case bit chooses when it is a constant. */
RewriteResponse minMaxTotal(NodeManager* nm, TNode node, bool isMin)
{
  if (!node[2].isConst())
  {
    return minMax(nm, node, isMin);
  }
  const FloatingPoint& a = fpOf(node[0]);
  const FloatingPoint& b = fpOf(node[1]);
  bool zeroCaseLeft = node[2].getConst<BitVector>().isBitSet(0);
  return done(nm->mkConst(isMin ? a.minTotal(b, zeroCaseLeft)
                                : a.maxTotal(b, zeroCaseLeft)));
}

template <class Op>
RewriteResponse toBv(NodeManager* nm, TNode node, bool isSigned)
{
  return partial(nm,
                 node,
                 fpOf(node[1]).convertToBV(
                     widthOf<Op>(node), rmOf(node[0]), isSigned));
}

template <class Op>
RewriteResponse toBvTotal(NodeManager* nm, TNode node, bool isSigned)
{
  if (!node[2].isConst())
  {
    return toBv<Op>(nm, node, isSigned);
  }
  return done(nm->mkConst(fpOf(node[1]).convertToBVTotal(
      widthOf<Op>(node),
      rmOf(node[0]),
      isSigned,
      node[2].getConst<BitVector>())));
}

RewriteResponse boolean(NodeManager* nm, bool b) { return done(nm->mkConst(b)); }

RewriteResponse bit(NodeManager* nm, bool b)
{
  return done(nm->mkConst(BitVector(1u, b ? 1u : 0u)));
}

}  // namespace

RewriteResponse fpLiteral(NodeManager* nm, TNode node, bool)
{
  const BitVector& s = node[0].getConst<BitVector>();
  const BitVector& e = node[1].getConst<BitVector>();
  const BitVector& t = node[2].getConst<BitVector>();
  return done(nm->mkConst(
      FloatingPoint(e.getSize(), t.getSize() + 1, s.concat(e).concat(t))));
}

RewriteResponse abs(NodeManager* nm, TNode node, bool)
{
  return done(nm->mkConst(fpOf(node[0]).absolute()));
}

RewriteResponse neg(NodeManager* nm, TNode node, bool)
{
  return done(nm->mkConst(fpOf(node[0]).negate()));
}

RewriteResponse add(NodeManager* nm, TNode node, bool)
{
  return done(nm->mkConst(fpOf(node[1]).add(rmOf(node[0]), fpOf(node[2]))));
}

RewriteResponse mult(NodeManager* nm, TNode node, bool)
{
  return done(nm->mkConst(fpOf(node[1]).mult(rmOf(node[0]), fpOf(node[2]))));
}

RewriteResponse div(NodeManager* nm, TNode node, bool)
{
  return done(nm->mkConst(fpOf(node[1]).div(rmOf(node[0]), fpOf(node[2]))));
}

RewriteResponse fma(NodeManager* nm, TNode node, bool)
{
  return done(nm->mkConst(
      fpOf(node[1]).fma(rmOf(node[0]), fpOf(node[2]), fpOf(node[3]))));
}

RewriteResponse sqrt(NodeManager* nm, TNode node, bool)
{
  return done(nm->mkConst(fpOf(node[1]).sqrt(rmOf(node[0]))));
}

RewriteResponse rti(NodeManager* nm, TNode node, bool)
{
  return done(nm->mkConst(fpOf(node[1]).rti(rmOf(node[0]))));
}

RewriteResponse rem(NodeManager* nm, TNode node, bool)
{
  return done(nm->mkConst(fpOf(node[0]).rem(fpOf(node[1]))));
}

RewriteResponse min(NodeManager* nm, TNode node, bool)
{
  return minMax(nm, node, true);
}

RewriteResponse max(NodeManager* nm, TNode node, bool)
{
  return minMax(nm, node, false);
}

RewriteResponse minTotal(NodeManager* nm, TNode node, bool)
{
  return minMaxTotal(nm, node, true);
}

RewriteResponse maxTotal(NodeManager* nm, TNode node, bool)
{
  return minMaxTotal(nm, node, false);
}

RewriteResponse equal(NodeManager* nm, TNode node, bool)
{
  TypeNode t = node[0].getType(true);
  if (t.isFloatingPoint())
  {
    return boolean(nm, fpOf(node[0]) == fpOf(node[1]));
  }
  if (t.isRoundingMode())
  {
    return boolean(nm, rmOf(node[0]) == rmOf(node[1]));
  }
  Unreachable() << "Equality of unknown type";
}

RewriteResponse leq(NodeManager* nm, TNode node, bool)
{
  return boolean(nm, fpOf(node[0]) <= fpOf(node[1]));
}

RewriteResponse lt(NodeManager* nm, TNode node, bool)
{
  return boolean(nm, fpOf(node[0]) < fpOf(node[1]));
}

RewriteResponse isNormal(NodeManager* nm, TNode node, bool)
{
  return boolean(nm, fpOf(node[0]).isNormal());
}

RewriteResponse isSubnormal(NodeManager* nm, TNode node, bool)
{
  return boolean(nm, fpOf(node[0]).isSubnormal());
}

RewriteResponse isZero(NodeManager* nm, TNode node, bool)
{
  return boolean(nm, fpOf(node[0]).isZero());
}

RewriteResponse isInfinite(NodeManager* nm, TNode node, bool)
{
  return boolean(nm, fpOf(node[0]).isInfinite());
}

RewriteResponse isNaN(NodeManager* nm, TNode node, bool)
{
  return boolean(nm, fpOf(node[0]).isNaN());
}

RewriteResponse isNegative(NodeManager* nm, TNode node, bool)
{
  return boolean(nm, fpOf(node[0]).isNegative());
}

RewriteResponse isPositive(NodeManager* nm, TNode node, bool)
{
  return boolean(nm, fpOf(node[0]).isPositive());
}

RewriteResponse convertFromIEEEBitVectorLiteral(NodeManager* nm,
                                                TNode node,
                                                bool)
{
  return done(nm->mkConst(
      FloatingPoint(sizeOf<FloatingPointToFPIEEEBitVector>(node),
                    node[0].getConst<BitVector>())));
}

RewriteResponse constantConvert(NodeManager* nm, TNode node, bool)
{
  return done(nm->mkConst(fpOf(node[1]).convert(
      sizeOf<FloatingPointToFPFloatingPoint>(node), rmOf(node[0]))));
}

RewriteResponse convertFromRealLiteral(NodeManager* nm, TNode node, bool)
{
  return done(nm->mkConst(FloatingPoint(sizeOf<FloatingPointToFPReal>(node),
                                        rmOf(node[0]),
                                        node[1].getConst<Rational>())));
}

RewriteResponse convertFromSBV(NodeManager* nm, TNode node, bool)
{
  const FloatingPointSize& size = sizeOf<FloatingPointToFPSignedBitVector>(node);
  const BitVector& v = node[1].getConst<BitVector>();
  if (v.getSize() == 1)
  {
    // As a signed number the bit 1 is -1: convert 1 and negate it.
    FloatingPoint r(size, rmOf(node[0]), v, false);
    return done(nm->mkConst(v.isBitSet(0) ? r.negate() : r));
  }
  return done(nm->mkConst(FloatingPoint(size, rmOf(node[0]), v, true)));
}

RewriteResponse convertFromUBV(NodeManager* nm, TNode node, bool)
{
  return done(nm->mkConst(
      FloatingPoint(sizeOf<FloatingPointToFPUnsignedBitVector>(node),
                    rmOf(node[0]),
                    node[1].getConst<BitVector>(),
                    false)));
}

RewriteResponse convertToUBV(NodeManager* nm, TNode node, bool)
{
  return toBv<FloatingPointToUBV>(nm, node, false);
}

RewriteResponse convertToSBV(NodeManager* nm, TNode node, bool)
{
  return toBv<FloatingPointToSBV>(nm, node, true);
}

RewriteResponse convertToUBVTotal(NodeManager* nm, TNode node, bool)
{
  return toBvTotal<FloatingPointToUBVTotal>(
      nm, node, false);
}

RewriteResponse convertToSBVTotal(NodeManager* nm, TNode node, bool)
{
  return toBvTotal<FloatingPointToSBVTotal>(
      nm, node, true);
}

RewriteResponse convertToReal(NodeManager* nm, TNode node, bool)
{
  std::pair<Rational, bool> r = fpOf(node[0]).convertToRational();
  return done(r.second ? nm->mkConstReal(r.first) : Node(node));
}

RewriteResponse convertToRealTotal(NodeManager* nm, TNode node, bool)
{
  if (!node[1].isConst())
  {
    return convertToReal(nm, node, false);
  }
  return done(nm->mkConstReal(fpOf(node[0]).convertToRationalTotal(
      node[1].getConst<Rational>())));
}

RewriteResponse componentFlag(NodeManager* nm, TNode node, bool)
{
  const FloatingPoint& a = fpOf(node[0]);
  switch (node.getKind())
  {
    case kind::FLOATINGPOINT_COMPONENT_NAN: return bit(nm, a.isNaN());
    case kind::FLOATINGPOINT_COMPONENT_INF: return bit(nm, a.isInfinite());
    case kind::FLOATINGPOINT_COMPONENT_ZERO: return bit(nm, a.isZero());
    case kind::FLOATINGPOINT_COMPONENT_SIGN: return bit(nm, a.getSign());
    default: Unreachable() << "Unknown kind used in componentFlag";
  }
}

RewriteResponse componentExponent(NodeManager* nm, TNode node, bool)
{
  return done(nm->mkConst(fpOf(node[0]).getExponent()));
}

RewriteResponse componentSignificand(NodeManager* nm, TNode node, bool)
{
  return done(nm->mkConst(fpOf(node[0]).getSignificand()));
}

RewriteResponse roundingModeBitBlast(NodeManager* nm, TNode node, bool)
{
  uint32_t code = roundingModeCode(rmOf(node[0]));
  if (code == 0)
  {
    Unreachable() << "Unknown rounding mode in roundingModeBitBlast";
  }
  return done(nm->mkConst(BitVector(s_roundingModeCodeWidth, code)));
}

}  // namespace tovra::internal::theory::fp::constantFold
