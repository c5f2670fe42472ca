// The rules of the comparisons: the derived comparisons expressed by the
// strict ones, comparisons of constants evaluated, comparisons with the
// term itself and with the boundary constants settled, comparisons of an
// extended term with a constant moved to the unextended term, comparisons
// of constants and int2bv terms turned into integer comparisons, and the
// signed comparison of two products that share a factor.
#include <cstdint>
#include <tuple>

#include "expr/node_manager.h"
#include "theory/bv/theory_bv_rewrite_rules.h"
#include "theory/bv/theory_bv_utils.h"
#include "util/bitvector.h"
#include "util/fatal_stream.h"
#include "util/integer.h"
#include "util/rational.h"

namespace tovra::internal::theory::bv {

namespace {

/** (k b a): the converse comparison. */
Node swapped(Kind k, TNode t) { return NodeManager::mkNode(k, t[1], t[0]); }

}  // namespace

template <>
bool RewriteRule<RewriteRuleId::UgtEliminate>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_UGT;
}

template <>
Node RewriteRule<RewriteRuleId::UgtEliminate>::apply(TNode t)
{
  return swapped(kind::BITVECTOR_ULT, t);
}

template <>
bool RewriteRule<RewriteRuleId::UgeEliminate>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_UGE;
}

template <>
Node RewriteRule<RewriteRuleId::UgeEliminate>::apply(TNode t)
{
  return swapped(kind::BITVECTOR_ULE, t);
}

template <>
bool RewriteRule<RewriteRuleId::SgeEliminate>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_SGE;
}

template <>
Node RewriteRule<RewriteRuleId::SgeEliminate>::apply(TNode t)
{
  return swapped(kind::BITVECTOR_SLE, t);
}

template <>
bool RewriteRule<RewriteRuleId::SgtEliminate>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_SGT;
}

template <>
Node RewriteRule<RewriteRuleId::SgtEliminate>::apply(TNode t)
{
  return swapped(kind::BITVECTOR_SLT, t);
}

template <>
bool RewriteRule<RewriteRuleId::SleEliminate>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_SLE;
}

template <>
Node RewriteRule<RewriteRuleId::SleEliminate>::apply(TNode t)
{
  return swapped(kind::BITVECTOR_SLT, t).notNode();
}

template <>
bool RewriteRule<RewriteRuleId::UleEliminate>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_ULE;
}

template <>
Node RewriteRule<RewriteRuleId::UleEliminate>::apply(TNode t)
{
  return swapped(kind::BITVECTOR_ULT, t).notNode();
}

namespace {

bool isConstComparison(TNode t, Kind k)
{
  return t.getKind() == k && utils::isBvConstTerm(t);
}

const BitVector& lhs(TNode t) { return t[0].getConst<BitVector>(); }
const BitVector& rhs(TNode t) { return t[1].getConst<BitVector>(); }

}  // namespace

template <>
bool RewriteRule<RewriteRuleId::UltConstEval>::applies(TNode t)
{
  return isConstComparison(t, kind::BITVECTOR_ULT);
}

template <>
Node RewriteRule<RewriteRuleId::UltConstEval>::apply(TNode t)
{
  return t.getNodeManager()->mkConst(lhs(t).unsignedLessThan(rhs(t)));
}

template <>
bool RewriteRule<RewriteRuleId::UleConstEval>::applies(TNode t)
{
  return isConstComparison(t, kind::BITVECTOR_ULE);
}

template <>
Node RewriteRule<RewriteRuleId::UleConstEval>::apply(TNode t)
{
  return t.getNodeManager()->mkConst(lhs(t).unsignedLessThanEq(rhs(t)));
}

template <>
bool RewriteRule<RewriteRuleId::SltConstEval>::applies(TNode t)
{
  return isConstComparison(t, kind::BITVECTOR_SLT);
}

template <>
Node RewriteRule<RewriteRuleId::SltConstEval>::apply(TNode t)
{
  return t.getNodeManager()->mkConst(lhs(t).signedLessThan(rhs(t)));
}

template <>
bool RewriteRule<RewriteRuleId::SleConstEval>::applies(TNode t)
{
  return isConstComparison(t, kind::BITVECTOR_SLE);
}

template <>
Node RewriteRule<RewriteRuleId::SleConstEval>::apply(TNode t)
{
  return t.getNodeManager()->mkConst(lhs(t).signedLessThanEq(rhs(t)));
}

template <>
bool RewriteRule<RewriteRuleId::UltBvConstEval>::applies(TNode t)
{
  return isConstComparison(t, kind::BITVECTOR_ULTBV);
}

template <>
Node RewriteRule<RewriteRuleId::UltBvConstEval>::apply(TNode t)
{
  bool res = lhs(t).unsignedLessThan(rhs(t));
  return utils::mkConst(t.getNodeManager(), 1, res ? 1u : 0u);
}

template <>
bool RewriteRule<RewriteRuleId::SltBvConstEval>::applies(TNode t)
{
  return isConstComparison(t, kind::BITVECTOR_SLTBV);
}

template <>
Node RewriteRule<RewriteRuleId::SltBvConstEval>::apply(TNode t)
{
  bool res = lhs(t).signedLessThan(rhs(t));
  return utils::mkConst(t.getNodeManager(), 1, res ? 1u : 0u);
}

template <>
bool RewriteRule<RewriteRuleId::UltSelf>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_ULT && t[0] == t[1];
}

template <>
Node RewriteRule<RewriteRuleId::UltSelf>::apply(TNode t)
{
  return utils::mkFalse(t.getNodeManager());
}

template <>
bool RewriteRule<RewriteRuleId::SltSelf>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_SLT && t[0] == t[1];
}

template <>
Node RewriteRule<RewriteRuleId::SltSelf>::apply(TNode t)
{
  return utils::mkFalse(t.getNodeManager());
}

template <>
bool RewriteRule<RewriteRuleId::UleSelf>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_ULE && t[0] == t[1];
}

template <>
Node RewriteRule<RewriteRuleId::UleSelf>::apply(TNode t)
{
  return utils::mkTrue(t.getNodeManager());
}

template <>
bool RewriteRule<RewriteRuleId::UltOne>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_ULT && utils::isOne(t[1]);
}

template <>
Node RewriteRule<RewriteRuleId::UltOne>::apply(TNode t)
{
  return t[0].eqNode(utils::mkZero(t.getNodeManager(), utils::getSize(t[0])));
}

template <>
bool RewriteRule<RewriteRuleId::UltOnes>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_ULT
         && (utils::isOnes(t[0]) || utils::isOnes(t[1]));
}

template <>
Node RewriteRule<RewriteRuleId::UltOnes>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  if (utils::isOnes(t[1]))
  {
    return nm->mkNode(kind::DISTINCT,
                      {t[0], utils::mkOnes(nm, utils::getSize(t[1]))});
  }
  return utils::mkFalse(nm);
}

template <>
bool RewriteRule<RewriteRuleId::UltZero>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_ULT
         && (utils::isZero(t[0]) || utils::isZero(t[1]));
}

template <>
Node RewriteRule<RewriteRuleId::UltZero>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  if (utils::isZero(t[1]))
  {
    return utils::mkFalse(nm);
  }
  return nm->mkNode(kind::DISTINCT,
                    {utils::mkZero(nm, utils::getSize(t[0])), t[1]});
}

template <>
bool RewriteRule<RewriteRuleId::UleMax>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_ULE
         && t[1] == utils::mkOnes(t.getNodeManager(), utils::getSize(t[0]));
}

template <>
Node RewriteRule<RewriteRuleId::UleMax>::apply(TNode t)
{
  return utils::mkTrue(t.getNodeManager());
}

template <>
bool RewriteRule<RewriteRuleId::ZeroUle>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_ULE
         && t[0] == utils::mkZero(t.getNodeManager(), utils::getSize(t[0]));
}

template <>
Node RewriteRule<RewriteRuleId::ZeroUle>::apply(TNode t)
{
  return utils::mkTrue(t.getNodeManager());
}

template <>
bool RewriteRule<RewriteRuleId::UleZero>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_ULE
         && t[1] == utils::mkZero(t.getNodeManager(), utils::getSize(t[0]));
}

template <>
Node RewriteRule<RewriteRuleId::UleZero>::apply(TNode t)
{
  return t[0].eqNode(t[1]);
}

template <>
bool RewriteRule<RewriteRuleId::UgtUrem>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_UGT
         && t[0].getKind() == kind::BITVECTOR_UREM && t[0][1] == t[1];
}

template <>
Node RewriteRule<RewriteRuleId::UgtUrem>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  TNode y = t[1];
  Node zero = utils::mkConst(nm, utils::getSize(y), 0u);
  Node positive = NodeManager::mkNode(kind::BITVECTOR_UGT, t[0][0], zero);
  return nm->mkNode(kind::AND, {y.eqNode(zero), positive});
}

namespace {

/** Whether t compares an extension of kind k with a constant. */
bool isExtConstComparison(TNode t, Kind k)
{
  return t.getKind() == kind::BITVECTOR_ULT
         && ((t[0].getKind() == k && t[1].isConst())
             || (t[1].getKind() == k && t[0].isConst()));
}

}  // namespace

template <>
bool RewriteRule<RewriteRuleId::SignExtendUltConst>::applies(TNode t)
{
  return isExtConstComparison(t, kind::BITVECTOR_SIGN_EXTEND);
}

template <>
Node RewriteRule<RewriteRuleId::SignExtendUltConst>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  bool extLeft = t[0].getKind() == kind::BITVECTOR_SIGN_EXTEND;
  TNode x = extLeft ? t[0][0] : t[1][0];
  const BitVector& c = (extLeft ? t[1] : t[0]).getConst<BitVector>();
  uint32_t n = c.getSize();
  uint32_t m = utils::getSize(x);
  BitVector h = BitVector(n, 0u).setBit(m - 1, true);
  BitVector v = BitVector::mkOnes(n).leftShift(BitVector(n, m - 1));
  Node lo = utils::mkConst(nm, c.extract(m - 1, 0));
  Node sb = utils::mkExtract(x, m - 1, m - 1);
  if (extLeft)
  {
    if (h.unsignedLessThan(c) && c.unsignedLessThanEq(v))
    {
      return sb.eqNode(utils::mkZero(nm, 1));
    }
    return NodeManager::mkNode(kind::BITVECTOR_ULT, x, lo);
  }
  if ((~v).unsignedLessThanEq(c) && c.unsignedLessThanEq(~h))
  {
    return sb.eqNode(utils::mkOne(nm, 1));
  }
  return NodeManager::mkNode(kind::BITVECTOR_ULT, lo, x);
}

template <>
bool RewriteRule<RewriteRuleId::ZeroExtendUltConst>::applies(TNode t)
{
  if (!isExtConstComparison(t, kind::BITVECTOR_ZERO_EXTEND))
  {
    return false;
  }
  bool extLeft = t[0].getKind() == kind::BITVECTOR_ZERO_EXTEND;
  TNode x = extLeft ? t[0][0] : t[1][0];
  const BitVector& c = (extLeft ? t[1] : t[0]).getConst<BitVector>();
  uint32_t n = c.getSize();
  uint32_t m = utils::getSize(x);
  return m != n && c.extract(n - 1, m) == BitVector::mkZero(n - m);
}

template <>
Node RewriteRule<RewriteRuleId::ZeroExtendUltConst>::apply(TNode t)
{
  bool extLeft = t[0].getKind() == kind::BITVECTOR_ZERO_EXTEND;
  TNode x = extLeft ? t[0][0] : t[1][0];
  const BitVector& c = (extLeft ? t[1] : t[0]).getConst<BitVector>();
  Node lo =
      utils::mkConst(t.getNodeManager(), c.extract(utils::getSize(x) - 1, 0));
  return extLeft ? NodeManager::mkNode(kind::BITVECTOR_ULT, x, lo)
                 : NodeManager::mkNode(kind::BITVECTOR_ULT, lo, x);
}

namespace {

bool isUnsignedComparison(Kind k)
{
  return k == kind::BITVECTOR_ULE || k == kind::BITVECTOR_ULT
         || k == kind::BITVECTOR_UGE || k == kind::BITVECTOR_UGT;
}

}  // namespace

template <>
bool RewriteRule<RewriteRuleId::IneqElimConversion>::applies(TNode t)
{
  if (!isUnsignedComparison(t.getKind()))
  {
    return false;
  }
  for (const TNode& c : t)
  {
    if (c.getKind() != kind::CONST_BITVECTOR
        && c.getKind() != kind::INT_TO_BITVECTOR)
    {
      return false;
    }
  }
  return true;
}

template <>
Node RewriteRule<RewriteRuleId::IneqElimConversion>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  Kind k;
  switch (t.getKind())
  {
    case kind::BITVECTOR_ULE: k = kind::LEQ; break;
    case kind::BITVECTOR_ULT: k = kind::LT; break;
    case kind::BITVECTOR_UGE: k = kind::GEQ; break;
    case kind::BITVECTOR_UGT: k = kind::GT; break;
    default:
      Unhandled() << "Unknown kind for IneqElimConversion " << t;
  }
  std::vector<Node> children;
  for (const TNode& c : t)
  {
    if (c.getKind() == kind::INT_TO_BITVECTOR)
    {
      uint32_t w = c.getOperator().getConst<IntToBitVector>().d_size;
      Node modulus = nm->mkConstInt(Rational(Integer(2).pow(w)));
      children.push_back(
          NodeManager::mkNode(kind::INTS_MODULUS, c[0], modulus));
    }
    else
    {
      children.push_back(NodeManager::mkNode(kind::BITVECTOR_UBV_TO_INT, c));
    }
  }
  return nm->mkNode(k, children);
}

namespace {

/** The operand of a zero-extending concatenation (0_k x) with k >= w(x). */
TNode zeroPadded(TNode t)
{
  if (t.getKind() != kind::BITVECTOR_CONCAT || t.getNumChildren() != 2)
  {
    return TNode::null();
  }
  uint32_t k = utils::getSize(t[0]);
  if (t[0] != utils::mkZero(t.getNodeManager(), k) || k < utils::getSize(t[1]))
  {
    return TNode::null();
  }
  return t[1];
}

/** The operand of a sign extension that at least doubles its width. */
TNode wideSignExtended(TNode t)
{
  if (t.getKind() != kind::BITVECTOR_SIGN_EXTEND
      || utils::getSignExtendAmount(t) < utils::getSize(t[0]))
  {
    return TNode::null();
  }
  return t[0];
}

/**
 * The two factors of a product of two extended terms and whether both are
 * sign-extended: (zero-padded, sign-extended, false), (sign-extended,
 * sign-extended, true), or nulls.
 */
std::tuple<Node, Node, bool> extractExtTuple(TNode p)
{
  TNode a = p[0];
  TNode b = p[1];
  TNode za = zeroPadded(a);
  TNode sb = wideSignExtended(b);
  if (!za.isNull() && !sb.isNull())
  {
    return {za, sb, false};
  }
  TNode sa = wideSignExtended(a);
  if (!sa.isNull() && !sb.isNull())
  {
    return {sa, sb, true};
  }
  TNode zb = zeroPadded(b);
  if (!zb.isNull() && !sa.isNull())
  {
    return {zb, sa, false};
  }
  return {Node::null(), Node::null(), false};
}

bool isBinaryProduct(TNode t)
{
  return t.getKind() == kind::BITVECTOR_MULT && t.getNumChildren() == 2;
}

}  // namespace

// (bvslt (bvmul B' c') (bvmul a' c')) with the primed terms extended to at
// least twice their width compares the exact products B*c and a*c, whose
// order is that of (B - a) * c against 0. The comparison of B with a and
// the sign test of c read them as their extensions do: signed when
// sign-extended, unsigned when zero-padded. So B, a and c must keep one
// extension kind each in both products.
template <>
bool RewriteRule<RewriteRuleId::MultSltMult>::applies(TNode t)
{
  if (t.getKind() != kind::BITVECTOR_SLT || !isBinaryProduct(t[0])
      || !isBinaryProduct(t[1]))
  {
    return false;
  }
  auto [e, f, sigS] = extractExtTuple(t[0]);
  if (e.isNull())
  {
    return false;
  }
  auto [j, k, sigU] = extractExtTuple(t[1]);
  if (sigS != sigU || j.isNull())
  {
    return false;
  }
  // In an unsigned pair the first factor is zero-padded.
  bool fFirstInS = false;
  if (e.getKind() != kind::BITVECTOR_ADD)
  {
    if (f.getKind() != kind::BITVECTOR_ADD)
    {
      return false;
    }
    std::swap(e, f);
    fFirstInS = true;
  }
  if (e.getNumChildren() > 2)
  {
    return false;
  }
  Node r;
  bool fFirstInU;
  if (j != f)
  {
    if (k != f)
    {
      return false;
    }
    r = j;
    fFirstInU = false;
  }
  else
  {
    r = k;
    fFirstInU = true;
  }
  if (!sigS && fFirstInS != fFirstInU)
  {
    return false;
  }
  return r == e[0] || r == e[1];
}

template <>
Node RewriteRule<RewriteRuleId::MultSltMult>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  auto [x1, y1, isSigned] = extractExtTuple(t[0]);
  auto [x2, y2, sigU] = extractExtTuple(t[1]);
  bool bFirst = x1.getKind() == kind::BITVECTOR_ADD;
  Node b = bFirst ? x1 : y1;
  Node c = bFirst ? y1 : x1;
  Node a = x2 == c ? y2 : x2;
  // In an unsigned pair the first factor is zero-padded, the second
  // sign-extended.
  bool bSigned = isSigned || !bFirst;
  bool cSigned = isSigned || bFirst;
  Node diff = NodeManager::mkNode(kind::BITVECTOR_SUB, b, a);
  Node zeroC = utils::mkZero(nm, utils::getSize(c));
  Node cmp = NodeManager::mkNode(
      bSigned ? kind::BITVECTOR_SLT : kind::BITVECTOR_ULT, b, a);
  Node cPositive = NodeManager::mkNode(
      cSigned ? kind::BITVECTOR_SGT : kind::BITVECTOR_UGT, c, zeroC);
  return nm->mkNode(
      kind::AND,
      {diff.eqNode(utils::mkZero(nm, utils::getSize(diff))).notNode(),
       c.eqNode(zeroC).notNode(),
       cmp.eqNode(cPositive)});
}

}  // namespace tovra::internal::theory::bv
