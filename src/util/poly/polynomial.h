// Multivariate polynomials with integer coefficients over the variables of
// a context, held sparsely as monomials in a fixed term order. The order
// does not depend on any variable order, so a polynomial stays valid
// whatever order its context is later given.
#ifndef TOVRA__UTIL__POLY__POLYNOMIAL_H
#define TOVRA__UTIL__POLY__POLYNOMIAL_H

#include <iosfwd>
#include <vector>

#include "util/poly/context.h"
#include "util/poly/integer.h"
#include "util/poly/monomial.h"
#include "util/poly/variable.h"

namespace tovra::internal::poly {

class Polynomial
{
 public:
  /** The zero polynomial, of no context until combined with one. */
  Polynomial() : d_context(nullptr) {}
  /** The zero polynomial. */
  explicit Polynomial(const Context& context) : d_context(&context) {}
  Polynomial(const Context& context, const Integer& constant);
  Polynomial(const Context& context, const Variable& v);

  /** Null only for polynomials that never met a context. */
  const Context* getContext() const { return d_context; }
  /** Nonzero terms, highest first in the term order (compareTerms). */
  const std::vector<Monomial>& getMonomials() const { return d_monomials; }

  Polynomial operator-() const;
  Polynomial& operator+=(const Polynomial& other);
  Polynomial& operator-=(const Polynomial& other);
  Polynomial& operator*=(const Polynomial& other);
  Polynomial& operator*=(const Integer& factor);

 private:
  /** Takes the other's context when this one has none. */
  void joinContext(const Polynomial& other);
  /** Sorts the terms, merges equal power products and drops zeros. */
  void normalize();

  const Context* d_context;
  std::vector<Monomial> d_monomials;
};

Polynomial operator+(const Polynomial& a, const Polynomial& b);
Polynomial operator-(const Polynomial& a, const Polynomial& b);
Polynomial operator*(const Polynomial& a, const Polynomial& b);
Polynomial operator*(const Polynomial& a, const Integer& factor);

/** Equal terms; the contexts do not enter. */
bool operator==(const Polynomial& a, const Polynomial& b);
inline bool operator!=(const Polynomial& a, const Polynomial& b)
{
  return !(a == b);
}

bool is_zero(const Polynomial& p);
/** No term has a variable. */
bool is_constant(const Polynomial& p);

/** With the context's names: "3*x^2*y - y + 1", "0". */
std::ostream& operator<<(std::ostream& os, const Polynomial& p);

}  // namespace tovra::internal::poly

#endif
