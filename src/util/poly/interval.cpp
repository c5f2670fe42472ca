#include "util/poly/interval.h"

#include <ostream>

namespace tovra::internal::poly {

Interval::Interval()
    : d_lower(Value::minus_infinity()),
      d_upper(Value::plus_infinity()),
      d_lowerOpen(true),
      d_upperOpen(true)
{
}

Interval::Interval(const Value& value)
    : d_lower(value), d_upper(value), d_lowerOpen(false), d_upperOpen(false)
{
}

Interval::Interval(const Value& lower,
                   bool lowerOpen,
                   const Value& upper,
                   bool upperOpen)
    : d_lower(lower),
      d_upper(upper),
      d_lowerOpen(lowerOpen || is_minus_infinity(lower)),
      d_upperOpen(upperOpen || is_plus_infinity(upper))
{
}

const Value& get_lower(const Interval& i) { return i.getLower(); }
const Value& get_upper(const Interval& i) { return i.getUpper(); }
bool get_lower_open(const Interval& i) { return i.isLowerOpen(); }
bool get_upper_open(const Interval& i) { return i.isUpperOpen(); }

bool is_point(const Interval& i)
{
  return !i.isLowerOpen() && !i.isUpperOpen() && i.getLower() == i.getUpper();
}

bool is_full(const Interval& i)
{
  return is_minus_infinity(i.getLower()) && is_plus_infinity(i.getUpper());
}

bool operator==(const Interval& a, const Interval& b)
{
  return a.isLowerOpen() == b.isLowerOpen()
         && a.isUpperOpen() == b.isUpperOpen() && a.getLower() == b.getLower()
         && a.getUpper() == b.getUpper();
}

std::ostream& operator<<(std::ostream& os, const Interval& i)
{
  if (is_point(i))
  {
    return os << "[" << i.getLower() << "]";
  }
  return os << (i.isLowerOpen() ? "(" : "[") << i.getLower() << ", "
            << i.getUpper() << (i.isUpperOpen() ? ")" : "]");
}

}  // namespace tovra::internal::poly
