// Finite-field values: the order of a field (the payload of a finite-field
// type) and an element of the integers modulo that order (the payload of a
// finite-field constant).
#ifndef TOVRA__UTIL__FINITE_FIELD_VALUE_H
#define TOVRA__UTIL__FINITE_FIELD_VALUE_H

#include <cstdint>
#include <iosfwd>
#include <string>

#include "util/integer.h"

namespace tovra::internal {

/** The order of a finite field. */
struct FfSize
{
  FfSize(const Integer& size) : d_val(size) {}
  operator const Integer&() const { return d_val; }
  bool operator==(const FfSize& y) const { return d_val == y.d_val; }
  bool operator!=(const FfSize& y) const { return d_val != y.d_val; }

  Integer d_val;
};

struct FfSizeHashFunction
{
  uint64_t operator()(const FfSize& s) const { return s.d_val.hash(); }
};

std::ostream& operator<<(std::ostream& os, const FfSize& s);

/**
 * An element 0 <= value < order. Operands of different fields are not
 * detected: two-operand operations take the left operand's order.
 */
class FiniteFieldValue
{
 public:
  /** The value reduced modulo the order. */
  FiniteFieldValue(const Integer& value, const FfSize& size);

  static FiniteFieldValue mkZero(const Integer& order);
  static FiniteFieldValue mkOne(const Integer& order);

  /** Reduces the value modulo the order, in place. */
  void normalize();

  const Integer& getValue() const { return d_value; }
  const FfSize& getFieldSize() const { return d_size; }
  bool isZero() const { return d_value.isZero(); }
  bool isOne() const { return d_value.isOne(); }
  Integer toInteger() const { return d_value; }
  /** The representative in the symmetric range around 0. */
  Integer toSignedInteger() const;
  /** toSignedInteger in decimal. */
  std::string toString() const;
  uint64_t hash() const;

  /** Equal orders and equal values. */
  bool operator==(const FiniteFieldValue& y) const;
  bool operator!=(const FiniteFieldValue& y) const { return !(*this == y); }
  // These compare the values only.
  bool operator<(const FiniteFieldValue& y) const { return d_value < y.d_value; }
  bool operator<=(const FiniteFieldValue& y) const { return d_value <= y.d_value; }
  bool operator>(const FiniteFieldValue& y) const { return d_value > y.d_value; }
  bool operator>=(const FiniteFieldValue& y) const { return d_value >= y.d_value; }

  FiniteFieldValue operator+(const FiniteFieldValue& y) const;
  FiniteFieldValue operator-(const FiniteFieldValue& y) const;
  FiniteFieldValue operator-() const;
  FiniteFieldValue operator*(const FiniteFieldValue& y) const;
  /** this * recip(y), the reciprocal taken in y's field. */
  FiniteFieldValue operator/(const FiniteFieldValue& y) const;
  /**
   * The inverse; a value without one (zero, or one sharing a factor with
   * the order) gives order - 1.
   */
  FiniteFieldValue recip() const;

  FiniteFieldValue& operator+=(const FiniteFieldValue& y);
  FiniteFieldValue& operator-=(const FiniteFieldValue& y);
  FiniteFieldValue& operator*=(const FiniteFieldValue& y);
  /** The inverse of y's value is taken modulo this value's order. */
  FiniteFieldValue& operator/=(const FiniteFieldValue& y);

 private:
  FfSize d_size;
  Integer d_value;
};

struct FiniteFieldValueHashFunction
{
  uint64_t operator()(const FiniteFieldValue& v) const { return v.hash(); }
};

std::ostream& operator<<(std::ostream& os, const FiniteFieldValue& v);

}  // namespace tovra::internal

#endif
