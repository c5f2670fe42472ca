#include "util/rational.h"

#include <cmath>
#include <ostream>
#include <stdexcept>

namespace tovra::internal {

namespace {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

constexpr int64_t s_maxWord = std::numeric_limits<int64_t>::max();

uint64_t magnitude(int64_t n)
{
  return n < 0 ? uint64_t{0} - static_cast<uint64_t>(n)
               : static_cast<uint64_t>(n);
}

/** Binary gcd; gcd(0, b) = b. */
uint64_t gcd64(uint64_t a, uint64_t b)
{
  if (a == 0)
  {
    return b;
  }
  if (b == 0)
  {
    return a;
  }
  int shift = __builtin_ctzll(a | b);
  a >>= __builtin_ctzll(a);
  do
  {
    b >>= __builtin_ctzll(b);
    if (a > b)
    {
      std::swap(a, b);
    }
    b -= a;
  } while (b != 0);
  return a << shift;
}

UInt128 gcd128(UInt128 a, UInt128 b)
{
  while ((a >> 64) != 0 || (b >> 64) != 0)
  {
    if (b == 0)
    {
      return a;
    }
    UInt128 t = a % b;
    a = b;
    b = t;
  }
  return gcd64(static_cast<uint64_t>(a), static_cast<uint64_t>(b));
}

void setMpz(mpz_ptr z, Int128 v)
{
  UInt128 m = v < 0 ? UInt128(0) - static_cast<UInt128>(v)
                    : static_cast<UInt128>(v);
  mpz_set_ui(z, static_cast<uint64_t>(m >> 64));
  mpz_mul_2exp(z, z, 64);
  mpz_add_ui(z, z, static_cast<uint64_t>(m));
  if (v < 0)
  {
    mpz_neg(z, z);
  }
}

uint64_t bitLength(uint64_t m) { return m == 0 ? 1 : 64 - __builtin_clzll(m); }

/** A GMP rational that frees itself. */
class ScopedMpq
{
 public:
  ScopedMpq() { mpq_init(d_q); }
  ~ScopedMpq() { mpq_clear(d_q); }
  ScopedMpq(const ScopedMpq&) = delete;
  ScopedMpq& operator=(const ScopedMpq&) = delete;
  mpq_ptr get() { return d_q; }

 private:
  mpq_t d_q;
};

}  // namespace

// ---------------------------------------------------------------------------
// The two forms.

mpq_srcptr Rational::view(mpq_ptr tmp) const
{
  if (!isSmall())
  {
    return d_big;
  }
  mpz_set_si(mpq_numref(tmp), d_num);
  mpz_set_si(mpq_denref(tmp), d_den);
  return tmp;
}

void Rational::assign(mpq_srcptr q)
{
  mpz_srcptr num = mpq_numref(q);
  mpz_srcptr den = mpq_denref(q);
  if (mpz_fits_slong_p(num) && mpz_fits_slong_p(den))
  {
    int64_t n = mpz_get_si(num);
    if (n != s_minWord)
    {
      d_num = n;
      d_den = mpz_get_si(den);
      if (!isSmall())
      {
        freeBig();
      }
      return;
    }
  }
  if (isSmall())
  {
    d_big = new __mpq_struct;
    mpq_init(d_big);
  }
  if (q != d_big)
  {
    mpq_set(d_big, q);
  }
  d_num = 0;
  d_den = 1;
}

void Rational::setBigInteger(int64_t n)
{
  d_big = new __mpq_struct;
  mpq_init(d_big);
  mpz_set_si(mpq_numref(d_big), n);
  d_num = 0;
  d_den = 1;
}

void Rational::copyBig(const Rational& q)
{
  d_big = new __mpq_struct;
  mpq_init(d_big);
  mpq_set(d_big, q.d_big);
}

void Rational::freeBig()
{
  mpq_clear(d_big);
  delete d_big;
  d_big = nullptr;
}

// ---------------------------------------------------------------------------
// Construction.

Rational::Rational(uint64_t n) : d_num(0), d_den(1), d_big(nullptr)
{
  if (n <= static_cast<uint64_t>(s_maxWord))
  {
    d_num = static_cast<int64_t>(n);
  }
  else
  {
    ScopedMpq q;
    mpz_set_ui(mpq_numref(q.get()), n);
    assign(q.get());
  }
}

Rational::Rational(const Integer& n) : d_num(0), d_den(1), d_big(nullptr)
{
  ScopedMpq q;
  mpz_set(mpq_numref(q.get()), n.getMpz());
  assign(q.get());
}

Rational::Rational(int32_t n, int32_t d) : Rational(int64_t{n}, int64_t{d}) {}

Rational::Rational(uint32_t n, uint32_t d)
    : Rational(int64_t{n}, int64_t{d})
{
}

Rational::Rational(int64_t n, int64_t d) : d_num(0), d_den(1), d_big(nullptr)
{
  detail::checkNonZeroDivisor(d == 0);
  if (n != s_minWord && d != s_minWord)
  {
    uint64_t g = gcd64(magnitude(n), magnitude(d));
    n /= static_cast<int64_t>(g);
    d /= static_cast<int64_t>(g);
    d_num = d < 0 ? -n : n;
    d_den = d < 0 ? -d : d;
    return;
  }
  ScopedMpq q;
  mpz_set_si(mpq_numref(q.get()), n);
  mpz_set_si(mpq_denref(q.get()), d);
  mpq_canonicalize(q.get());
  assign(q.get());
}

Rational::Rational(const Integer& n, const Integer& d)
    : d_num(0), d_den(1), d_big(nullptr)
{
  detail::checkNonZeroDivisor(d.isZero());
  ScopedMpq q;
  mpz_set(mpq_numref(q.get()), n.getMpz());
  mpz_set(mpq_denref(q.get()), d.getMpz());
  mpq_canonicalize(q.get());
  assign(q.get());
}

Rational::Rational(const char* s, uint32_t base)
    : d_num(0), d_den(1), d_big(nullptr)
{
  ScopedMpq q;
  if (base == 1 || base > 62
      || mpq_set_str(q.get(), s, static_cast<int>(base)) != 0)
  {
    throw std::invalid_argument("mpq_set_str");
  }
  // GMP accepts "1/0"; canonicalising it would trap.
  if (mpz_sgn(mpq_denref(q.get())) == 0)
  {
    throw std::invalid_argument("mpq_set_str: zero denominator");
  }
  mpq_canonicalize(q.get());
  assign(q.get());
}

Rational::Rational(const std::string& s, uint32_t base)
    : Rational(s.c_str(), base)
{
}

Rational& Rational::assignSlow(const Rational& x)
{
  if (this == &x)
  {
    return *this;
  }
  if (x.isSmall())
  {
    if (!isSmall())
    {
      freeBig();
    }
    d_num = x.d_num;
    d_den = x.d_den;
  }
  else
  {
    assign(x.d_big);
  }
  return *this;
}

Rational Rational::fromDecimal(const std::string& dec)
{
  size_t point = dec.find('.');
  if (point == std::string::npos)
  {
    return Rational(dec, 10);
  }
  std::string digits = dec.substr(0, point) + dec.substr(point + 1);
  Integer numerator(digits, 10);
  uint32_t decimals = static_cast<uint32_t>(dec.size() - point - 1);
  return Rational(numerator, Integer(uint32_t{10}).pow(decimals));
}

std::optional<Rational> Rational::fromDouble(double x)
{
  if (!std::isfinite(x))
  {
    return std::nullopt;
  }
  ScopedMpq q;
  mpq_set_d(q.get(), x);
  Rational r;
  r.assign(q.get());
  return r;
}

Integer Rational::getNumerator() const
{
  return isSmall() ? Integer(d_num) : Integer(mpq_numref(d_big));
}

Integer Rational::getDenominator() const
{
  return isSmall() ? Integer(d_den) : Integer(mpq_denref(d_big));
}

// ---------------------------------------------------------------------------
// Comparison.

int32_t Rational::cmpSmall(const Rational& y) const
{
  Int128 l = static_cast<Int128>(d_num) * y.d_den;
  Int128 r = static_cast<Int128>(y.d_num) * d_den;
  return l < r ? -1 : (l > r ? 1 : 0);
}

int32_t Rational::cmpBig(const Rational& y) const
{
  int c;
  if (!isSmall() && !y.isSmall())
  {
    c = mpq_cmp(d_big, y.d_big);
  }
  else if (!isSmall())
  {
    c = mpq_cmp_si(d_big, y.d_num, static_cast<unsigned long>(y.d_den));
  }
  else
  {
    c = -mpq_cmp_si(y.d_big, d_num, static_cast<unsigned long>(d_den));
  }
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int32_t Rational::absCmp(const Rational& y) const
{
  if (isZero())
  {
    return y.isZero() ? 0 : -1;
  }
  if (y.isZero())
  {
    return 1;
  }
  return abs().cmp(y.abs());
}

uint64_t Rational::complexity() const
{
  if (isSmall())
  {
    return bitLength(magnitude(d_num)) + bitLength(magnitude(d_den));
  }
  return mpz_sizeinbase(mpq_numref(d_big), 2)
         + mpz_sizeinbase(mpq_denref(d_big), 2);
}

// ---------------------------------------------------------------------------
// Arithmetic.

void Rational::setFraction(WideInt n, WideInt d)
{
  if (n > s_minWord && n <= s_maxWord && d <= s_maxWord)
  {
    d_num = static_cast<int64_t>(n);
    d_den = static_cast<int64_t>(d);
    if (!isSmall())
    {
      freeBig();
    }
    return;
  }
  ScopedMpq q;
  setMpz(mpq_numref(q.get()), n);
  setMpz(mpq_denref(q.get()), d);
  assign(q.get());
}

Rational Rational::operator-() const
{
  Rational r(*this);
  if (isSmall())
  {
    r.d_num = -d_num;
  }
  else
  {
    mpq_neg(r.d_big, r.d_big);
  }
  return r;
}

void Rational::addSlow(const Rational& y, bool subtract)
{
  if (isSmall() && y.isSmall())
  {
    Int128 a = d_num;
    Int128 b = d_den;
    Int128 c = subtract ? -Int128(y.d_num) : Int128(y.d_num);
    Int128 d = y.d_den;
    Int128 n;
    Int128 den;
    if (b == d)
    {
      n = a + c;
      den = b;
    }
    else
    {
      n = a * d + c * b;
      den = b * d;
    }
    UInt128 g = gcd128(n < 0 ? UInt128(0) - static_cast<UInt128>(n)
                             : static_cast<UInt128>(n),
                       static_cast<UInt128>(den));
    if (g > 1)
    {
      n /= static_cast<Int128>(g);
      den /= static_cast<Int128>(g);
    }
    setFraction(n, den);
    return;
  }
  ScopedMpq a;
  ScopedMpq b;
  ScopedMpq r;
  if (subtract)
  {
    mpq_sub(r.get(), view(a.get()), y.view(b.get()));
  }
  else
  {
    mpq_add(r.get(), view(a.get()), y.view(b.get()));
  }
  assign(r.get());
}

void Rational::mulSlow(const Rational& y)
{
  if (isSmall() && y.isSmall())
  {
    uint64_t g1 = gcd64(magnitude(d_num), static_cast<uint64_t>(y.d_den));
    uint64_t g2 = gcd64(magnitude(y.d_num), static_cast<uint64_t>(d_den));
    Int128 n = Int128(d_num / static_cast<int64_t>(g1))
               * (y.d_num / static_cast<int64_t>(g2));
    Int128 den = Int128(d_den / static_cast<int64_t>(g2))
                 * (y.d_den / static_cast<int64_t>(g1));
    setFraction(n, den);
    return;
  }
  ScopedMpq a;
  ScopedMpq b;
  ScopedMpq r;
  mpq_mul(r.get(), view(a.get()), y.view(b.get()));
  assign(r.get());
}

Rational& Rational::operator/=(const Rational& y)
{
  detail::checkNonZeroDivisor(y.isZero());
  *this *= y.inverse();
  return *this;
}

Rational Rational::inverse() const
{
  detail::checkNonZeroDivisor(isZero());
  Rational r;
  if (isSmall())
  {
    r.d_num = d_num < 0 ? -d_den : d_den;
    r.d_den = d_num < 0 ? -d_num : d_num;
    return r;
  }
  ScopedMpq q;
  mpq_inv(q.get(), d_big);
  r.assign(q.get());
  return r;
}

Integer Rational::floor() const
{
  if (isSmall())
  {
    int64_t q = d_num / d_den;
    return Integer(d_num < 0 && d_den != 1 ? q - 1 : q);
  }
  return getNumerator().floorDivideQuotient(getDenominator());
}

Integer Rational::ceiling() const
{
  if (isSmall())
  {
    int64_t q = d_num / d_den;
    return Integer(d_num > 0 && d_den != 1 ? q + 1 : q);
  }
  return getNumerator().ceilingDivideQuotient(getDenominator());
}

std::string Rational::toString(uint32_t base) const
{
  if (isSmall() && base == 10)
  {
    std::string s = std::to_string(d_num);
    if (d_den != 1)
    {
      s += '/';
      s += std::to_string(d_den);
    }
    return s;
  }
  std::string s = getNumerator().toString(base);
  if (!isIntegral())
  {
    s += '/';
    s += getDenominator().toString(base);
  }
  return s;
}

uint64_t Rational::hash() const
{
  if (isSmall())
  {
    return magnitude(d_num) ^ static_cast<uint64_t>(d_den);
  }
  return detail::hashMpz(mpq_numref(d_big))
         ^ detail::hashMpz(mpq_denref(d_big));
}

std::ostream& operator<<(std::ostream& os, const Rational& q)
{
  return os << q.toString();
}

}  // namespace tovra::internal
