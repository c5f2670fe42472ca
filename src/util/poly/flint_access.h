// The FLINT objects behind the opaque storage of this layer's value
// classes, for the sources of this layer only.
#ifndef TOVRA__UTIL__POLY__FLINT_ACCESS_H
#define TOVRA__UTIL__POLY__FLINT_ACCESS_H

#include <flint/fmpq.h>
#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>

#include <cstddef>

#include "util/poly/integer.h"
#include "util/poly/rational.h"
#include "util/poly/upolynomial.h"

namespace tovra::internal::poly {

static_assert(sizeof(fmpq) == 2 * sizeof(fmpz) && offsetof(fmpq, num) == 0
                  && offsetof(fmpq, den) == sizeof(fmpz),
              "an fmpq is a numerator and a denominator word");

static_assert(sizeof(fmpz_poly_struct) == 3 * sizeof(fmpz)
                  && offsetof(fmpz_poly_struct, coeffs) == 0
                  && offsetof(fmpz_poly_struct, length) == 2 * sizeof(fmpz),
              "an fmpz_poly is coefficients, allocation and length");

inline fmpz* raw(Integer& a) { return a.get_internal(); }
inline const fmpz* raw(const Integer& a) { return a.get_internal(); }
inline fmpq* raw(Rational& a)
{
  return reinterpret_cast<fmpq*>(a.get_internal());
}
inline const fmpq* raw(const Rational& a)
{
  return reinterpret_cast<const fmpq*>(a.get_internal());
}

inline fmpz_poly_struct* raw(UPolynomial& p)
{
  return static_cast<fmpz_poly_struct*>(p.get_internal());
}
inline const fmpz_poly_struct* raw(const UPolynomial& p)
{
  return static_cast<const fmpz_poly_struct*>(p.get_internal());
}

}  // namespace tovra::internal::poly

#endif
