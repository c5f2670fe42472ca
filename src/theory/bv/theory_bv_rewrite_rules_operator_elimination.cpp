// The rules that express the derived operators and the overflow predicates
// by core operators, so that the bit-blaster needs no circuit for them.
#include <cstdint>
#include <vector>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "theory/bv/theory_bv_rewrite_rules.h"
#include "theory/bv/theory_bv_utils.h"
#include "util/bitvector.h"
#include "util/rational.h"

namespace tovra::internal::theory::bv {

template <>
bool RewriteRule<RewriteRuleId::RedorEliminate>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_REDOR;
}

template <>
Node RewriteRule<RewriteRuleId::RedorEliminate>::apply(TNode t)
{
  Node zero = utils::mkZero(t.getNodeManager(), utils::getSize(t[0]));
  return NodeManager::mkNode(
      kind::BITVECTOR_NOT,
      NodeManager::mkNode(kind::BITVECTOR_COMP, t[0], zero));
}

template <>
bool RewriteRule<RewriteRuleId::RedandEliminate>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_REDAND;
}

template <>
Node RewriteRule<RewriteRuleId::RedandEliminate>::apply(TNode t)
{
  Node ones = utils::mkOnes(t.getNodeManager(), utils::getSize(t[0]));
  return NodeManager::mkNode(kind::BITVECTOR_COMP, t[0], ones);
}

template <>
bool RewriteRule<RewriteRuleId::SubEliminate>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_SUB;
}

template <>
Node RewriteRule<RewriteRuleId::SubEliminate>::apply(TNode t)
{
  return NodeManager::mkNode(
      kind::BITVECTOR_ADD,
      t[0],
      NodeManager::mkNode(kind::BITVECTOR_NEG, t[1]));
}

template <>
bool RewriteRule<RewriteRuleId::RepeatEliminate>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_REPEAT;
}

template <>
Node RewriteRule<RewriteRuleId::RepeatEliminate>::apply(TNode t)
{
  uint32_t amount = t.getOperator().getConst<BitVectorRepeat>().d_repeatAmount;
  return utils::mkConcat(t[0], amount);
}

template <>
bool RewriteRule<RewriteRuleId::RotateLeftEliminate>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_ROTATE_LEFT;
}

template <>
Node RewriteRule<RewriteRuleId::RotateLeftEliminate>::apply(TNode t)
{
  TNode x = t[0];
  uint32_t n = utils::getSize(x);
  uint32_t d =
      t.getOperator().getConst<BitVectorRotateLeft>().d_rotateLeftAmount % n;
  if (d == 0)
  {
    return x;
  }
  return utils::mkConcat(utils::mkExtract(x, n - 1 - d, 0),
                         utils::mkExtract(x, n - 1, n - d));
}

template <>
bool RewriteRule<RewriteRuleId::RotateRightEliminate>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_ROTATE_RIGHT;
}

template <>
Node RewriteRule<RewriteRuleId::RotateRightEliminate>::apply(TNode t)
{
  TNode x = t[0];
  uint32_t n = utils::getSize(x);
  uint32_t d =
      t.getOperator().getConst<BitVectorRotateRight>().d_rotateRightAmount % n;
  if (d == 0)
  {
    return x;
  }
  return utils::mkConcat(utils::mkExtract(x, d - 1, 0),
                         utils::mkExtract(x, n - 1, d));
}

namespace {

/** (bvnot (k a b)) for a binary node of the negated kind. */
Node negatedBinary(TNode t, Kind k)
{
  return NodeManager::mkNode(kind::BITVECTOR_NOT,
                             NodeManager::mkNode(k, t[0], t[1]));
}

}  // namespace

template <>
bool RewriteRule<RewriteRuleId::NandEliminate>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_NAND && t.getNumChildren() == 2;
}

template <>
Node RewriteRule<RewriteRuleId::NandEliminate>::apply(TNode t)
{
  return negatedBinary(t, kind::BITVECTOR_AND);
}

template <>
bool RewriteRule<RewriteRuleId::NorEliminate>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_NOR && t.getNumChildren() == 2;
}

template <>
Node RewriteRule<RewriteRuleId::NorEliminate>::apply(TNode t)
{
  return negatedBinary(t, kind::BITVECTOR_OR);
}

template <>
bool RewriteRule<RewriteRuleId::XnorEliminate>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_XNOR && t.getNumChildren() == 2;
}

template <>
Node RewriteRule<RewriteRuleId::XnorEliminate>::apply(TNode t)
{
  return negatedBinary(t, kind::BITVECTOR_XOR);
}

namespace {

/** (= x[n-1] #b1): whether x is negative. */
Node isNegative(TNode x)
{
  uint32_t n = utils::getSize(x);
  return utils::mkExtract(x, n - 1, n - 1)
      .eqNode(utils::mkOne(x.getNodeManager(), 1));
}

/** ite(negative, -x, x) for the given sign test. */
Node absolute(TNode x, TNode neg)
{
  return neg.iteNode(NodeManager::mkNode(kind::BITVECTOR_NEG, x), x);
}

}  // namespace

template <>
bool RewriteRule<RewriteRuleId::SdivEliminate>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_SDIV;
}

template <>
Node RewriteRule<RewriteRuleId::SdivEliminate>::apply(TNode t)
{
  Node sNeg = isNegative(t[0]);
  Node tNeg = isNegative(t[1]);
  Node q = NodeManager::mkNode(
      kind::BITVECTOR_UDIV, absolute(t[0], sNeg), absolute(t[1], tNeg));
  return NodeManager::mkNode(kind::XOR, sNeg, tNeg)
      .iteNode(NodeManager::mkNode(kind::BITVECTOR_NEG, q), q);
}

template <>
bool RewriteRule<RewriteRuleId::SremEliminate>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_SREM;
}

template <>
Node RewriteRule<RewriteRuleId::SremEliminate>::apply(TNode t)
{
  Node sNeg = isNegative(t[0]);
  Node tNeg = isNegative(t[1]);
  Node r = NodeManager::mkNode(
      kind::BITVECTOR_UREM, absolute(t[0], sNeg), absolute(t[1], tNeg));
  return sNeg.iteNode(NodeManager::mkNode(kind::BITVECTOR_NEG, r), r);
}

template <>
bool RewriteRule<RewriteRuleId::SmodEliminate>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_SMOD;
}

template <>
Node RewriteRule<RewriteRuleId::SmodEliminate>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  TNode s = t[0];
  TNode d = t[1];
  uint32_t n = utils::getSize(s);
  Node ms = utils::mkExtract(s, n - 1, n - 1);
  Node mt = utils::mkExtract(d, n - 1, n - 1);
  Node b0 = utils::mkZero(nm, 1);
  Node b1 = utils::mkOne(nm, 1);
  Node absS =
      ms.eqNode(b0).iteNode(s, NodeManager::mkNode(kind::BITVECTOR_NEG, s));
  Node absT =
      mt.eqNode(b0).iteNode(d, NodeManager::mkNode(kind::BITVECTOR_NEG, d));
  Node u = NodeManager::mkNode(kind::BITVECTOR_UREM, absS, absT);
  Node negU = NodeManager::mkNode(kind::BITVECTOR_NEG, u);
  Node bothPos = NodeManager::mkNode(kind::AND, ms.eqNode(b0), mt.eqNode(b0));
  Node sNegOnly = NodeManager::mkNode(kind::AND, ms.eqNode(b1), mt.eqNode(b0));
  Node tNegOnly = NodeManager::mkNode(kind::AND, ms.eqNode(b0), mt.eqNode(b1));
  Node inner = tNegOnly.iteNode(
      NodeManager::mkNode(kind::BITVECTOR_ADD, u, d), negU);
  inner = sNegOnly.iteNode(NodeManager::mkNode(kind::BITVECTOR_ADD, negU, d),
                           inner);
  inner = bothPos.iteNode(u, inner);
  return u.eqNode(utils::mkZero(nm, n)).iteNode(u, inner);
}

template <>
bool RewriteRule<RewriteRuleId::ZeroExtendEliminate>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_ZERO_EXTEND;
}

template <>
Node RewriteRule<RewriteRuleId::ZeroExtendEliminate>::apply(TNode t)
{
  uint32_t amount =
      t.getOperator().getConst<BitVectorZeroExtend>().d_zeroExtendAmount;
  if (amount == 0)
  {
    return t[0];
  }
  return utils::mkConcat(utils::mkZero(t.getNodeManager(), amount), t[0]);
}

template <>
bool RewriteRule<RewriteRuleId::NegoEliminate>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_NEGO;
}

template <>
Node RewriteRule<RewriteRuleId::NegoEliminate>::apply(TNode t)
{
  uint32_t n = t[0].getType().getBitVectorSize();
  return t[0].eqNode(utils::mkMinSigned(t.getNodeManager(), n));
}

template <>
bool RewriteRule<RewriteRuleId::SdivoEliminate>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_SDIVO;
}

template <>
Node RewriteRule<RewriteRuleId::SdivoEliminate>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  uint32_t n = t[0].getType().getBitVectorSize();
  return NodeManager::mkNode(kind::AND,
                             t[0].eqNode(utils::mkMinSigned(nm, n)),
                             t[1].eqNode(utils::mkOnes(nm, n)));
}

template <>
bool RewriteRule<RewriteRuleId::SizeEliminate>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_SIZE && t[0].getType().isBitVector();
}

template <>
Node RewriteRule<RewriteRuleId::SizeEliminate>::apply(TNode t)
{
  return t.getNodeManager()->mkConstInt(Rational(utils::getSize(t[0])));
}

template <>
bool RewriteRule<RewriteRuleId::SignExtendConstFold>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_SIGN_EXTEND && utils::isBvConstTerm(t);
}

template <>
Node RewriteRule<RewriteRuleId::SignExtendConstFold>::apply(TNode t)
{
  return utils::mkConst(t.getNodeManager(),
                        t[0].getConst<BitVector>().signExtend(
                            utils::getSignExtendAmount(t)));
}

template <>
bool RewriteRule<RewriteRuleId::MergeSignExtend>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_SIGN_EXTEND
         && (t[0].getKind() == kind::BITVECTOR_SIGN_EXTEND
             || t[0].getKind() == kind::BITVECTOR_ZERO_EXTEND);
}

template <>
Node RewriteRule<RewriteRuleId::MergeSignExtend>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  uint32_t k = utils::getSignExtendAmount(t);
  TNode x = t[0];
  TNode y = x[0];
  if (x.getKind() == kind::BITVECTOR_ZERO_EXTEND)
  {
    uint32_t j =
        x.getOperator().getConst<BitVectorZeroExtend>().d_zeroExtendAmount;
    if (j == 0)
    {
      return utils::mkSignExtend(y, k);
    }
    // The top bit of x is 0: the outer extension adds zeros.
    return nm->mkNode(nm->mkConst(BitVectorZeroExtend(k + j)), {y});
  }
  return utils::mkSignExtend(y, k + utils::getSignExtendAmount(x));
}

/* The overflow predicates. */

namespace {

Node bit(TNode x, uint32_t i) { return utils::mkExtract(x, i, i); }

Node zeroExtendByOne(TNode x)
{
  NodeManager* nm = x.getNodeManager();
  return nm->mkNode(nm->mkConst(BitVectorZeroExtend(1)), {x});
}

Node signExtendByOne(TNode x)
{
  NodeManager* nm = x.getNodeManager();
  return nm->mkNode(nm->mkConst(BitVectorSignExtend(1)), {x});
}

/** The disjunction of two sign cases of operands and result. */
Node signCases(TNode x, TNode y, TNode res, bool xNeg1, bool yNeg1)
{
  NodeManager* nm = x.getNodeManager();
  uint32_t n = utils::getSize(x);
  Node b0 = utils::mkZero(nm, 1);
  Node b1 = utils::mkOne(nm, 1);
  Node sx = bit(x, n - 1);
  Node sy = bit(y, n - 1);
  Node ss = bit(res, n - 1);
  Node first = NodeManager::mkNode(
      kind::AND,
      NodeManager::mkNode(kind::AND,
                          sx.eqNode(xNeg1 ? b1 : b0),
                          sy.eqNode(yNeg1 ? b1 : b0)),
      ss.eqNode(b0));
  Node second = NodeManager::mkNode(
      kind::AND,
      NodeManager::mkNode(kind::AND,
                          sx.eqNode(xNeg1 ? b0 : b1),
                          sy.eqNode(yNeg1 ? b0 : b1)),
      ss.eqNode(b1));
  return NodeManager::mkNode(kind::OR, first, second);
}

bool isOverflowKind(TNode t, Kind k) { return t.getKind() == k; }

}  // namespace

template <>
bool RewriteRule<RewriteRuleId::UaddoToCarryBit>::applies(TNode t)
{
  return isOverflowKind(t, kind::BITVECTOR_UADDO);
}

template <>
Node RewriteRule<RewriteRuleId::UaddoToCarryBit>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  Node b0 = utils::mkZero(nm, 1);
  Node s = NodeManager::mkNode(kind::BITVECTOR_ADD,
                               utils::mkConcat(b0, t[0]),
                               utils::mkConcat(b0, t[1]));
  uint32_t n = utils::getSize(s) - 1;
  return bit(s, n).eqNode(utils::mkOne(nm, 1));
}

template <>
bool RewriteRule<RewriteRuleId::UsuboToBorrowBit>::applies(TNode t)
{
  return isOverflowKind(t, kind::BITVECTOR_USUBO);
}

template <>
Node RewriteRule<RewriteRuleId::UsuboToBorrowBit>::apply(TNode t)
{
  Node d = NodeManager::mkNode(
      kind::BITVECTOR_SUB, zeroExtendByOne(t[0]), zeroExtendByOne(t[1]));
  uint32_t n = utils::getSize(d) - 1;
  return bit(d, n).eqNode(utils::mkOne(t.getNodeManager(), 1));
}

template <>
bool RewriteRule<RewriteRuleId::SaddoToSignBits>::applies(TNode t)
{
  return isOverflowKind(t, kind::BITVECTOR_SADDO);
}

template <>
Node RewriteRule<RewriteRuleId::SaddoToSignBits>::apply(TNode t)
{
  Node sum = NodeManager::mkNode(kind::BITVECTOR_ADD, t[0], t[1]);
  return signCases(t[0], t[1], sum, true, true);
}

template <>
bool RewriteRule<RewriteRuleId::SsuboToSignBits>::applies(TNode t)
{
  return isOverflowKind(t, kind::BITVECTOR_SSUBO);
}

template <>
Node RewriteRule<RewriteRuleId::SsuboToSignBits>::apply(TNode t)
{
  Node diff = NodeManager::mkNode(kind::BITVECTOR_SUB, t[0], t[1]);
  return signCases(t[0], t[1], diff, true, false);
}

template <>
bool RewriteRule<RewriteRuleId::UmuloToPrefixCircuit>::applies(TNode t)
{
  return isOverflowKind(t, kind::BITVECTOR_UMULO);
}

template <>
Node RewriteRule<RewriteRuleId::UmuloToPrefixCircuit>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  TNode x = t[0];
  TNode y = t[1];
  uint32_t n = utils::getSize(x);
  if (n == 1)
  {
    return utils::mkFalse(nm);
  }
  // p(i): one of the i highest bits of x is set.
  std::vector<Node> prefix{bit(x, n - 1)};
  for (uint32_t i = 1; i + 1 < n; ++i)
  {
    prefix.push_back(NodeManager::mkNode(
        kind::BITVECTOR_OR, bit(x, n - 1 - i), prefix.back()));
  }
  NodeBuilder disjuncts(nm, kind::BITVECTOR_OR);
  for (uint32_t i = 1; i < n; ++i)
  {
    disjuncts << NodeManager::mkNode(
        kind::BITVECTOR_AND, bit(y, i), prefix[i - 1]);
  }
  Node b0 = utils::mkZero(nm, 1);
  Node m = NodeManager::mkNode(kind::BITVECTOR_MULT,
                               utils::mkConcat(b0, x),
                               utils::mkConcat(b0, y));
  disjuncts << bit(m, n);
  return disjuncts.constructNode().eqNode(utils::mkOne(nm, 1));
}

template <>
bool RewriteRule<RewriteRuleId::SmuloToPrefixCircuit>::applies(TNode t)
{
  return isOverflowKind(t, kind::BITVECTOR_SMULO);
}

template <>
Node RewriteRule<RewriteRuleId::SmuloToPrefixCircuit>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  TNode x = t[0];
  TNode y = t[1];
  uint32_t n = utils::getSize(x);
  Node b1 = utils::mkOne(nm, 1);
  if (n == 1)
  {
    return NodeManager::mkNode(kind::BITVECTOR_AND, x, y).eqNode(b1);
  }
  Node m = NodeManager::mkNode(
      kind::BITVECTOR_MULT, signExtendByOne(x), signExtendByOne(y));
  Node top =
      NodeManager::mkNode(kind::BITVECTOR_XOR, bit(m, n), bit(m, n - 1));
  if (n == 2)
  {
    return top.eqNode(b1);
  }
  // Operands with their bits flipped when negative: leading sign copies
  // become zeros.
  Node a = NodeManager::mkNode(
      kind::BITVECTOR_XOR, x, utils::mkSignExtend(bit(x, n - 1), n - 1));
  Node b = NodeManager::mkNode(
      kind::BITVECTOR_XOR, y, utils::mkSignExtend(bit(y, n - 1), n - 1));
  Node p = bit(a, n - 2);
  Node r = NodeManager::mkNode(kind::BITVECTOR_AND, bit(b, 1), p);
  for (uint32_t i = 2; i + 1 < n; ++i)
  {
    p = NodeManager::mkNode(kind::BITVECTOR_OR, p, bit(a, n - 1 - i));
    r = NodeManager::mkNode(
        kind::BITVECTOR_OR,
        r,
        NodeManager::mkNode(kind::BITVECTOR_AND, bit(b, i), p));
  }
  return NodeManager::mkNode(kind::BITVECTOR_OR, r, top).eqNode(b1);
}

}  // namespace tovra::internal::theory::bv
