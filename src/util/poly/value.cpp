#include "util/poly/value.h"

#include <ostream>
#include <sstream>

#include "util/exception.h"
#include "util/fatal_stream.h"

namespace tovra::internal::poly {

Value Value::minus_infinity()
{
  Value v;
  v.d_value = MinusInfinity();
  return v;
}

Value Value::plus_infinity()
{
  Value v;
  v.d_value = PlusInfinity();
  return v;
}

bool is_none(const Value& v) { return v.getKind() == Value::Kind::NONE; }
bool is_integer(const Value& v) { return v.getKind() == Value::Kind::INTEGER; }
bool is_dyadic_rational(const Value& v)
{
  return v.getKind() == Value::Kind::DYADIC_RATIONAL;
}
bool is_rational(const Value& v)
{
  return v.getKind() == Value::Kind::RATIONAL;
}
bool is_algebraic_number(const Value& v)
{
  return v.getKind() == Value::Kind::ALGEBRAIC_NUMBER;
}
bool is_minus_infinity(const Value& v)
{
  return v.getKind() == Value::Kind::MINUS_INFINITY;
}
bool is_plus_infinity(const Value& v)
{
  return v.getKind() == Value::Kind::PLUS_INFINITY;
}

const Integer& as_integer(const Value& v)
{
  AlwaysAssert(is_integer(v)) << v << " is no integer";
  return std::get<Integer>(v.d_value);
}

const DyadicRational& as_dyadic_rational(const Value& v)
{
  AlwaysAssert(is_dyadic_rational(v)) << v << " is no dyadic rational";
  return std::get<DyadicRational>(v.d_value);
}

const Rational& as_rational(const Value& v)
{
  AlwaysAssert(is_rational(v)) << v << " is no rational";
  return std::get<Rational>(v.d_value);
}

const AlgebraicNumber& as_algebraic_number(const Value& v)
{
  AlwaysAssert(is_algebraic_number(v)) << v << " is no algebraic number";
  return std::get<AlgebraicNumber>(v.d_value);
}

bool represents_rational(const Value& v)
{
  switch (v.getKind())
  {
    case Value::Kind::INTEGER:
    case Value::Kind::DYADIC_RATIONAL:
    case Value::Kind::RATIONAL: return true;
    case Value::Kind::ALGEBRAIC_NUMBER:
      return is_rational(as_algebraic_number(v));
    default: return false;
  }
}

bool represents_integer(const Value& v)
{
  return represents_rational(v) && is_integer(get_rational(v));
}

Rational get_rational(const Value& v)
{
  switch (v.getKind())
  {
    case Value::Kind::INTEGER: return Rational(as_integer(v));
    case Value::Kind::DYADIC_RATIONAL: return Rational(as_dyadic_rational(v));
    case Value::Kind::RATIONAL: return as_rational(v);
    case Value::Kind::ALGEBRAIC_NUMBER:
      return get_rational(as_algebraic_number(v));
    default:
    {
      std::stringstream ss;
      ss << v << " is no number";
      throw IllegalArgumentException(
          "represents_rational(v)", "v", __PRETTY_FUNCTION__, ss.str());
    }
  }
}

namespace {

/** None below minus infinity below all numbers (0) below plus infinity. */
int rank(const Value& v)
{
  switch (v.getKind())
  {
    case Value::Kind::NONE: return -2;
    case Value::Kind::MINUS_INFINITY: return -1;
    case Value::Kind::PLUS_INFINITY: return 1;
    default: return 0;
  }
}

}  // namespace

int compare(const Value& a, const Value& b)
{
  int ra = rank(a);
  int rb = rank(b);
  if (ra != 0 || rb != 0)
  {
    return ra < rb ? -1 : (ra > rb ? 1 : 0);
  }
  if (is_algebraic_number(a) && is_algebraic_number(b))
  {
    return compare(as_algebraic_number(a), as_algebraic_number(b));
  }
  if (is_algebraic_number(a))
  {
    return compare(as_algebraic_number(a), get_rational(b));
  }
  if (is_algebraic_number(b))
  {
    return -compare(as_algebraic_number(b), get_rational(a));
  }
  return compare(get_rational(a), get_rational(b));
}

std::ostream& operator<<(std::ostream& os, const Value& v)
{
  switch (v.getKind())
  {
    case Value::Kind::NONE: return os << "none";
    case Value::Kind::INTEGER: return os << as_integer(v);
    case Value::Kind::DYADIC_RATIONAL: return os << as_dyadic_rational(v);
    case Value::Kind::RATIONAL: return os << as_rational(v);
    case Value::Kind::ALGEBRAIC_NUMBER: return os << as_algebraic_number(v);
    case Value::Kind::MINUS_INFINITY: return os << "-inf";
    case Value::Kind::PLUS_INFINITY: return os << "+inf";
  }
  Unhandled() << static_cast<int>(v.getKind());
}

}  // namespace tovra::internal::poly
