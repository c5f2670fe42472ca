#include "util/cardinality.h"

#include <ostream>
#include <sstream>

#include "util/fatal_stream.h"

namespace tovra::internal {

// Defined before the public constants, which are initialised after them.
const Integer Cardinality::s_unknownCard(int32_t{0});
const Integer Cardinality::s_largeFiniteCard("18446744073709551617");

const Cardinality Cardinality::INTEGERS(CardinalityBeth(Integer(int32_t{0})));
const Cardinality Cardinality::REALS(CardinalityBeth(Integer(int32_t{1})));
const Cardinality Cardinality::UNKNOWN_CARD =
    Cardinality::fromStored(s_unknownCard);

CardinalityBeth::CardinalityBeth(const Integer& beth) : d_index(beth)
{
  AlwaysAssert(beth.sgn() >= 0) << "negative beth index " << beth;
}

std::ostream& operator<<(std::ostream& os, const CardinalityBeth& b)
{
  return os << "beth[" << b.getNumber() << "]";
}

Cardinality::Cardinality(int32_t card) : Cardinality(Integer(card)) {}

Cardinality::Cardinality(const Integer& card) : d_card(card)
{
  AlwaysAssert(card.sgn() >= 0) << "negative cardinality " << card;
  d_card += Integer(int32_t{1});
}

Cardinality::Cardinality(const CardinalityBeth& beth)
    : d_card(-beth.getNumber() - Integer(int32_t{1}))
{
}

Cardinality Cardinality::fromStored(const Integer& stored)
{
  Cardinality c(int32_t{0});
  c.d_card = stored;
  return c;
}

Integer Cardinality::getFiniteCardinality() const
{
  return d_card - Integer(int32_t{1});
}

Integer Cardinality::getBethNumber() const
{
  return -d_card - Integer(int32_t{1});
}

Cardinality::CardinalityComparison Cardinality::compare(
    const Cardinality& c) const
{
  if (isUnknown() || c.isUnknown())
  {
    return UNKNOWN;
  }
  if (isLargeFinite())
  {
    if (c.isLargeFinite())
    {
      return UNKNOWN;
    }
    return c.isFinite() ? GREATER : LESS;
  }
  if (c.isLargeFinite())
  {
    return isInfinite() ? GREATER : LESS;
  }
  if (isInfinite())
  {
    if (c.isFinite())
    {
      return GREATER;
    }
    // Both encodings are negative: the larger beth has the smaller code.
    return d_card < c.d_card ? GREATER : (d_card == c.d_card ? EQUAL : LESS);
  }
  if (c.isInfinite())
  {
    return LESS;
  }
  return d_card < c.d_card ? LESS : (d_card == c.d_card ? EQUAL : GREATER);
}

bool Cardinality::knownLessThanOrEqual(const Cardinality& c) const
{
  CardinalityComparison cmp = compare(c);
  return cmp == LESS || cmp == EQUAL;
}

bool Cardinality::combineUndeterminedOrLarge(const Cardinality& c)
{
  if (isUnknown())
  {
    return true;
  }
  if (c.isUnknown())
  {
    d_card = s_unknownCard;
    return true;
  }
  if (c.isFinite() && isLargeFinite())
  {
    return true;
  }
  if (isFinite() && c.isLargeFinite())
  {
    d_card = s_largeFiniteCard;
    return true;
  }
  return false;
}

Cardinality& Cardinality::operator+=(const Cardinality& c)
{
  if (combineUndeterminedOrLarge(c))
  {
    return *this;
  }
  if (isFinite() && c.isFinite())
  {
    d_card += c.d_card - Integer(int32_t{1});
  }
  else if (compare(c) == LESS)
  {
    *this = c;
  }
  return *this;
}

Cardinality& Cardinality::operator*=(const Cardinality& c)
{
  if (combineUndeterminedOrLarge(c))
  {
    return *this;
  }
  const Integer one(int32_t{1});
  if (d_card == one || c.d_card == one)
  {
    d_card = one;
  }
  else if (isFinite() && c.isFinite())
  {
    d_card = getFiniteCardinality() * c.getFiniteCardinality() + one;
  }
  else if (compare(c) == LESS)
  {
    *this = c;
  }
  return *this;
}

Cardinality& Cardinality::operator^=(const Cardinality& c)
{
  if (combineUndeterminedOrLarge(c))
  {
    return *this;
  }
  const Integer one(int32_t{1}), two(int32_t{2});
  if (c.d_card == one)
  {
    d_card = two;
  }
  else if (d_card == one || d_card == two || c.d_card == two)
  {
    // 0^b, 1^b and a^1 are a itself.
  }
  else if (isFinite() && c.isFinite())
  {
    Integer exponent = c.getFiniteCardinality();
    if (exponent >= Integer(int32_t{64}))
    {
      d_card = s_largeFiniteCard;
    }
    else
    {
      d_card = getFiniteCardinality().pow(exponent.getUnsignedInt()) + one;
    }
  }
  else if ((isFinite() || c.isInfinite()) && compare(c) != GREATER)
  {
    d_card = c.d_card - one;
  }
  return *this;
}

std::string Cardinality::toString() const
{
  std::ostringstream os;
  os << *this;
  return os.str();
}

std::ostream& operator<<(std::ostream& os, const Cardinality& c)
{
  if (c.isUnknown())
  {
    return os << "Cardinality::UNKNOWN";
  }
  if (c.isFinite())
  {
    return os << c.getFiniteCardinality();
  }
  return os << CardinalityBeth(c.getBethNumber());
}

}  // namespace tovra::internal
