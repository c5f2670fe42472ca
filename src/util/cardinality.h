// The cardinality of a type: a finite count, a beth number, or
// undetermined. Very large finite sizes saturate at a large finite value
// (2^64) whose exact size no longer matters, which keeps the arithmetic
// on cardinalities total.
#ifndef TOVRA__UTIL__CARDINALITY_H
#define TOVRA__UTIL__CARDINALITY_H

#include <cstdint>
#include <iosfwd>
#include <string>

#include "util/integer.h"

namespace tovra::internal {

/** An infinite cardinal: the beth number with a non-negative index. */
class CardinalityBeth
{
 public:
  explicit CardinalityBeth(const Integer& beth);
  const Integer& getNumber() const { return d_index; }

 private:
  Integer d_index;
};

/** "beth[<index>]". */
std::ostream& operator<<(std::ostream& os, const CardinalityBeth& b);

class Cardinality
{
 public:
  /** Beth 0: countably infinite. */
  static const Cardinality INTEGERS;
  /** Beth 1. */
  static const Cardinality REALS;
  static const Cardinality UNKNOWN_CARD;

  enum CardinalityComparison
  {
    LESS,
    EQUAL,
    GREATER,
    UNKNOWN
  };

  /** Finite with card (>= 0) elements. */
  Cardinality(int32_t card);
  Cardinality(const Integer& card);
  Cardinality(const CardinalityBeth& beth);

  bool isUnknown() const { return d_card.isZero(); }
  bool isFinite() const { return d_card.strictlyPositive(); }
  bool isInfinite() const { return d_card.strictlyNegative(); }
  /** Finite with 2^64 or more elements. */
  bool isLargeFinite() const { return d_card >= s_largeFiniteCard; }
  /** The number of elements of a finite cardinality. */
  Integer getFiniteCardinality() const;
  /** The beth index of an infinite cardinality. */
  Integer getBethNumber() const;

  CardinalityComparison compare(const Cardinality& c) const;
  /** Whether compare gives LESS or EQUAL. */
  bool knownLessThanOrEqual(const Cardinality& c) const;

  Cardinality& operator+=(const Cardinality& c);
  Cardinality& operator*=(const Cardinality& c);
  /** Raises this cardinality to the power c. */
  Cardinality& operator^=(const Cardinality& c);

  std::string toString() const;

 private:
  /** A cardinality from its encoded value. */
  static Cardinality fromStored(const Integer& stored);
  /**
   * The first steps shared by sum, product and power: an undetermined or a
   * large operand. Returns true when they decided the result.
   */
  bool combineUndeterminedOrLarge(const Cardinality& c);

  static const Integer s_unknownCard;
  /** The large finite value 2^64, encoded. */
  static const Integer s_largeFiniteCard;

  /**
   * 0 when undetermined, n + 1 for n elements, -(b + 1) for beth b.
   */
  Integer d_card;
};

std::ostream& operator<<(std::ostream& os, const Cardinality& c);

}  // namespace tovra::internal

#endif
