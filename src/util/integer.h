// Arbitrary-precision integers over GMP. Integers are held inside bit-vector,
// finite-field and cardinality values and are the parts of every Rational.
#ifndef TOVRA__UTIL__INTEGER_H
#define TOVRA__UTIL__INTEGER_H

#include <gmp.h>

#include <cstdint>
#include <iosfwd>
#include <string>

namespace tovra::internal {

class Integer
{
 public:
  Integer() { mpz_init(d_value); }
  Integer(int32_t z) { mpz_init_set_si(d_value, z); }
  Integer(uint32_t z) { mpz_init_set_ui(d_value, z); }
  Integer(int64_t z) { mpz_init_set_si(d_value, z); }
  Integer(uint64_t z) { mpz_init_set_ui(d_value, z); }
  /** Copies a GMP integer. */
  explicit Integer(mpz_srcptr z) { mpz_init_set(d_value, z); }
  /**
   * Reads the text in the given base as GMP does (optional leading "-").
   * Throws std::invalid_argument("mpz_set_str") on text that does not parse.
   */
  explicit Integer(const char* s, uint32_t base = 10);
  explicit Integer(const std::string& s, uint32_t base = 10);

  Integer(const Integer& q) { mpz_init_set(d_value, q.d_value); }
  Integer(Integer&& q) noexcept
  {
    mpz_init(d_value);
    mpz_swap(d_value, q.d_value);
  }
  Integer& operator=(const Integer& x);
  Integer& operator=(Integer&& x) noexcept
  {
    mpz_swap(d_value, x.d_value);
    return *this;
  }
  ~Integer() { mpz_clear(d_value); }

  /** The underlying GMP integer, for conversions to other libraries. */
  mpz_srcptr getMpz() const { return d_value; }

  // Comparison.
  bool operator==(const Integer& y) const { return mpz_cmp(d_value, y.d_value) == 0; }
  bool operator!=(const Integer& y) const { return mpz_cmp(d_value, y.d_value) != 0; }
  bool operator<(const Integer& y) const { return mpz_cmp(d_value, y.d_value) < 0; }
  bool operator<=(const Integer& y) const { return mpz_cmp(d_value, y.d_value) <= 0; }
  bool operator>(const Integer& y) const { return mpz_cmp(d_value, y.d_value) > 0; }
  bool operator>=(const Integer& y) const { return mpz_cmp(d_value, y.d_value) >= 0; }

  // Ring operations.
  Integer operator-() const;
  Integer operator+(const Integer& y) const;
  Integer operator-(const Integer& y) const;
  Integer operator*(const Integer& y) const;
  Integer& operator+=(const Integer& y);
  Integer& operator-=(const Integer& y);
  Integer& operator*=(const Integer& y);

  // Division. A zero divisor throws std::domain_error.

  /** Quotient rounded towards minus infinity. */
  Integer floorDivideQuotient(const Integer& y) const;
  /** Remainder of the floor division; it has the sign of y. */
  Integer floorDivideRemainder(const Integer& y) const;
  /** q = floor(x / y), r = x - q * y. */
  static void floorQR(Integer& q, Integer& r, const Integer& x, const Integer& y);
  /** Quotient rounded towards plus infinity. */
  Integer ceilingDivideQuotient(const Integer& y) const;
  /** Remainder of the ceiling division. */
  Integer ceilingDivideRemainder(const Integer& y) const;
  /** Euclidean division: x = q * y + r with 0 <= r < |y|. */
  static void euclidianQR(Integer& q, Integer& r, const Integer& x, const Integer& y);
  Integer euclidianDivideQuotient(const Integer& y) const;
  Integer euclidianDivideRemainder(const Integer& y) const;
  /** x / y; y must divide x. */
  Integer exactQuotient(const Integer& y) const;

  /** x mod 2^k, in 0 .. 2^k - 1. */
  Integer modByPow2(uint32_t k) const;
  /** floor(x / 2^k). */
  Integer divByPow2(uint32_t k) const;
  /** x * 2^k. */
  Integer multiplyByPow2(uint32_t k) const;
  /** x^e; x^0 = 1. */
  Integer pow(uint32_t e) const;

  /** Non-negative greatest common divisor. */
  Integer gcd(const Integer& y) const;
  /** Non-negative least common multiple. */
  Integer lcm(const Integer& y) const;
  /** g = gcd(a, b) = a * s + b * t. */
  static void extendedGcd(
      Integer& g, Integer& s, Integer& t, const Integer& a, const Integer& b);

  /** (x + y) mod m, in 0 .. |m| - 1. */
  Integer modAdd(const Integer& y, const Integer& m) const;
  /** (x * y) mod m, in 0 .. |m| - 1. */
  Integer modMultiply(const Integer& y, const Integer& m) const;
  /** The inverse of x modulo m in 0 .. |m| - 1, or -1 when none exists. */
  Integer modInverse(const Integer& m) const;

  /** Whether x divides y. */
  bool divides(const Integer& y) const;
  Integer abs() const;

  /** The smaller argument; the first one on equality. */
  static const Integer& min(const Integer& a, const Integer& b);
  /** The larger argument; the first one on equality. */
  static const Integer& max(const Integer& a, const Integer& b);

  // Two's-complement bit operations on the unbounded value.
  Integer bitwiseOr(const Integer& y) const;
  Integer bitwiseAnd(const Integer& y) const;
  Integer bitwiseXor(const Integer& y) const;
  /** -x - 1. */
  Integer bitwiseNot() const;
  /** Sets (value true) or clears bit i. */
  Integer& setBit(uint32_t i, bool value);
  bool isBitSet(uint32_t i) const { return mpz_tstbit(d_value, i) != 0; }
  bool testBit(uint32_t i) const { return isBitSet(i); }
  /** The count bits starting at bit low, as a non-negative number. */
  Integer extractBitRange(uint32_t count, uint32_t low) const;
  /**
   * A copy with bits size .. size + amount - 1 set; nothing is set when
   * size + amount does not fit in 32 bits.
   */
  Integer oneExtend(uint32_t size, uint32_t amount) const;

  // Queries.
  bool isZero() const { return mpz_sgn(d_value) == 0; }
  bool isOne() const { return mpz_cmp_si(d_value, 1) == 0; }
  bool isNegativeOne() const { return mpz_cmp_si(d_value, -1) == 0; }
  bool strictlyPositive() const { return mpz_sgn(d_value) > 0; }
  bool strictlyNegative() const { return mpz_sgn(d_value) < 0; }
  /** -1, 0 or 1. */
  int32_t sgn() const { return mpz_sgn(d_value); }
  /** The number of bits of |x|; 1 for zero. */
  uint64_t length() const;
  /** 0 unless x is a positive power of two, else the index of its bit + 1. */
  uint64_t isPow2() const;
  bool isProbablePrime() const;
  /** The XOR-shift of the limbs of |x|; the sign does not enter. */
  uint64_t hash() const;

  // Conversions to machine numbers.
  bool fitsSignedInt() const { return mpz_fits_sint_p(d_value) != 0; }
  bool fitsUnsignedInt() const { return mpz_fits_uint_p(d_value) != 0; }
  /** The value; callers check fitsSignedInt first. */
  int32_t getSignedInt() const;
  int32_t getLong() const { return getSignedInt(); }
  /** The low 32 bits of |x|. */
  uint32_t getUnsignedInt() const;
  uint32_t getUnsignedLong() const { return getUnsignedInt(); }
  uint32_t toUnsignedInt() const { return getUnsignedInt(); }
  /** The value when it is in the signed 64-bit range, else 0. */
  int64_t getSigned64() const;
  /**
   * The value when in 0 .. 2^64 - 1; 2^64 - |x| for a negative value of
   * magnitude below 2^64; else 0.
   */
  uint64_t getUnsigned64() const;

  /** The digits in that base, "-" in front of a negative value. */
  std::string toString(uint32_t base = 10) const;

 private:
  mpz_t d_value;
};

struct IntegerHashFunction
{
  uint64_t operator()(const Integer& i) const { return i.hash(); }
};

std::ostream& operator<<(std::ostream& os, const Integer& n);

namespace detail {
/** Throws std::domain_error for a zero divisor: GMP would trap instead. */
void checkNonZeroDivisor(bool isZero);
/** The hash of Integer, on a GMP integer held elsewhere. */
uint64_t hashMpz(mpz_srcptr z);
}  // namespace detail

}  // namespace tovra::internal

#endif
