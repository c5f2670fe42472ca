#include "util/poly/qqbar_number.h"

#include <calcium/qqbar.h>

struct TovraQqbar
{
  qqbar_t value;
};

static TovraQqbar* tovra_qqbar_new(void)
{
  TovraQqbar* x = flint_malloc(sizeof(TovraQqbar));
  qqbar_init(x->value);
  return x;
}

TovraQqbar* tovra_qqbar_from_fmpq(const fmpq_t value)
{
  TovraQqbar* x = tovra_qqbar_new();
  qqbar_set_fmpq(x->value, value);
  return x;
}

TovraQqbar* tovra_qqbar_root_between(const fmpz_poly_t p,
                                     const fmpq_t lower,
                                     const fmpq_t upper)
{
  slong degree = fmpz_poly_degree(p);
  qqbar_ptr roots = _qqbar_vec_init(degree);
  qqbar_t lo, hi;
  qqbar_init(lo);
  qqbar_init(hi);
  qqbar_set_fmpq(lo, lower);
  qqbar_set_fmpq(hi, upper);
  qqbar_roots_fmpz_poly(roots, p, QQBAR_ROOTS_IRREDUCIBLE);
  TovraQqbar* result = NULL;
  for (slong i = 0; i < degree && result == NULL; i++)
  {
    if (qqbar_is_real(roots + i) && qqbar_cmp_re(lo, roots + i) < 0
        && qqbar_cmp_re(roots + i, hi) < 0)
    {
      result = tovra_qqbar_new();
      qqbar_swap(result->value, roots + i);
    }
  }
  qqbar_clear(lo);
  qqbar_clear(hi);
  _qqbar_vec_clear(roots, degree);
  return result;
}

TovraQqbar* tovra_qqbar_copy(const TovraQqbar* x)
{
  TovraQqbar* result = tovra_qqbar_new();
  qqbar_set(result->value, x->value);
  return result;
}

void tovra_qqbar_free(TovraQqbar* x)
{
  if (x != NULL)
  {
    qqbar_clear(x->value);
    flint_free(x);
  }
}

TovraQqbar* tovra_qqbar_add(const TovraQqbar* x, const TovraQqbar* y)
{
  TovraQqbar* result = tovra_qqbar_new();
  qqbar_add(result->value, x->value, y->value);
  return result;
}

TovraQqbar* tovra_qqbar_sub(const TovraQqbar* x, const TovraQqbar* y)
{
  TovraQqbar* result = tovra_qqbar_new();
  qqbar_sub(result->value, x->value, y->value);
  return result;
}

TovraQqbar* tovra_qqbar_mul(const TovraQqbar* x, const TovraQqbar* y)
{
  TovraQqbar* result = tovra_qqbar_new();
  qqbar_mul(result->value, x->value, y->value);
  return result;
}

TovraQqbar* tovra_qqbar_div(const TovraQqbar* x, const TovraQqbar* y)
{
  TovraQqbar* result = tovra_qqbar_new();
  qqbar_div(result->value, x->value, y->value);
  return result;
}

TovraQqbar* tovra_qqbar_neg(const TovraQqbar* x)
{
  TovraQqbar* result = tovra_qqbar_new();
  qqbar_neg(result->value, x->value);
  return result;
}

int tovra_qqbar_cmp(const TovraQqbar* x, const TovraQqbar* y)
{
  return qqbar_cmp_re(x->value, y->value);
}

int tovra_qqbar_cmp_fmpq(const TovraQqbar* x, const fmpq_t y)
{
  qqbar_t q;
  qqbar_init(q);
  qqbar_set_fmpq(q, y);
  int result = qqbar_cmp_re(x->value, q);
  qqbar_clear(q);
  return result;
}

int tovra_qqbar_sgn(const TovraQqbar* x) { return qqbar_sgn_re(x->value); }

int tovra_qqbar_is_rational(const TovraQqbar* x)
{
  return qqbar_is_rational(x->value);
}

void tovra_qqbar_get_fmpq(fmpq_t res, const TovraQqbar* x)
{
  qqbar_get_fmpq(res, x->value);
}

void tovra_qqbar_floor(fmpz_t res, const TovraQqbar* x)
{
  qqbar_floor(res, x->value);
}

void tovra_qqbar_minimal_polynomial(fmpz_poly_t res, const TovraQqbar* x)
{
  fmpz_poly_set(res, QQBAR_POLY(x->value));
}

uint64_t tovra_qqbar_hash(const TovraQqbar* x) { return qqbar_hash(x->value); }
