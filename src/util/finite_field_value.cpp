#include "util/finite_field_value.h"

#include <ostream>

namespace tovra::internal {

std::ostream& operator<<(std::ostream& os, const FfSize& s)
{
  return os << s.d_val;
}

FiniteFieldValue::FiniteFieldValue(const Integer& value, const FfSize& size)
    : d_size(size), d_value(value)
{
  normalize();
}

FiniteFieldValue FiniteFieldValue::mkZero(const Integer& order)
{
  return FiniteFieldValue(Integer(), order);
}

FiniteFieldValue FiniteFieldValue::mkOne(const Integer& order)
{
  return FiniteFieldValue(Integer(int32_t{1}), order);
}

void FiniteFieldValue::normalize()
{
  d_value = d_value.floorDivideRemainder(d_size.d_val);
}

Integer FiniteFieldValue::toSignedInteger() const
{
  Integer threshold = d_size.d_val.divByPow2(1) + Integer(int32_t{1});
  return d_value < threshold ? d_value : d_value - d_size.d_val;
}

std::string FiniteFieldValue::toString() const
{
  return toSignedInteger().toString();
}

uint64_t FiniteFieldValue::hash() const
{
  const uint64_t prime = 0x100000001b3ULL;
  uint64_t h = 0xcbf29ce484222325ULL ^ d_value.hash();
  h *= prime;
  h ^= d_size.d_val.hash();
  h *= prime;
  return h;
}

bool FiniteFieldValue::operator==(const FiniteFieldValue& y) const
{
  return d_size == y.d_size && d_value == y.d_value;
}

FiniteFieldValue FiniteFieldValue::operator+(const FiniteFieldValue& y) const
{
  return FiniteFieldValue(d_value + y.d_value, d_size);
}

FiniteFieldValue FiniteFieldValue::operator-(const FiniteFieldValue& y) const
{
  return FiniteFieldValue(d_value - y.d_value, d_size);
}

FiniteFieldValue FiniteFieldValue::operator-() const
{
  return FiniteFieldValue(d_size.d_val - d_value, d_size);
}

FiniteFieldValue FiniteFieldValue::operator*(const FiniteFieldValue& y) const
{
  return FiniteFieldValue(d_value * y.d_value, d_size);
}

FiniteFieldValue FiniteFieldValue::operator/(const FiniteFieldValue& y) const
{
  return *this * y.recip();
}

FiniteFieldValue FiniteFieldValue::recip() const
{
  return FiniteFieldValue(d_value.modInverse(d_size.d_val), d_size);
}

FiniteFieldValue& FiniteFieldValue::operator+=(const FiniteFieldValue& y)
{
  d_value += y.d_value;
  normalize();
  return *this;
}

FiniteFieldValue& FiniteFieldValue::operator-=(const FiniteFieldValue& y)
{
  d_value -= y.d_value;
  normalize();
  return *this;
}

FiniteFieldValue& FiniteFieldValue::operator*=(const FiniteFieldValue& y)
{
  d_value *= y.d_value;
  normalize();
  return *this;
}

FiniteFieldValue& FiniteFieldValue::operator/=(const FiniteFieldValue& y)
{
  d_value *= y.d_value.modInverse(d_size.d_val);
  normalize();
  return *this;
}

std::ostream& operator<<(std::ostream& os, const FiniteFieldValue& v)
{
  return os << v.toString();
}

}  // namespace tovra::internal
