#include "theory/fp/symfpu_symbolic_traits.h"

#include "expr/node_manager.h"
#include "theory/bv/theory_bv_utils.h"
#include "theory/fp/rounding_mode_code.h"
#include "util/bitvector.h"

namespace tovra::internal::theory::fp::symfpuSymbolic {

thread_local NodeManager* SymFpuNM::s_nm = nullptr;

namespace {

Node mk(Kind k, TNode a) { return NodeManager::mkNode(k, a); }
Node mk(Kind k, TNode a, TNode b) { return NodeManager::mkNode(k, a, b); }

/** A constant made in the node manager of the current SymFPU scope. */
Node mkConst(const BitVector& v) { return SymFpuNM::get()->mkConst(v); }

uint32_t widthOf(TNode n) { return n.getType().getBitVectorSize(); }

}  // namespace

Node iteOp(const Node& c, const Node& l, const Node& r)
{
  if (c.isConst())
  {
    return c == c.getNodeManager()->mkConst(BitVector(1u, 1u)) ? l : r;
  }
  if (l.getKind() == kind::BITVECTOR_ITE)
  {
    if (r == l[1])
    {
      return NodeManager::mkNode(
          kind::BITVECTOR_ITE,
          mk(kind::BITVECTOR_AND, c, mk(kind::BITVECTOR_NOT, l[0])),
          l[2],
          r);
    }
    if (r == l[2])
    {
      return NodeManager::mkNode(
          kind::BITVECTOR_ITE, mk(kind::BITVECTOR_AND, c, l[0]), l[1], r);
    }
  }
  else if (r.getKind() == kind::BITVECTOR_ITE)
  {
    Node notC = mk(kind::BITVECTOR_NOT, c);
    if (l == r[1])
    {
      return NodeManager::mkNode(
          kind::BITVECTOR_ITE,
          mk(kind::BITVECTOR_AND, notC, mk(kind::BITVECTOR_NOT, r[0])),
          r[2],
          l);
    }
    if (l == r[2])
    {
      return NodeManager::mkNode(
          kind::BITVECTOR_ITE, mk(kind::BITVECTOR_AND, notC, r[0]), r[1], l);
    }
  }
  return NodeManager::mkNode(kind::BITVECTOR_ITE, c, l, r);
}

// Propositions.

symbolicProposition::symbolicProposition(bool v)
    : nodeWrapper(mkConst(BitVector(1u, v ? 1u : 0u)))
{
}

bool symbolicProposition::checkNodeType(TNode node)
{
  TypeNode t = node.getType();
  return t.isBitVector() && t.getBitVectorSize() == 1;
}

symbolicProposition symbolicProposition::operator!() const
{
  return symbolicProposition(mk(kind::BITVECTOR_NOT, *this));
}

symbolicProposition symbolicProposition::operator&&(
    const symbolicProposition& op) const
{
  return symbolicProposition(mk(kind::BITVECTOR_AND, *this, op));
}

symbolicProposition symbolicProposition::operator||(
    const symbolicProposition& op) const
{
  return symbolicProposition(mk(kind::BITVECTOR_OR, *this, op));
}

symbolicProposition symbolicProposition::operator==(
    const symbolicProposition& op) const
{
  return symbolicProposition(mk(kind::BITVECTOR_COMP, *this, op));
}

symbolicProposition symbolicProposition::operator^(
    const symbolicProposition& op) const
{
  return symbolicProposition(mk(kind::BITVECTOR_XOR, *this, op));
}

// Rounding modes.

symbolicRoundingMode::symbolicRoundingMode(uint32_t code)
    : nodeWrapper(mkConst(BitVector(s_roundingModeCodeWidth, code)))
{
}

bool symbolicRoundingMode::checkNodeType(TNode node)
{
  TypeNode t = node.getType();
  return t.isBitVector() && t.getBitVectorSize() == s_roundingModeCodeWidth;
}

symbolicProposition symbolicRoundingMode::valid() const
{
  NodeManager* nm = getNodeManager();
  Node zero = nm->mkConst(BitVector(s_roundingModeCodeWidth, 0u));
  Node one = nm->mkConst(BitVector(s_roundingModeCodeWidth, 1u));
  // At most one bit: x & (x - 1) is zero; and x is not zero.
  Node atMostOne = mk(kind::BITVECTOR_COMP,
                      mk(kind::BITVECTOR_AND, *this, mk(kind::BITVECTOR_SUB, *this, one)),
                      zero);
  Node notZero = mk(kind::BITVECTOR_NOT, mk(kind::BITVECTOR_COMP, *this, zero));
  return symbolicProposition(mk(kind::BITVECTOR_AND, atMostOne, notZero));
}

symbolicProposition symbolicRoundingMode::operator==(
    const symbolicRoundingMode& op) const
{
  return symbolicProposition(mk(kind::BITVECTOR_COMP, *this, op));
}

traits::rm traits::RNE()
{
  return rm(roundingModeCode(RoundingMode::ROUND_NEAREST_TIES_TO_EVEN));
}
traits::rm traits::RNA()
{
  return rm(roundingModeCode(RoundingMode::ROUND_NEAREST_TIES_TO_AWAY));
}
traits::rm traits::RTP()
{
  return rm(roundingModeCode(RoundingMode::ROUND_TOWARD_POSITIVE));
}
traits::rm traits::RTN()
{
  return rm(roundingModeCode(RoundingMode::ROUND_TOWARD_NEGATIVE));
}
traits::rm traits::RTZ()
{
  return rm(roundingModeCode(RoundingMode::ROUND_TOWARD_ZERO));
}

// Formats.

floatingPointTypeInfo::floatingPointTypeInfo(const TypeNode& type)
    : FloatingPointSize(type.getFloatingPointExponentSize(),
                        type.getFloatingPointSignificandSize())
{
}

TypeNode floatingPointTypeInfo::getTypeNode(NodeManager* nm) const
{
  return nm->mkFloatingPointType(exponentWidth(), significandWidth());
}

// Bit-vectors.

template <bool isSigned>
symbolicBitVector<isSigned>::symbolicBitVector(bwt w, uint32_t v)
    : nodeWrapper(mkConst(BitVector(w, v)))
{
}

template <bool isSigned>
symbolicBitVector<isSigned>::symbolicBitVector(const BitVector& v)
    : nodeWrapper(mkConst(v))
{
}

template <bool isSigned>
bwt symbolicBitVector<isSigned>::getWidth() const
{
  return widthOf(*this);
}

template <bool isSigned>
symbolicBitVector<isSigned> symbolicBitVector<isSigned>::one(bwt w)
{
  return symbolicBitVector(w, 1u);
}

template <bool isSigned>
symbolicBitVector<isSigned> symbolicBitVector<isSigned>::zero(bwt w)
{
  return symbolicBitVector(w, 0u);
}

template <bool isSigned>
symbolicBitVector<isSigned> symbolicBitVector<isSigned>::allOnes(bwt w)
{
  return ~zero(w);
}

template <bool isSigned>
symbolicBitVector<isSigned> symbolicBitVector<isSigned>::maxValue(const bwt& w)
{
  if (isSigned)
  {
    return symbolicBitVector(
        mk(kind::BITVECTOR_CONCAT, zero(1), allOnes(w - 1)));
  }
  return allOnes(w);
}

template <bool isSigned>
symbolicBitVector<isSigned> symbolicBitVector<isSigned>::minValue(const bwt& w)
{
  if (isSigned)
  {
    return symbolicBitVector(mk(kind::BITVECTOR_CONCAT, one(1), zero(w - 1)));
  }
  return zero(w);
}

template <bool isSigned>
symbolicProposition symbolicBitVector<isSigned>::isAllOnes() const
{
  return *this == allOnes(getWidth());
}

template <bool isSigned>
symbolicProposition symbolicBitVector<isSigned>::isAllZeros() const
{
  return *this == zero(getWidth());
}

#define TOVRA_SYMBOLIC_BINARY(op, k)                                          \
  template <bool isSigned>                                                    \
  symbolicBitVector<isSigned> symbolicBitVector<isSigned>::op(                \
      const symbolicBitVector& other) const                                   \
  {                                                                           \
    return symbolicBitVector(mk(k, *this, other));                            \
  }

TOVRA_SYMBOLIC_BINARY(operator<<, kind::BITVECTOR_SHL)
TOVRA_SYMBOLIC_BINARY(operator|, kind::BITVECTOR_OR)
TOVRA_SYMBOLIC_BINARY(operator&, kind::BITVECTOR_AND)
TOVRA_SYMBOLIC_BINARY(operator+, kind::BITVECTOR_ADD)
TOVRA_SYMBOLIC_BINARY(operator-, kind::BITVECTOR_SUB)
TOVRA_SYMBOLIC_BINARY(operator*, kind::BITVECTOR_MULT)
TOVRA_SYMBOLIC_BINARY(operator/, kind::BITVECTOR_UDIV)
TOVRA_SYMBOLIC_BINARY(operator%, kind::BITVECTOR_UREM)
TOVRA_SYMBOLIC_BINARY(signExtendRightShift, kind::BITVECTOR_ASHR)
TOVRA_SYMBOLIC_BINARY(modularLeftShift, kind::BITVECTOR_SHL)
TOVRA_SYMBOLIC_BINARY(modularAdd, kind::BITVECTOR_ADD)

#undef TOVRA_SYMBOLIC_BINARY

template <bool isSigned>
symbolicBitVector<isSigned> symbolicBitVector<isSigned>::operator>>(
    const symbolicBitVector& op) const
{
  return symbolicBitVector(
      mk(isSigned ? kind::BITVECTOR_ASHR : kind::BITVECTOR_LSHR, *this, op));
}

template <bool isSigned>
symbolicBitVector<isSigned> symbolicBitVector<isSigned>::modularRightShift(
    const symbolicBitVector& op) const
{
  return *this >> op;
}

template <bool isSigned>
symbolicBitVector<isSigned> symbolicBitVector<isSigned>::operator-() const
{
  return symbolicBitVector(mk(kind::BITVECTOR_NEG, *this));
}

template <bool isSigned>
symbolicBitVector<isSigned> symbolicBitVector<isSigned>::operator~() const
{
  return symbolicBitVector(mk(kind::BITVECTOR_NOT, *this));
}

template <bool isSigned>
symbolicBitVector<isSigned> symbolicBitVector<isSigned>::increment() const
{
  return *this + one(getWidth());
}

template <bool isSigned>
symbolicBitVector<isSigned> symbolicBitVector<isSigned>::decrement() const
{
  return *this - one(getWidth());
}

template <bool isSigned>
symbolicBitVector<isSigned> symbolicBitVector<isSigned>::modularIncrement()
    const
{
  return increment();
}

template <bool isSigned>
symbolicBitVector<isSigned> symbolicBitVector<isSigned>::modularDecrement()
    const
{
  return decrement();
}

template <bool isSigned>
symbolicBitVector<isSigned> symbolicBitVector<isSigned>::modularNegate() const
{
  return -*this;
}

template <bool isSigned>
symbolicProposition symbolicBitVector<isSigned>::operator==(
    const symbolicBitVector& op) const
{
  return symbolicProposition(mk(kind::BITVECTOR_COMP, *this, op));
}

template <bool isSigned>
symbolicProposition symbolicBitVector<isSigned>::operator<(
    const symbolicBitVector& op) const
{
  return symbolicProposition(
      mk(isSigned ? kind::BITVECTOR_SLTBV : kind::BITVECTOR_ULTBV, *this, op));
}

template <bool isSigned>
symbolicProposition symbolicBitVector<isSigned>::operator>(
    const symbolicBitVector& op) const
{
  return op < *this;
}

template <bool isSigned>
symbolicProposition symbolicBitVector<isSigned>::operator<=(
    const symbolicBitVector& op) const
{
  return (*this < op) || (*this == op);
}

template <bool isSigned>
symbolicProposition symbolicBitVector<isSigned>::operator>=(
    const symbolicBitVector& op) const
{
  return (*this > op) || (*this == op);
}

template <bool isSigned>
symbolicBitVector<true> symbolicBitVector<isSigned>::toSigned() const
{
  return symbolicBitVector<true>(static_cast<const Node&>(*this));
}

template <bool isSigned>
symbolicBitVector<false> symbolicBitVector<isSigned>::toUnsigned() const
{
  return symbolicBitVector<false>(static_cast<const Node&>(*this));
}

template <bool isSigned>
symbolicBitVector<isSigned> symbolicBitVector<isSigned>::extend(
    bwt extension) const
{
  if (isSigned)
  {
    return symbolicBitVector(bv::utils::mkSignExtend(*this, extension));
  }
  Node op = getNodeManager()->mkConst(BitVectorZeroExtend(extension));
  return symbolicBitVector(getNodeManager()->mkNode(op, {*this}));
}

template <bool isSigned>
symbolicBitVector<isSigned> symbolicBitVector<isSigned>::contract(
    bwt reduction) const
{
  return extract(getWidth() - 1 - reduction, 0);
}

template <bool isSigned>
symbolicBitVector<isSigned> symbolicBitVector<isSigned>::resize(
    bwt newSize) const
{
  bwt w = getWidth();
  if (newSize > w)
  {
    return extend(newSize - w);
  }
  if (newSize < w)
  {
    return contract(w - newSize);
  }
  return *this;
}

template <bool isSigned>
symbolicBitVector<isSigned> symbolicBitVector<isSigned>::matchWidth(
    const symbolicBitVector& op) const
{
  return extend(op.getWidth() - getWidth());
}

template <bool isSigned>
symbolicBitVector<isSigned> symbolicBitVector<isSigned>::append(
    const symbolicBitVector& op) const
{
  return symbolicBitVector(mk(kind::BITVECTOR_CONCAT, *this, op));
}

template <bool isSigned>
symbolicBitVector<isSigned> symbolicBitVector<isSigned>::extract(
    bwt upper, bwt lower) const
{
  return symbolicBitVector(bv::utils::mkExtract(*this, upper, lower));
}

template class symbolicBitVector<true>;
template class symbolicBitVector<false>;

}  // namespace tovra::internal::theory::fp::symfpuSymbolic
