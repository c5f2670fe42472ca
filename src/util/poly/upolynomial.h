// Univariate polynomials with integer coefficients, held as FLINT
// polynomials: the defining polynomials of algebraic numbers.
#ifndef TOVRA__UTIL__POLY__UPOLYNOMIAL_H
#define TOVRA__UTIL__POLY__UPOLYNOMIAL_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <vector>

#include "util/poly/integer.h"

namespace tovra::internal::poly {

class RationalInterval;

class UPolynomial
{
 public:
  /** The zero polynomial. */
  UPolynomial();
  /** The coefficients, constant term first. */
  explicit UPolynomial(const std::vector<Integer>& coefficients);
  /** The constant polynomial. */
  explicit UPolynomial(const Integer& constant);
  /** coefficient * x^degree. */
  UPolynomial(size_t degree, const Integer& coefficient);
  UPolynomial(const UPolynomial& other);
  UPolynomial(UPolynomial&& other) noexcept;
  UPolynomial& operator=(const UPolynomial& other);
  UPolynomial& operator=(UPolynomial&& other) noexcept;
  ~UPolynomial();

  UPolynomial operator-() const;
  UPolynomial& operator+=(const UPolynomial& other);
  UPolynomial& operator-=(const UPolynomial& other);
  UPolynomial& operator*=(const UPolynomial& other);
  UPolynomial& operator*=(const Integer& factor);

  /** The FLINT polynomial (an fmpz_poly_struct), for this layer's sources. */
  void* get_internal() { return &d_value; }
  const void* get_internal() const { return &d_value; }

 private:
  /** Laid out as an fmpz_poly_struct. */
  struct Storage
  {
    int64_t* coeffs;
    int64_t alloc;
    int64_t length;
  };
  Storage d_value;
};

UPolynomial operator+(const UPolynomial& a, const UPolynomial& b);
UPolynomial operator-(const UPolynomial& a, const UPolynomial& b);
UPolynomial operator*(const UPolynomial& a, const UPolynomial& b);
UPolynomial operator*(const UPolynomial& a, const Integer& factor);

bool operator==(const UPolynomial& a, const UPolynomial& b);
inline bool operator!=(const UPolynomial& a, const UPolynomial& b)
{
  return !(a == b);
}

bool is_zero(const UPolynomial& p);
/** The degree; 0 for the zero polynomial. */
size_t degree(const UPolynomial& p);
/** The coefficients, constant term first; {0} for the zero polynomial. */
std::vector<Integer> coefficients(const UPolynomial& p);
/**
 * The number of distinct real roots of p in the open interval; 0 when the
 * interval is empty. The zero polynomial has no such count: it throws an
 * IllegalArgumentException.
 */
size_t count_real_roots(const UPolynomial& p, const RationalInterval& i);

/** In x, highest degree first: "x^2 - 2", "3*x - 1", "0". */
std::ostream& operator<<(std::ostream& os, const UPolynomial& p);

}  // namespace tovra::internal::poly

#endif
