// Integers of the polynomial layer, held as FLINT integers. The storage is
// declared opaquely so that FLINT's headers (and their macros) stay inside
// this directory's sources.
#ifndef TOVRA__UTIL__POLY__INTEGER_H
#define TOVRA__UTIL__POLY__INTEGER_H

#include <gmp.h>

#include <cstdint>
#include <iosfwd>
#include <string>

#include "util/poly/ordering.h"

namespace tovra::internal::poly {

class Integer
{
 public:
  Integer() : d_value(0) {}
  Integer(int64_t value);
  Integer(const Integer& other);
  Integer(Integer&& other) noexcept : d_value(other.d_value)
  {
    other.d_value = 0;
  }
  Integer& operator=(const Integer& other);
  Integer& operator=(Integer&& other) noexcept;
  ~Integer();

  /** A copy of a GMP integer. */
  static Integer fromMpz(mpz_srcptr value);
  /** Stores the value into an initialised GMP integer. */
  void toMpz(mpz_ptr out) const;
  std::string toString() const;

  Integer operator-() const;
  Integer& operator+=(const Integer& other);
  Integer& operator-=(const Integer& other);
  Integer& operator*=(const Integer& other);

  /** The FLINT integer (an fmpz), for the sources of this layer. */
  int64_t* get_internal() { return &d_value; }
  const int64_t* get_internal() const { return &d_value; }

 private:
  /** An fmpz: small values inline, larger ones as a tagged GMP pointer. */
  int64_t d_value;
};

Integer operator+(const Integer& a, const Integer& b);
Integer operator-(const Integer& a, const Integer& b);
Integer operator*(const Integer& a, const Integer& b);

/** Negative, zero or positive; ordering.h gives the operators. */
int compare(const Integer& a, const Integer& b);

/** -1, 0 or 1. */
int sgn(const Integer& a);
/** The number of bits of |a|; 0 for zero. */
uint64_t bit_size(const Integer& a);
/** The non-negative greatest common divisor. */
Integer gcd(const Integer& a, const Integer& b);
/** a / b for a b that divides a; a zero b throws std::domain_error. */
Integer div_exact(const Integer& a, const Integer& b);

std::ostream& operator<<(std::ostream& os, const Integer& a);

}  // namespace tovra::internal::poly

#endif
