#include "util/integer.h"

#include <limits>
#include <ostream>
#include <stdexcept>

namespace tovra::internal {

static_assert(GMP_NUMB_BITS == 64, "the integer hash reads 64-bit limbs");

namespace detail {
void checkNonZeroDivisor(bool isZero)
{
  if (isZero)
  {
    throw std::domain_error("division by zero");
  }
}

uint64_t hashMpz(mpz_srcptr z)
{
  uint64_t h = 0;
  size_t n = mpz_size(z);
  for (size_t i = 0; i < n; ++i)
  {
    h = (h << 1) ^ static_cast<uint64_t>(mpz_getlimbn(z, i));
  }
  return h;
}
}  // namespace detail

Integer::Integer(const char* s, uint32_t base)
{
  mpz_init(d_value);
  if (base == 1 || base > 62
      || mpz_set_str(d_value, s, static_cast<int>(base)) != 0)
  {
    mpz_clear(d_value);
    throw std::invalid_argument("mpz_set_str");
  }
}

Integer::Integer(const std::string& s, uint32_t base) : Integer(s.c_str(), base)
{
}

Integer& Integer::operator=(const Integer& x)
{
  if (this != &x)
  {
    mpz_set(d_value, x.d_value);
  }
  return *this;
}

Integer Integer::operator-() const
{
  Integer r;
  mpz_neg(r.d_value, d_value);
  return r;
}

Integer Integer::operator+(const Integer& y) const
{
  Integer r;
  mpz_add(r.d_value, d_value, y.d_value);
  return r;
}

Integer Integer::operator-(const Integer& y) const
{
  Integer r;
  mpz_sub(r.d_value, d_value, y.d_value);
  return r;
}

Integer Integer::operator*(const Integer& y) const
{
  Integer r;
  mpz_mul(r.d_value, d_value, y.d_value);
  return r;
}

Integer& Integer::operator+=(const Integer& y)
{
  mpz_add(d_value, d_value, y.d_value);
  return *this;
}

Integer& Integer::operator-=(const Integer& y)
{
  mpz_sub(d_value, d_value, y.d_value);
  return *this;
}

Integer& Integer::operator*=(const Integer& y)
{
  mpz_mul(d_value, d_value, y.d_value);
  return *this;
}

Integer Integer::floorDivideQuotient(const Integer& y) const
{
  detail::checkNonZeroDivisor(y.isZero());
  Integer q;
  mpz_fdiv_q(q.d_value, d_value, y.d_value);
  return q;
}

Integer Integer::floorDivideRemainder(const Integer& y) const
{
  detail::checkNonZeroDivisor(y.isZero());
  Integer r;
  mpz_fdiv_r(r.d_value, d_value, y.d_value);
  return r;
}

void Integer::floorQR(Integer& q, Integer& r, const Integer& x, const Integer& y)
{
  detail::checkNonZeroDivisor(y.isZero());
  // GMP forbids q and r being the same variable; the inputs may alias them.
  Integer quot, rem;
  mpz_fdiv_qr(quot.d_value, rem.d_value, x.d_value, y.d_value);
  q = std::move(quot);
  r = std::move(rem);
}

Integer Integer::ceilingDivideQuotient(const Integer& y) const
{
  detail::checkNonZeroDivisor(y.isZero());
  Integer q;
  mpz_cdiv_q(q.d_value, d_value, y.d_value);
  return q;
}

Integer Integer::ceilingDivideRemainder(const Integer& y) const
{
  detail::checkNonZeroDivisor(y.isZero());
  Integer r;
  mpz_cdiv_r(r.d_value, d_value, y.d_value);
  return r;
}

void Integer::euclidianQR(Integer& q,
                          Integer& r,
                          const Integer& x,
                          const Integer& y)
{
  Integer quot, rem;
  floorQR(quot, rem, x, y);
  // The floor remainder has the sign of y; only a negative y needs fixing.
  if (rem.strictlyNegative())
  {
    quot += Integer(int32_t{1});
    rem -= y;
  }
  q = std::move(quot);
  r = std::move(rem);
}

Integer Integer::euclidianDivideQuotient(const Integer& y) const
{
  Integer q, r;
  euclidianQR(q, r, *this, y);
  return q;
}

Integer Integer::euclidianDivideRemainder(const Integer& y) const
{
  Integer q, r;
  euclidianQR(q, r, *this, y);
  return r;
}

Integer Integer::exactQuotient(const Integer& y) const
{
  detail::checkNonZeroDivisor(y.isZero());
  Integer q;
  mpz_divexact(q.d_value, d_value, y.d_value);
  return q;
}

Integer Integer::modByPow2(uint32_t k) const
{
  Integer r;
  mpz_fdiv_r_2exp(r.d_value, d_value, k);
  return r;
}

Integer Integer::divByPow2(uint32_t k) const
{
  Integer q;
  mpz_fdiv_q_2exp(q.d_value, d_value, k);
  return q;
}

Integer Integer::multiplyByPow2(uint32_t k) const
{
  Integer r;
  mpz_mul_2exp(r.d_value, d_value, k);
  return r;
}

Integer Integer::pow(uint32_t e) const
{
  Integer r;
  mpz_pow_ui(r.d_value, d_value, e);
  return r;
}

Integer Integer::gcd(const Integer& y) const
{
  Integer r;
  mpz_gcd(r.d_value, d_value, y.d_value);
  return r;
}

Integer Integer::lcm(const Integer& y) const
{
  Integer r;
  mpz_lcm(r.d_value, d_value, y.d_value);
  return r;
}

void Integer::extendedGcd(
    Integer& g, Integer& s, Integer& t, const Integer& a, const Integer& b)
{
  Integer gg, ss, tt;
  mpz_gcdext(gg.d_value, ss.d_value, tt.d_value, a.d_value, b.d_value);
  g = std::move(gg);
  s = std::move(ss);
  t = std::move(tt);
}

Integer Integer::modAdd(const Integer& y, const Integer& m) const
{
  detail::checkNonZeroDivisor(m.isZero());
  Integer r;
  mpz_add(r.d_value, d_value, y.d_value);
  mpz_mod(r.d_value, r.d_value, m.d_value);
  return r;
}

Integer Integer::modMultiply(const Integer& y, const Integer& m) const
{
  detail::checkNonZeroDivisor(m.isZero());
  Integer r;
  mpz_mul(r.d_value, d_value, y.d_value);
  mpz_mod(r.d_value, r.d_value, m.d_value);
  return r;
}

Integer Integer::modInverse(const Integer& m) const
{
  detail::checkNonZeroDivisor(m.isZero());
  Integer r;
  if (mpz_invert(r.d_value, d_value, m.d_value) == 0)
  {
    return Integer(int32_t{-1});
  }
  return r;
}

bool Integer::divides(const Integer& y) const
{
  return mpz_divisible_p(y.d_value, d_value) != 0;
}

Integer Integer::abs() const
{
  Integer r;
  mpz_abs(r.d_value, d_value);
  return r;
}

const Integer& Integer::min(const Integer& a, const Integer& b)
{
  return b < a ? b : a;
}

const Integer& Integer::max(const Integer& a, const Integer& b)
{
  return b > a ? b : a;
}

Integer Integer::bitwiseOr(const Integer& y) const
{
  Integer r;
  mpz_ior(r.d_value, d_value, y.d_value);
  return r;
}

Integer Integer::bitwiseAnd(const Integer& y) const
{
  Integer r;
  mpz_and(r.d_value, d_value, y.d_value);
  return r;
}

Integer Integer::bitwiseXor(const Integer& y) const
{
  Integer r;
  mpz_xor(r.d_value, d_value, y.d_value);
  return r;
}

Integer Integer::bitwiseNot() const
{
  Integer r;
  mpz_com(r.d_value, d_value);
  return r;
}

Integer& Integer::setBit(uint32_t i, bool value)
{
  if (value)
  {
    mpz_setbit(d_value, i);
  }
  else
  {
    mpz_clrbit(d_value, i);
  }
  return *this;
}

Integer Integer::extractBitRange(uint32_t count, uint32_t low) const
{
  Integer r;
  mpz_fdiv_r_2exp(r.d_value, d_value, mp_bitcnt_t{low} + count);
  mpz_fdiv_q_2exp(r.d_value, r.d_value, low);
  return r;
}

Integer Integer::oneExtend(uint32_t size, uint32_t amount) const
{
  Integer r(*this);
  if (uint64_t{size} + amount > std::numeric_limits<uint32_t>::max())
  {
    return r;
  }
  // One OR with a mask rather than amount single-bit updates.
  Integer mask;
  mpz_setbit(mask.d_value, amount);
  mpz_sub_ui(mask.d_value, mask.d_value, 1);
  mpz_mul_2exp(mask.d_value, mask.d_value, size);
  mpz_ior(r.d_value, r.d_value, mask.d_value);
  return r;
}

uint64_t Integer::length() const
{
  // GMP already gives 1 for zero.
  return mpz_sizeinbase(d_value, 2);
}

uint64_t Integer::isPow2() const
{
  if (mpz_sgn(d_value) <= 0 || mpz_popcount(d_value) != 1)
  {
    return 0;
  }
  return mpz_sizeinbase(d_value, 2);
}

bool Integer::isProbablePrime() const
{
  return mpz_probab_prime_p(d_value, 30) > 0;
}

uint64_t Integer::hash() const { return detail::hashMpz(d_value); }

int32_t Integer::getSignedInt() const
{
  return static_cast<int32_t>(mpz_get_si(d_value));
}

uint32_t Integer::getUnsignedInt() const
{
  return static_cast<uint32_t>(mpz_get_ui(d_value));
}

int64_t Integer::getSigned64() const
{
  return mpz_fits_slong_p(d_value) ? mpz_get_si(d_value) : 0;
}

uint64_t Integer::getUnsigned64() const
{
  if (mpz_size(d_value) > 1)
  {
    return 0;
  }
  uint64_t magnitude = mpz_get_ui(d_value);
  return strictlyNegative() ? uint64_t{0} - magnitude : magnitude;
}

std::string Integer::toString(uint32_t base) const
{
  if (base < 2 || base > 62)
  {
    throw std::invalid_argument("mpz_get_str");
  }
  // Room for the digits, a sign and the terminating zero.
  std::string s(mpz_sizeinbase(d_value, static_cast<int>(base)) + 2, '\0');
  mpz_get_str(s.data(), static_cast<int>(base), d_value);
  s.resize(s.find('\0'));
  return s;
}

std::ostream& operator<<(std::ostream& os, const Integer& n)
{
  return os << n.toString();
}

}  // namespace tovra::internal
