// One term of a multivariate polynomial: a nonzero integer coefficient
// times a product of powers of distinct variables.
#ifndef TOVRA__UTIL__POLY__MONOMIAL_H
#define TOVRA__UTIL__POLY__MONOMIAL_H

#include <cstdint>
#include <vector>

#include "util/poly/integer.h"
#include "util/poly/variable.h"

namespace tovra::internal::poly {

struct VariablePower
{
  Variable variable;
  /** At least 1. */
  uint32_t exponent;

  bool operator==(const VariablePower& other) const
  {
    return variable == other.variable && exponent == other.exponent;
  }
};

class Monomial
{
 public:
  /** The powers are sorted by variable, each variable at most once. */
  Monomial(const Integer& coefficient, std::vector<VariablePower> powers)
      : d_coefficient(coefficient), d_powers(std::move(powers))
  {
  }

  const Integer& getCoefficient() const { return d_coefficient; }
  Integer& getCoefficient() { return d_coefficient; }
  /** Sorted by variable. */
  const std::vector<VariablePower>& getPowers() const { return d_powers; }
  /** The sum of the exponents. */
  uint64_t getTotalDegree() const;

  /** The product of two monomials. */
  Monomial operator*(const Monomial& other) const;

 private:
  Integer d_coefficient;
  std::vector<VariablePower> d_powers;
};

/**
 * The term order of polynomials, on the power products only: higher total
 * degree first, then the larger exponent in the variable made last.
 * Negative when a comes first, zero for equal power products.
 */
int compareTerms(const Monomial& a, const Monomial& b);

}  // namespace tovra::internal::poly

#endif
