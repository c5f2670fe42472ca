// A value of the polynomial layer: none, an integer, a dyadic rational, a
// rational, an algebraic number, or one of the two infinities. Values are
// the ends of intervals and the samples of variables.
#ifndef TOVRA__UTIL__POLY__VALUE_H
#define TOVRA__UTIL__POLY__VALUE_H

#include <iosfwd>
#include <variant>

#include "util/poly/algebraic_number.h"
#include "util/poly/dyadic_rational.h"
#include "util/poly/integer.h"
#include "util/poly/ordering.h"
#include "util/poly/rational.h"

namespace tovra::internal::poly {

class Value
{
 public:
  /** The value none. */
  Value() = default;
  Value(const Integer& v) : d_value(v) {}
  Value(const DyadicRational& v) : d_value(v) {}
  Value(const Rational& v) : d_value(v) {}
  Value(const AlgebraicNumber& v) : d_value(v) {}
  Value(AlgebraicNumber&& v) : d_value(std::move(v)) {}

  static Value minus_infinity();
  static Value plus_infinity();

  /** In the order of the alternatives of the held variant. */
  enum class Kind
  {
    NONE,
    INTEGER,
    DYADIC_RATIONAL,
    RATIONAL,
    ALGEBRAIC_NUMBER,
    MINUS_INFINITY,
    PLUS_INFINITY,
  };
  Kind getKind() const { return static_cast<Kind>(d_value.index()); }

 private:
  struct MinusInfinity
  {
  };
  struct PlusInfinity
  {
  };
  friend const Integer& as_integer(const Value& v);
  friend const DyadicRational& as_dyadic_rational(const Value& v);
  friend const Rational& as_rational(const Value& v);
  friend const AlgebraicNumber& as_algebraic_number(const Value& v);

  std::variant<std::monostate,
               Integer,
               DyadicRational,
               Rational,
               AlgebraicNumber,
               MinusInfinity,
               PlusInfinity>
      d_value;
};

bool is_none(const Value& v);
bool is_integer(const Value& v);
bool is_dyadic_rational(const Value& v);
bool is_rational(const Value& v);
bool is_algebraic_number(const Value& v);
bool is_minus_infinity(const Value& v);
bool is_plus_infinity(const Value& v);
/** The held number; another kind is an internal error. */
const Integer& as_integer(const Value& v);
const DyadicRational& as_dyadic_rational(const Value& v);
const Rational& as_rational(const Value& v);
const AlgebraicNumber& as_algebraic_number(const Value& v);

/** Whether the value is a rational number, whatever its kind. */
bool represents_rational(const Value& v);
bool represents_integer(const Value& v);
/** The number of a value that represents a rational. */
Rational get_rational(const Value& v);

/**
 * Orders minus infinity below every number and plus infinity above; numbers
 * compare exactly across kinds. None compares equal to itself and below
 * everything else.
 */
/** Negative, zero or positive; ordering.h gives the operators. */
int compare(const Value& a, const Value& b);

/** Numbers as themselves; "-inf", "+inf" and "none". */
std::ostream& operator<<(std::ostream& os, const Value& v);

}  // namespace tovra::internal::poly

#endif
