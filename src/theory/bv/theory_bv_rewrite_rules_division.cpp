// The rules of unsigned division and remainder and of the three shifts:
// constant operands folded, division and remainder by a power of two and
// shifts by a constant amount turned into extractions and concatenations,
// trivial divisors and operands settled.
#include <cstdint>

#include "expr/node_manager.h"
#include "theory/bv/theory_bv_rewrite_rules.h"
#include "theory/bv/theory_bv_utils.h"
#include "util/bitvector.h"
#include "util/integer.h"

namespace tovra::internal::theory::bv {

namespace {

bool isConstFold(TNode t, Kind k)
{
  return t.getKind() == k && utils::isBvConstTerm(t);
}

Node fold(TNode t, BitVector (BitVector::*op)(const BitVector&) const)
{
  const BitVector& x = t[0].getConst<BitVector>();
  const BitVector& y = t[1].getConst<BitVector>();
  return utils::mkConst(t.getNodeManager(), (x.*op)(y));
}

/** Whether the divisor is 2^k itself (not a negated power). */
bool hasPow2Divisor(TNode t)
{
  bool isNeg = false;
  return utils::isPow2Const(t[1], isNeg) != 0 && !isNeg;
}

/** k for the divisor 2^k. */
uint32_t divisorExponent(TNode t)
{
  bool isNeg = false;
  return utils::isPow2Const(t[1], isNeg) - 1;
}

}  // namespace

template <>
bool RewriteRule<RewriteRuleId::UdivConstFold>::applies(TNode t)
{
  return isConstFold(t, kind::BITVECTOR_UDIV);
}

template <>
Node RewriteRule<RewriteRuleId::UdivConstFold>::apply(TNode t)
{
  return fold(t, &BitVector::unsignedDivTotal);
}

template <>
bool RewriteRule<RewriteRuleId::UremConstFold>::applies(TNode t)
{
  return isConstFold(t, kind::BITVECTOR_UREM);
}

template <>
Node RewriteRule<RewriteRuleId::UremConstFold>::apply(TNode t)
{
  return fold(t, &BitVector::unsignedRemTotal);
}

template <>
bool RewriteRule<RewriteRuleId::ShlConstFold>::applies(TNode t)
{
  return isConstFold(t, kind::BITVECTOR_SHL);
}

template <>
Node RewriteRule<RewriteRuleId::ShlConstFold>::apply(TNode t)
{
  return fold(t, &BitVector::leftShift);
}

template <>
bool RewriteRule<RewriteRuleId::LshrConstFold>::applies(TNode t)
{
  return isConstFold(t, kind::BITVECTOR_LSHR);
}

template <>
Node RewriteRule<RewriteRuleId::LshrConstFold>::apply(TNode t)
{
  return fold(t, &BitVector::logicalRightShift);
}

template <>
bool RewriteRule<RewriteRuleId::AshrConstFold>::applies(TNode t)
{
  return isConstFold(t, kind::BITVECTOR_ASHR);
}

template <>
Node RewriteRule<RewriteRuleId::AshrConstFold>::apply(TNode t)
{
  return fold(t, &BitVector::arithRightShift);
}

template <>
bool RewriteRule<RewriteRuleId::UdivZero>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_UDIV && utils::isZero(t[1]);
}

template <>
Node RewriteRule<RewriteRuleId::UdivZero>::apply(TNode t)
{
  return utils::mkOnes(t.getNodeManager(), utils::getSize(t));
}

template <>
bool RewriteRule<RewriteRuleId::UdivOne>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_UDIV && utils::isOne(t[1]);
}

template <>
Node RewriteRule<RewriteRuleId::UdivOne>::apply(TNode t)
{
  return t[0];
}

template <>
bool RewriteRule<RewriteRuleId::UremOne>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_UREM && utils::isOne(t[1]);
}

template <>
Node RewriteRule<RewriteRuleId::UremOne>::apply(TNode t)
{
  return utils::mkZero(t.getNodeManager(), utils::getSize(t));
}

template <>
bool RewriteRule<RewriteRuleId::UremSelf>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_UREM && t[0] == t[1];
}

template <>
Node RewriteRule<RewriteRuleId::UremSelf>::apply(TNode t)
{
  return utils::mkZero(t.getNodeManager(), utils::getSize(t));
}

template <>
bool RewriteRule<RewriteRuleId::UdivPow2>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_UDIV && hasPow2Divisor(t);
}

template <>
Node RewriteRule<RewriteRuleId::UdivPow2>::apply(TNode t)
{
  uint32_t k = divisorExponent(t);
  if (k == 0)
  {
    return t[0];
  }
  uint32_t n = utils::getSize(t);
  return utils::mkConcat(utils::mkZero(t.getNodeManager(), k),
                         utils::mkExtract(t[0], n - 1, k));
}

template <>
bool RewriteRule<RewriteRuleId::UremPow2>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_UREM && hasPow2Divisor(t);
}

template <>
Node RewriteRule<RewriteRuleId::UremPow2>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  uint32_t k = divisorExponent(t);
  uint32_t n = utils::getSize(t);
  if (k == 0)
  {
    return utils::mkZero(nm, n);
  }
  return utils::mkConcat(utils::mkZero(nm, n - k),
                         utils::mkExtract(t[0], k - 1, 0));
}

template <>
bool RewriteRule<RewriteRuleId::ShiftOfZero>::applies(TNode t)
{
  Kind k = t.getKind();
  return (k == kind::BITVECTOR_SHL || k == kind::BITVECTOR_LSHR
          || k == kind::BITVECTOR_ASHR)
         && utils::isZero(t[0]);
}

template <>
Node RewriteRule<RewriteRuleId::ShiftOfZero>::apply(TNode t)
{
  return t[0];
}

namespace {

/**
 * The amount of a shift by a constant: the value when below the width,
 * else the width.
 */
uint32_t constAmount(TNode t)
{
  Integer amount = t[1].getConst<BitVector>().toInteger();
  uint32_t n = utils::getSize(t);
  return amount >= Integer(n) ? n : amount.toUnsignedInt();
}

bool isShiftByConst(TNode t, Kind k)
{
  return t.getKind() == k && t[1].getKind() == kind::CONST_BITVECTOR;
}

}  // namespace

template <>
bool RewriteRule<RewriteRuleId::ShlByConst>::applies(TNode t)
{
  return isShiftByConst(t, kind::BITVECTOR_SHL);
}

template <>
Node RewriteRule<RewriteRuleId::ShlByConst>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  uint32_t c = constAmount(t);
  uint32_t n = utils::getSize(t);
  if (c == 0)
  {
    return t[0];
  }
  if (c == n)
  {
    return utils::mkZero(nm, n);
  }
  return utils::mkConcat(utils::mkExtract(t[0], n - 1 - c, 0),
                         utils::mkZero(nm, c));
}

template <>
bool RewriteRule<RewriteRuleId::LshrByConst>::applies(TNode t)
{
  return isShiftByConst(t, kind::BITVECTOR_LSHR);
}

template <>
Node RewriteRule<RewriteRuleId::LshrByConst>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  uint32_t c = constAmount(t);
  uint32_t n = utils::getSize(t);
  if (c == 0)
  {
    return t[0];
  }
  if (c == n)
  {
    return utils::mkZero(nm, n);
  }
  return utils::mkConcat(utils::mkZero(nm, c),
                         utils::mkExtract(t[0], n - 1, c));
}

template <>
bool RewriteRule<RewriteRuleId::AshrByConst>::applies(TNode t)
{
  return isShiftByConst(t, kind::BITVECTOR_ASHR);
}

template <>
Node RewriteRule<RewriteRuleId::AshrByConst>::apply(TNode t)
{
  uint32_t c = constAmount(t);
  uint32_t n = utils::getSize(t);
  if (c == 0)
  {
    return t[0];
  }
  Node sign = utils::mkExtract(t[0], n - 1, n - 1);
  if (c == n)
  {
    return utils::mkRepeat(sign, n);
  }
  return utils::mkConcat(utils::mkRepeat(sign, c),
                         utils::mkExtract(t[0], n - 1, c));
}

}  // namespace tovra::internal::theory::bv
