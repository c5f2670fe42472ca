// The bit-blasting strategies, one per kind, and the circuits behind them.
// An atom strategy gives the Boolean definition of an atom over the bits of
// its operands; a term strategy appends the bits of a term (element 0 the
// least significant bit) to an empty output vector. Circuits are built
// without simplification and without fresh variables: sharing comes from
// hash-consing and from the bit-blaster's cache; the rewriter simplifies
// the definitions afterwards. Templates over the bit type, instantiated
// for Node only.
#ifndef TOVRA__THEORY__BV__BITBLAST__BITBLAST_STRATEGIES_TEMPLATE_H
#define TOVRA__THEORY__BV__BITBLAST__BITBLAST_STRATEGIES_TEMPLATE_H

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "expr/kind.h"
#include "expr/node.h"
#include "expr/node_manager.h"
#include "theory/bv/theory_bv_utils.h"
#include "util/bitvector.h"
#include "util/exception.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory::bv {

template <class T>
class TBitblaster;

/* Circuits shared by the atom and term strategies. */

/** The conjunction of the bits; a single bit itself. */
template <class T>
T mkAnd(NodeManager* nm, const std::vector<T>& conjuncts)
{
  if (conjuncts.size() == 1)
  {
    return conjuncts[0];
  }
  return nm->mkNode(kind::AND, conjuncts);
}

/** a < b unsigned, or a <= b with orEqual; rippled from bit 0 upwards. */
template <class T>
T uLessThanBB(const std::vector<T>& a, const std::vector<T>& b, bool orEqual)
{
  T res = NodeManager::mkNode(kind::AND, a[0].notNode(), b[0]);
  if (orEqual)
  {
    res = NodeManager::mkNode(kind::OR, res, a[0].eqNode(b[0]));
  }
  for (size_t i = 1, n = a.size(); i < n; ++i)
  {
    res = NodeManager::mkNode(
        kind::OR,
        NodeManager::mkNode(kind::AND, a[i].eqNode(b[i]), res),
        NodeManager::mkNode(kind::AND, a[i].notNode(), b[i]));
  }
  return res;
}

/** a < b in two's complement, or a <= b with orEqual. */
template <class T>
T sLessThanBB(const std::vector<T>& a, const std::vector<T>& b, bool orEqual)
{
  size_t n = a.size();
  if (n == 1)
  {
    T lt = NodeManager::mkNode(kind::AND, a[0], b[0].notNode());
    return orEqual ? NodeManager::mkNode(kind::OR, a[0].eqNode(b[0]), lt) : lt;
  }
  size_t m = n - 1;
  std::vector<T> alow(a.begin(), a.begin() + m);
  std::vector<T> blow(b.begin(), b.begin() + m);
  T u = uLessThanBB(alow, blow, orEqual);
  return NodeManager::mkNode(
      kind::OR,
      NodeManager::mkNode(kind::AND, a[m].eqNode(b[m]), u),
      NodeManager::mkNode(kind::AND, a[m], b[m].notNode()));
}

/** Appends the bits of a + b + carry to res; returns the final carry. */
template <class T>
T rippleCarryAdder(const std::vector<T>& a,
                   const std::vector<T>& b,
                   std::vector<T>& res,
                   T carry)
{
  for (size_t i = 0, n = a.size(); i < n; ++i)
  {
    T axb = NodeManager::mkNode(kind::XOR, a[i], b[i]);
    T sum = NodeManager::mkNode(kind::XOR, axb, carry);
    carry = NodeManager::mkNode(
        kind::OR,
        NodeManager::mkNode(kind::AND, a[i], b[i]),
        NodeManager::mkNode(kind::AND, axb, carry));
    res.push_back(sum);
  }
  return carry;
}

/** Appends the low bits of a * b, as many as a has, to the empty res. */
template <class T>
void shiftAddMultiplier(NodeManager* nm,
                        const std::vector<T>& a,
                        const std::vector<T>& b,
                        std::vector<T>& res)
{
  size_t n = a.size();
  for (size_t i = 0; i < n; ++i)
  {
    res.push_back(NodeManager::mkNode(kind::AND, b[0], a[i]));
  }
  for (size_t k = 1; k < n; ++k)
  {
    T carry = nm->mkConst(false);
    for (size_t j = 0; j < n - k; ++j)
    {
      T p = NodeManager::mkNode(kind::AND, b[k], a[j]);
      T s = res[j + k];
      T sxp = NodeManager::mkNode(kind::XOR, s, p);
      T newCarry = NodeManager::mkNode(
          kind::OR,
          NodeManager::mkNode(kind::AND, s, p),
          NodeManager::mkNode(kind::AND, sxp, carry));
      res[j + k] = NodeManager::mkNode(kind::XOR, sxp, carry);
      carry = newCarry;
    }
  }
}

template <class T>
void negateBits(const std::vector<T>& bits, std::vector<T>& out)
{
  for (const T& b : bits)
  {
    out.push_back(b.notNode());
  }
}

template <class T>
void makeZero(NodeManager* nm, std::vector<T>& out, size_t width)
{
  for (size_t i = 0; i < width; ++i)
  {
    out.push_back(nm->mkConst(false));
  }
}

/** Moves every bit k places towards bit 0, filling the top with false. */
template <class T>
void rshift(NodeManager* nm, std::vector<T>& bits, size_t k)
{
  size_t w = bits.size();
  for (size_t i = 0; i + k < w; ++i)
  {
    bits[i] = bits[i + k];
  }
  for (size_t i = w - k; i < w; ++i)
  {
    bits[i] = nm->mkConst(false);
  }
}

/** Moves every bit k places towards the top, filling bit 0 up with false. */
template <class T>
void lshift(NodeManager* nm, std::vector<T>& bits, size_t k)
{
  for (size_t i = bits.size(); i-- > k;)
  {
    bits[i] = bits[i - k];
  }
  for (size_t i = 0; i < k; ++i)
  {
    bits[i] = nm->mkConst(false);
  }
}

/**
 * One level of the restoring division: from the quotient q and remainder
 * r of a / 2 by b, the quotient and remainder of a by b. q and r are
 * replaced. The doubled remainder plus the low bit of a never exceeds a,
 * so it fits the width, and one conditional subtraction of b is exact; a
 * separate test of a < b would only repeat what the levels below give.
 */
template <class T>
void uDivModStep(NodeManager* nm,
                 const std::vector<T>& a,
                 const std::vector<T>& b,
                 const std::vector<T>& nb,
                 std::vector<T>& q,
                 std::vector<T>& r)
{
  size_t w = a.size();
  T t = nm->mkConst(true);
  T f = nm->mkConst(false);
  lshift(nm, q, 1);
  lshift(nm, r, 1);
  T odd = a[0].eqNode(t);
  T one = NodeManager::mkNode(kind::ITE, odd, t, f);
  std::vector<T> zero;
  makeZero(nm, zero, b.size());
  std::vector<T> r1s;
  rippleCarryAdder(r, zero, r1s, one);
  std::vector<T> rmb;
  T co1 = rippleCarryAdder(r1s, nb, rmb, t);
  T sign = co1.notNode();
  q[0] = NodeManager::mkNode(kind::ITE, sign, q[0], t);
  for (size_t i = 0; i < w; ++i)
  {
    r1s[i] = NodeManager::mkNode(kind::ITE, sign, r1s[i], rmb[i]);
  }
  r.swap(r1s);
}

/**
 * Appends to q and r (empty) the quotient and remainder bits of the
 * restoring division of a by b, at most budget levels deep. Level k
 * divides a shifted right by k; the deepest level, where the budget runs
 * out or the shifted dividend is all the constant false, is zero. Built
 * from the deepest level up, without recursion.
 */
template <class T>
void uDivModRec(NodeManager* nm,
                const std::vector<T>& a,
                const std::vector<T>& b,
                std::vector<T>& q,
                std::vector<T>& r,
                size_t budget)
{
  size_t w = a.size();
  T f = nm->mkConst(false);
  // The shifted dividend a >> k is all false once a[k..w-1] is.
  size_t firstNonFalse = w;
  while (firstNonFalse > 0 && a[firstNonFalse - 1] == f)
  {
    --firstNonFalse;
  }
  size_t depth = 0;
  while (depth < budget && depth < firstNonFalse)
  {
    ++depth;
  }
  makeZero(nm, q, w);
  makeZero(nm, r, w);
  std::vector<T> nb;
  negateBits(b, nb);
  std::vector<T> ak(w, f);
  for (size_t k = depth; k-- > 0;)
  {
    for (size_t i = 0; i < w; ++i)
    {
      ak[i] = i + k < w ? a[i + k] : f;
    }
    uDivModStep(nm, ak, b, nb, q, r);
  }
}

/* Atom strategies. */

template <class T>
T UndefinedAtomBBStrategy(TNode node, TBitblaster<T>*)
{
  Unreachable() << "no bit-blasting strategy for the atom " << node.getKind();
}

template <class T>
T DefaultEqBB(TNode node, TBitblaster<T>* bb)
{
  std::vector<T> lhs, rhs;
  bb->bbTerm(node[0], lhs);
  bb->bbTerm(node[1], rhs);
  std::vector<T> bitsEq;
  for (size_t i = 0, n = lhs.size(); i < n; ++i)
  {
    bitsEq.push_back(lhs[i].eqNode(rhs[i]));
  }
  return mkAnd(node.getNodeManager(), bitsEq);
}

template <class T>
T comparisonBB(TNode node, TBitblaster<T>* bb, bool isSigned, bool orEqual)
{
  std::vector<T> a, b;
  bb->bbTerm(node[0], a);
  bb->bbTerm(node[1], b);
  return isSigned ? sLessThanBB(a, b, orEqual) : uLessThanBB(a, b, orEqual);
}

template <class T>
T DefaultUltBB(TNode node, TBitblaster<T>* bb)
{
  return comparisonBB(node, bb, false, false);
}

template <class T>
T DefaultUleBB(TNode node, TBitblaster<T>* bb)
{
  return comparisonBB(node, bb, false, true);
}

template <class T>
T DefaultSltBB(TNode node, TBitblaster<T>* bb)
{
  return comparisonBB(node, bb, true, false);
}

template <class T>
T DefaultSleBB(TNode node, TBitblaster<T>* bb)
{
  return comparisonBB(node, bb, true, true);
}

// The rewriter turns these four comparisons into the converse ones.
template <class T>
T DefaultUgtBB(TNode node, TBitblaster<T>*)
{
  Unimplemented() << "bit-blasting of " << node.getKind();
}

template <class T>
T DefaultUgeBB(TNode node, TBitblaster<T>*)
{
  Unimplemented() << "bit-blasting of " << node.getKind();
}

template <class T>
T DefaultSgtBB(TNode node, TBitblaster<T>*)
{
  Unimplemented() << "bit-blasting of " << node.getKind();
}

template <class T>
T DefaultSgeBB(TNode node, TBitblaster<T>*)
{
  Unimplemented() << "bit-blasting of " << node.getKind();
}

/* Term strategies: structure and bitwise logic. */

template <class T>
void UndefinedTermBBStrategy(TNode node, std::vector<T>&, TBitblaster<T>*)
{
  Unreachable() << "no bit-blasting strategy for the term " << node.getKind();
}

/** An interpreted term that nothing here bit-blasts: refused. */
template <class T>
void UnsupportedTermBB(TNode node, std::vector<T>&, TBitblaster<T>*)
{
  throw LogicException(std::string("bit-blasting of ")
                       + kind::toString(node.getKind())
                       + " terms is not supported");
}

template <class T>
void DefaultVarBB(TNode node, std::vector<T>& bits, TBitblaster<T>* bb)
{
  bb->makeVariable(node, bits);
}

template <class T>
void DefaultConstBB(TNode node, std::vector<T>& bits, TBitblaster<T>*)
{
  NodeManager* nm = node.getNodeManager();
  const BitVector& value = node.getConst<BitVector>();
  for (uint32_t i = 0, w = utils::getSize(node); i < w; ++i)
  {
    bits.push_back(nm->mkConst(value.isBitSet(i)));
  }
}

/** The Boolean children are the bits, the first child the lowest. */
template <class T>
void DefaultFromBoolsBB(TNode node, std::vector<T>& bits, TBitblaster<T>*)
{
  for (const TNode& c : node)
  {
    bits.push_back(c);
  }
}

template <class T>
void DefaultNotBB(TNode node, std::vector<T>& bits, TBitblaster<T>* bb)
{
  std::vector<T> child;
  bb->bbTerm(node[0], child);
  negateBits(child, bits);
}

template <class T>
void DefaultConcatBB(TNode node, std::vector<T>& bits, TBitblaster<T>* bb)
{
  for (size_t j = node.getNumChildren(); j-- > 0;)
  {
    std::vector<T> child;
    bb->bbTerm(node[j], child);
    bits.insert(bits.end(), child.begin(), child.end());
  }
}

/** Bitwise fold of the children with the Boolean kind k. */
template <class T>
void bitwiseFoldBB(TNode node,
                   std::vector<T>& bits,
                   TBitblaster<T>* bb,
                   Kind k)
{
  bb->bbTerm(node[0], bits);
  for (size_t j = 1, nc = node.getNumChildren(); j < nc; ++j)
  {
    std::vector<T> child;
    bb->bbTerm(node[j], child);
    for (size_t i = 0, w = bits.size(); i < w; ++i)
    {
      bits[i] = NodeManager::mkNode(k, bits[i], child[i]);
    }
  }
}

template <class T>
void DefaultAndBB(TNode node, std::vector<T>& bits, TBitblaster<T>* bb)
{
  bitwiseFoldBB(node, bits, bb, kind::AND);
}

template <class T>
void DefaultOrBB(TNode node, std::vector<T>& bits, TBitblaster<T>* bb)
{
  bitwiseFoldBB(node, bits, bb, kind::OR);
}

template <class T>
void DefaultXorBB(TNode node, std::vector<T>& bits, TBitblaster<T>* bb)
{
  bitwiseFoldBB(node, bits, bb, kind::XOR);
}

template <class T>
void DefaultXnorBB(TNode node, std::vector<T>& bits, TBitblaster<T>* bb)
{
  std::vector<T> a, b;
  bb->bbTerm(node[0], a);
  bb->bbTerm(node[1], b);
  for (size_t i = 0, w = a.size(); i < w; ++i)
  {
    bits.push_back(a[i].eqNode(b[i]));
  }
}

template <class T>
void DefaultCompBB(TNode node, std::vector<T>& bits, TBitblaster<T>* bb)
{
  std::vector<T> a, b;
  bb->bbTerm(node[0], a);
  bb->bbTerm(node[1], b);
  std::vector<T> eqs;
  for (size_t i = 0, w = a.size(); i < w; ++i)
  {
    eqs.push_back(a[i].eqNode(b[i]));
  }
  bits.push_back(mkAnd(node.getNodeManager(), eqs));
}

template <class T>
void DefaultIteBB(TNode node, std::vector<T>& bits, TBitblaster<T>* bb)
{
  std::vector<T> cond, thenpart, elsepart;
  bb->bbTerm(node[0], cond);
  bb->bbTerm(node[1], thenpart);
  bb->bbTerm(node[2], elsepart);
  T c = cond[0];
  for (size_t i = 0, w = thenpart.size(); i < w; ++i)
  {
    bits.push_back(NodeManager::mkNode(
        kind::AND,
        NodeManager::mkNode(kind::OR, c.notNode(), thenpart[i]),
        NodeManager::mkNode(kind::OR, c, elsepart[i])));
  }
}

template <class T>
void DefaultExtractBB(TNode node, std::vector<T>& bits, TBitblaster<T>* bb)
{
  std::vector<T> child;
  bb->bbTerm(node[0], child);
  uint32_t high = utils::getExtractHigh(node);
  uint32_t low = utils::getExtractLow(node);
  for (uint32_t i = low; i <= high; ++i)
  {
    bits.push_back(child[i]);
  }
}

template <class T>
void DefaultSignExtendBB(TNode node, std::vector<T>& bits, TBitblaster<T>* bb)
{
  bb->bbTerm(node[0], bits);
  T sign = bits.back();
  uint32_t amount = utils::getSignExtendAmount(node);
  for (uint32_t i = 0; i < amount; ++i)
  {
    bits.push_back(sign);
  }
}

// The rewriter eliminates these six kinds.
template <class T>
void DefaultNandBB(TNode node, std::vector<T>&, TBitblaster<T>*)
{
  Unimplemented() << "bit-blasting of " << node.getKind();
}

template <class T>
void DefaultNorBB(TNode node, std::vector<T>&, TBitblaster<T>*)
{
  Unimplemented() << "bit-blasting of " << node.getKind();
}

template <class T>
void DefaultRepeatBB(TNode node, std::vector<T>&, TBitblaster<T>*)
{
  Unimplemented() << "bit-blasting of " << node.getKind();
}

template <class T>
void DefaultZeroExtendBB(TNode node, std::vector<T>&, TBitblaster<T>*)
{
  Unimplemented() << "bit-blasting of " << node.getKind();
}

template <class T>
void DefaultRotateRightBB(TNode node, std::vector<T>&, TBitblaster<T>*)
{
  Unimplemented() << "bit-blasting of " << node.getKind();
}

template <class T>
void DefaultRotateLeftBB(TNode node, std::vector<T>&, TBitblaster<T>*)
{
  Unimplemented() << "bit-blasting of " << node.getKind();
}

/* Term strategies: arithmetic, division, shifts, bit comparisons. */

template <class T>
void DefaultAddBB(TNode node, std::vector<T>& bits, TBitblaster<T>* bb)
{
  NodeManager* nm = node.getNodeManager();
  bb->bbTerm(node[0], bits);
  for (size_t j = 1, nc = node.getNumChildren(); j < nc; ++j)
  {
    std::vector<T> child, sum;
    bb->bbTerm(node[j], child);
    rippleCarryAdder(bits, child, sum, T(nm->mkConst(false)));
    bits.swap(sum);
  }
}

template <class T>
void DefaultSubBB(TNode node, std::vector<T>& bits, TBitblaster<T>* bb)
{
  std::vector<T> a, b, nb;
  bb->bbTerm(node[0], a);
  bb->bbTerm(node[1], b);
  negateBits(b, nb);
  rippleCarryAdder(a, nb, bits, T(node.getNodeManager()->mkConst(true)));
}

template <class T>
void DefaultNegBB(TNode node, std::vector<T>& bits, TBitblaster<T>* bb)
{
  NodeManager* nm = node.getNodeManager();
  std::vector<T> a, na, zero;
  bb->bbTerm(node[0], a);
  negateBits(a, na);
  makeZero(nm, zero, a.size());
  rippleCarryAdder(na, zero, bits, T(nm->mkConst(true)));
}

template <class T>
void DefaultMultBB(TNode node, std::vector<T>& bits, TBitblaster<T>* bb)
{
  NodeManager* nm = node.getNodeManager();
  bb->bbTerm(node[0], bits);
  for (size_t j = 1, nc = node.getNumChildren(); j < nc; ++j)
  {
    std::vector<T> child, product;
    bb->bbTerm(node[j], child);
    shiftAddMultiplier(nm, bits, child, product);
    bits.swap(product);
  }
}

/** Quotient and remainder, with x / 0 all ones and x % 0 = x. */
template <class T>
void UdivUremBB(TNode node,
                std::vector<T>& quot,
                std::vector<T>& rem,
                TBitblaster<T>* bb)
{
  NodeManager* nm = node.getNodeManager();
  std::vector<T> a, b;
  bb->bbTerm(node[0], a);
  bb->bbTerm(node[1], b);
  size_t w = a.size();
  uDivModRec(nm, a, b, quot, rem, w);
  T f = nm->mkConst(false);
  T t = nm->mkConst(true);
  std::vector<T> zeroBits;
  for (const T& bit : b)
  {
    zeroBits.push_back(bit.eqNode(f));
  }
  T bz = mkAnd(nm, zeroBits);
  for (size_t i = 0; i < w; ++i)
  {
    quot[i] = NodeManager::mkNode(kind::ITE, bz, t, quot[i]);
    rem[i] = NodeManager::mkNode(kind::ITE, bz, a[i], rem[i]);
  }
}

template <class T>
void DefaultUdivBB(TNode node, std::vector<T>& bits, TBitblaster<T>* bb)
{
  std::vector<T> rem;
  UdivUremBB(node, bits, rem, bb);
}

template <class T>
void DefaultUremBB(TNode node, std::vector<T>& bits, TBitblaster<T>* bb)
{
  std::vector<T> quot;
  UdivUremBB(node, quot, bits, bb);
}

enum class ShiftKind
{
  LEFT,
  LOGICAL_RIGHT,
  ARITH_RIGHT
};

/** The barrel shifter, with out-of-range amounts caught by a mask. */
template <class T>
void shiftBB(TNode node,
             std::vector<T>& bits,
             TBitblaster<T>* bb,
             ShiftKind sk)
{
  NodeManager* nm = node.getNodeManager();
  std::vector<T> a, b;
  bb->bbTerm(node[0], a);
  bb->bbTerm(node[1], b);
  size_t w = a.size();
  T f = nm->mkConst(false);
  T sign = a[w - 1];
  uint32_t stages = static_cast<uint32_t>(std::ceil(std::log2(w)));
  std::vector<T> wBits;
  uint32_t w32 = static_cast<uint32_t>(w);
  Node wConst = utils::mkConst(nm, w32, w32);
  DefaultConstBB<T>(wConst, wBits, bb);
  T inRange = uLessThanBB(b, wBits, false);
  bits = a;
  for (uint32_t s = 0; s < stages; ++s)
  {
    std::vector<T> prev = bits;
    size_t t = static_cast<size_t>(std::pow(2, s));
    for (size_t j = 0; j < w; ++j)
    {
      switch (sk)
      {
        case ShiftKind::LEFT:
          bits[j] = j < t ? NodeManager::mkNode(kind::ITE, b[s], f, prev[j])
                          : NodeManager::mkNode(
                              kind::ITE, b[s], prev[j - t], prev[j]);
          break;
        case ShiftKind::LOGICAL_RIGHT:
        case ShiftKind::ARITH_RIGHT:
          if (j + t < w)
          {
            bits[j] = NodeManager::mkNode(
                kind::ITE, b[s].notNode(), prev[j], prev[j + t]);
          }
          else
          {
            T fill = sk == ShiftKind::ARITH_RIGHT ? sign : f;
            bits[j] = NodeManager::mkNode(kind::ITE, b[s], fill, prev[j]);
          }
          break;
      }
    }
  }
  T outOfRange = sk == ShiftKind::ARITH_RIGHT ? sign : f;
  for (size_t i = 0; i < w; ++i)
  {
    bits[i] = NodeManager::mkNode(kind::ITE, inRange, bits[i], outOfRange);
  }
}

template <class T>
void DefaultShlBB(TNode node, std::vector<T>& bits, TBitblaster<T>* bb)
{
  shiftBB(node, bits, bb, ShiftKind::LEFT);
}

template <class T>
void DefaultLshrBB(TNode node, std::vector<T>& bits, TBitblaster<T>* bb)
{
  shiftBB(node, bits, bb, ShiftKind::LOGICAL_RIGHT);
}

template <class T>
void DefaultAshrBB(TNode node, std::vector<T>& bits, TBitblaster<T>* bb)
{
  shiftBB(node, bits, bb, ShiftKind::ARITH_RIGHT);
}

template <class T>
void DefaultUltbvBB(TNode node, std::vector<T>& bits, TBitblaster<T>* bb)
{
  bits.push_back(comparisonBB(node, bb, false, false));
}

template <class T>
void DefaultSltbvBB(TNode node, std::vector<T>& bits, TBitblaster<T>* bb)
{
  bits.push_back(comparisonBB(node, bb, true, false));
}

}  // namespace tovra::internal::theory::bv

#endif
