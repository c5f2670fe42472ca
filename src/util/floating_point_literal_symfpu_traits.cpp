#include "util/floating_point_literal_symfpu_traits.h"

namespace tovra::internal::symfpuLiteral {

namespace {

const BitVector& base(const BitVector& bv)
{
  return bv;
}

}  // namespace

template <bool isSigned>
wrappedBitVector<isSigned>::wrappedBitVector(bwt w, uint32_t v)
    : BitVector(w, v)
{}

template <bool isSigned>
wrappedBitVector<isSigned>::wrappedBitVector(prop p) : BitVector(1, p ? 1u : 0u)
{}

template <bool isSigned>
wrappedBitVector<isSigned> wrappedBitVector<isSigned>::one(bwt w)
{
  return BitVector::mkOne(w);
}

template <bool isSigned>
wrappedBitVector<isSigned> wrappedBitVector<isSigned>::zero(bwt w)
{
  return BitVector::mkZero(w);
}

template <bool isSigned>
wrappedBitVector<isSigned> wrappedBitVector<isSigned>::allOnes(bwt w)
{
  return BitVector::mkOnes(w);
}

template <bool isSigned>
wrappedBitVector<isSigned> wrappedBitVector<isSigned>::maxValue(bwt w)
{
  if constexpr (isSigned)
  {
    return BitVector::mkMaxSigned(w);
  }
  return BitVector::mkOnes(w);
}

template <bool isSigned>
wrappedBitVector<isSigned> wrappedBitVector<isSigned>::minValue(bwt w)
{
  if constexpr (isSigned)
  {
    return BitVector::mkMinSigned(w);
  }
  return BitVector::mkZero(w);
}

template <bool isSigned>
prop wrappedBitVector<isSigned>::isAllOnes() const
{
  return base(*this) == BitVector::mkOnes(getWidth());
}

template <bool isSigned>
prop wrappedBitVector<isSigned>::isAllZeros() const
{
  return getValue().isZero();
}

template <bool isSigned>
wrappedBitVector<isSigned> wrappedBitVector<isSigned>::operator<<(
    const wrappedBitVector& op) const
{
  return leftShift(op);
}

template <bool isSigned>
wrappedBitVector<isSigned> wrappedBitVector<isSigned>::operator>>(
    const wrappedBitVector& op) const
{
  if constexpr (isSigned)
  {
    return arithRightShift(op);
  }
  return logicalRightShift(op);
}

template <bool isSigned>
wrappedBitVector<isSigned> wrappedBitVector<isSigned>::operator|(
    const wrappedBitVector& op) const
{
  return base(*this) | op;
}

template <bool isSigned>
wrappedBitVector<isSigned> wrappedBitVector<isSigned>::operator&(
    const wrappedBitVector& op) const
{
  return base(*this) & op;
}

template <bool isSigned>
wrappedBitVector<isSigned> wrappedBitVector<isSigned>::operator+(
    const wrappedBitVector& op) const
{
  return base(*this) + op;
}

template <bool isSigned>
wrappedBitVector<isSigned> wrappedBitVector<isSigned>::operator-(
    const wrappedBitVector& op) const
{
  return base(*this) - op;
}

template <bool isSigned>
wrappedBitVector<isSigned> wrappedBitVector<isSigned>::operator*(
    const wrappedBitVector& op) const
{
  return base(*this) * op;
}

template <bool isSigned>
wrappedBitVector<isSigned> wrappedBitVector<isSigned>::operator-() const
{
  return -base(*this);
}

template <bool isSigned>
wrappedBitVector<isSigned> wrappedBitVector<isSigned>::operator~() const
{
  return ~base(*this);
}

template <bool isSigned>
wrappedBitVector<isSigned> wrappedBitVector<isSigned>::increment() const
{
  return base(*this) + BitVector::mkOne(getWidth());
}

template <bool isSigned>
wrappedBitVector<isSigned> wrappedBitVector<isSigned>::decrement() const
{
  return base(*this) - BitVector::mkOne(getWidth());
}

template <bool isSigned>
wrappedBitVector<isSigned> wrappedBitVector<isSigned>::signExtendRightShift(
    const wrappedBitVector& op) const
{
  // The shift amount is read as an unbounded number, so op's width (equal
  // to ours) does not matter.
  return arithRightShift(op);
}

template <bool isSigned>
wrappedBitVector<isSigned> wrappedBitVector<isSigned>::modularLeftShift(
    const wrappedBitVector& op) const
{
  return *this << op;
}

template <bool isSigned>
wrappedBitVector<isSigned> wrappedBitVector<isSigned>::modularRightShift(
    const wrappedBitVector& op) const
{
  return *this >> op;
}

template <bool isSigned>
wrappedBitVector<isSigned> wrappedBitVector<isSigned>::modularIncrement() const
{
  return increment();
}

template <bool isSigned>
wrappedBitVector<isSigned> wrappedBitVector<isSigned>::modularDecrement() const
{
  return decrement();
}

template <bool isSigned>
wrappedBitVector<isSigned> wrappedBitVector<isSigned>::modularAdd(
    const wrappedBitVector& op) const
{
  return *this + op;
}

template <bool isSigned>
wrappedBitVector<isSigned> wrappedBitVector<isSigned>::modularNegate() const
{
  return -*this;
}

template <bool isSigned>
prop wrappedBitVector<isSigned>::operator==(const wrappedBitVector& op) const
{
  return base(*this) == base(op);
}

template <bool isSigned>
prop wrappedBitVector<isSigned>::operator<=(const wrappedBitVector& op) const
{
  if constexpr (isSigned)
  {
    return signedLessThanEq(op);
  }
  return unsignedLessThanEq(op);
}

template <bool isSigned>
prop wrappedBitVector<isSigned>::operator>=(const wrappedBitVector& op) const
{
  return !(*this < op);
}

template <bool isSigned>
prop wrappedBitVector<isSigned>::operator<(const wrappedBitVector& op) const
{
  if constexpr (isSigned)
  {
    return signedLessThan(op);
  }
  return unsignedLessThan(op);
}

template <bool isSigned>
prop wrappedBitVector<isSigned>::operator>(const wrappedBitVector& op) const
{
  return !(*this <= op);
}

template <bool isSigned>
wrappedBitVector<true> wrappedBitVector<isSigned>::toSigned() const
{
  return wrappedBitVector<true>(base(*this));
}

template <bool isSigned>
wrappedBitVector<false> wrappedBitVector<isSigned>::toUnsigned() const
{
  return wrappedBitVector<false>(base(*this));
}

template <bool isSigned>
wrappedBitVector<isSigned> wrappedBitVector<isSigned>::extend(
    bwt extension) const
{
  if constexpr (isSigned)
  {
    return signExtend(extension);
  }
  return zeroExtend(extension);
}

template <bool isSigned>
wrappedBitVector<isSigned> wrappedBitVector<isSigned>::contract(
    bwt reduction) const
{
  return extract(getWidth() - 1 - reduction, 0);
}

template <bool isSigned>
wrappedBitVector<isSigned> wrappedBitVector<isSigned>::resize(bwt newSize) const
{
  bwt width = getWidth();
  if (newSize > width)
  {
    return extend(newSize - width);
  }
  if (newSize < width)
  {
    return contract(width - newSize);
  }
  return *this;
}

template <bool isSigned>
wrappedBitVector<isSigned> wrappedBitVector<isSigned>::matchWidth(
    const wrappedBitVector& op) const
{
  return extend(op.getWidth() - getWidth());
}

template <bool isSigned>
wrappedBitVector<isSigned> wrappedBitVector<isSigned>::append(
    const wrappedBitVector& op) const
{
  return concat(op);
}

template <bool isSigned>
wrappedBitVector<isSigned> wrappedBitVector<isSigned>::extract(bwt upper,
                                                               bwt lower) const
{
  return BitVector::extract(upper, lower);
}

template class wrappedBitVector<true>;
template class wrappedBitVector<false>;

}  // namespace tovra::internal::symfpuLiteral
