// String values: immutable words of code points with the word operations
// of the theory of strings, and the conversion from and to text with
// escape sequences.
#ifndef TOVRA__UTIL__STRING_H
#define TOVRA__UTIL__STRING_H

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "util/rational.h"

namespace tovra::internal {

class String
{
 public:
  /** The largest length of a string or sequence. */
  static inline uint32_t maxSize() { return 0xFFFFFFFFu; }
  static inline bool isPrintable(uint32_t c) { return c >= 32 && c <= 126; }
  static inline bool isDigit(uint32_t c) { return c >= '0' && c <= '9'; }
  static bool isHexDigit(uint32_t c);

  /**
   * The code points of a text. Every byte must lie in 32 .. 127, else an
   * Exception "Illegal string character: ..." is thrown. With escape
   * sequences, "\u" with four hexadecimal digits and "\u{" with one to five
   * hexadecimal digits and "}" stand for one code point up to 0x2FFFF;
   * anything else is kept literally.
   */
  static std::vector<uint32_t> toInternal(const std::string& s,
                                          bool useEscSequences);

  String() = default;
  explicit String(const std::string& s, bool useEscSequences = false)
      : d_str(toInternal(s, useEscSequences))
  {
  }
  explicit String(const char* s, bool useEscSequences = false)
      : String(std::string(s), useEscSequences)
  {
  }
  /** One code point per wide character, its numeric value. */
  explicit String(const std::wstring& s);
  explicit String(const std::u32string& s);
  explicit String(const std::vector<uint32_t>& s) : d_str(s) {}

  size_t size() const { return d_str.size(); }
  bool empty() const { return d_str.empty(); }
  const std::vector<uint32_t>& getVec() const { return d_str; }
  /** The first code point; the string must not be empty. */
  uint32_t front() const;
  /** The last code point; the string must not be empty. */
  uint32_t back() const;

  /** -1, 0 or 1: the shorter string is smaller, then code point order. */
  int32_t cmp(const String& y) const;
  /** Lexicographic x <= y; a proper prefix is smaller. */
  bool isLeq(const String& y) const;
  bool operator==(const String& y) const { return d_str == y.d_str; }
  bool operator!=(const String& y) const { return d_str != y.d_str; }
  bool operator<(const String& y) const { return cmp(y) < 0; }
  bool operator>(const String& y) const { return cmp(y) > 0; }
  bool operator<=(const String& y) const { return cmp(y) <= 0; }
  bool operator>=(const String& y) const { return cmp(y) >= 0; }

  String concat(const String& y) const;
  /**
   * Whether the first n code points are equal; beyond the shorter length,
   * whether the strings are equal.
   */
  bool strncmp(const String& y, size_t n) const;
  /** The same on the last n code points. */
  bool rstrncmp(const String& y, size_t n) const;
  bool hasPrefix(const String& y) const;
  bool hasSuffix(const String& y) const;

  /** The smallest index >= start where y occurs, or npos. */
  size_t find(const String& y, size_t start = 0) const;
  /**
   * The smallest offset k >= start, counted from the end, such that y
   * occurs ending k code points before the end; or npos.
   */
  size_t rfind(const String& y, size_t start = 0) const;
  /** The longest proper overlap of a suffix of x with a prefix of y. */
  size_t overlap(const String& y) const;
  /** The longest overlap of a prefix of x with a suffix of y. */
  size_t roverlap(const String& y) const;

  /** x overwritten from index i by t, keeping the length of x. */
  String update(size_t i, const String& t) const;
  /** x with the first occurrence of s replaced by t. */
  String replace(const String& s, const String& t) const;
  /** The code points from i; i must not exceed the length. */
  String substr(size_t i) const;
  /** The n code points from i; i + n must not exceed the length. */
  String substr(size_t i, size_t n) const;

  /** Whether all code points are equal. */
  bool isRepeated() const;
  /**
   * Compares from the ends: true when one is a suffix of the other, with
   * s = |x| - |y|; false at the first difference, with s its index in x.
   */
  bool tailcmp(const String& y, int64_t& s) const;
  /** Non-empty and only decimal digits. */
  bool isNumber() const;
  /** The decimal value; isNumber must hold. */
  Rational toNumber() const;

  /**
   * Printable characters other than the backslash as they are, everything
   * else as "\u{<hex>}"; with escape sequences every code point escaped.
   */
  std::string toString(bool useEscSequences = false) const;
  std::wstring toWString() const;
  std::u32string toU32String() const;

 private:
  std::vector<uint32_t> d_str;
};

/** The text between double quotes, which are not escaped inside. */
std::ostream& operator<<(std::ostream& os, const String& s);

namespace strings {

/** 64-bit FNV-1a over the code points. */
struct StringHashFunction
{
  uint64_t operator()(const String& s) const;
};

}  // namespace strings
}  // namespace tovra::internal

#endif
