/*
 * Exact algebraic numbers of calcium (qqbar) behind a narrow C interface:
 * calcium's headers do not compile as C++, so only qqbar_number.c sees them.
 * Every number here is real. Functions that return a TovraQqbar* hand over
 * a new number that the caller frees with tovra_qqbar_free.
 */
#ifndef TOVRA__UTIL__POLY__QQBAR_NUMBER_H
#define TOVRA__UTIL__POLY__QQBAR_NUMBER_H

#include <flint/fmpq.h>
#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct TovraQqbar TovraQqbar;

TovraQqbar* tovra_qqbar_from_fmpq(const fmpq_t value);
/*
 * The real root of the irreducible polynomial p that lies strictly between
 * lower and upper, where there must be exactly one; NULL when there is none.
 */
TovraQqbar* tovra_qqbar_root_between(const fmpz_poly_t p,
                                     const fmpq_t lower,
                                     const fmpq_t upper);
TovraQqbar* tovra_qqbar_copy(const TovraQqbar* x);
void tovra_qqbar_free(TovraQqbar* x);

TovraQqbar* tovra_qqbar_add(const TovraQqbar* x, const TovraQqbar* y);
TovraQqbar* tovra_qqbar_sub(const TovraQqbar* x, const TovraQqbar* y);
TovraQqbar* tovra_qqbar_mul(const TovraQqbar* x, const TovraQqbar* y);
/* y must not be zero. */
TovraQqbar* tovra_qqbar_div(const TovraQqbar* x, const TovraQqbar* y);
TovraQqbar* tovra_qqbar_neg(const TovraQqbar* x);

/* Negative, zero or positive as x is below, at or above y. */
int tovra_qqbar_cmp(const TovraQqbar* x, const TovraQqbar* y);
int tovra_qqbar_cmp_fmpq(const TovraQqbar* x, const fmpq_t y);
int tovra_qqbar_sgn(const TovraQqbar* x);
int tovra_qqbar_is_rational(const TovraQqbar* x);
/* x must be rational. */
void tovra_qqbar_get_fmpq(fmpq_t res, const TovraQqbar* x);
void tovra_qqbar_floor(fmpz_t res, const TovraQqbar* x);
/* Primitive, with a positive leading coefficient. */
void tovra_qqbar_minimal_polynomial(fmpz_poly_t res, const TovraQqbar* x);
/* Depends on the minimal polynomial only: conjugates hash alike. */
uint64_t tovra_qqbar_hash(const TovraQqbar* x);

#ifdef __cplusplus
}
#endif

#endif
