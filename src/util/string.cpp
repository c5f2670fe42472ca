#include "util/string.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <sstream>

#include "util/exception.h"
#include "util/fatal_stream.h"

namespace tovra::internal {

namespace {

/** The largest code point an escape sequence may stand for. */
const uint32_t s_maxEscapedCode = 0x2FFFF;

/** Below this needle length a plain search is linear enough. */
const size_t s_shortNeedle = 8;

/**
 * The first occurrence of the needle in the haystack, or hayEnd. Long
 * needles use Boyer-Moore so that repetitive texts stay linear.
 */
template <class It>
It searchWord(It hayBegin, It hayEnd, It needleBegin, It needleEnd)
{
  if (static_cast<size_t>(needleEnd - needleBegin) < s_shortNeedle)
  {
    return std::search(hayBegin, hayEnd, needleBegin, needleEnd);
  }
  return std::search(
      hayBegin, hayEnd, std::boyer_moore_searcher(needleBegin, needleEnd));
}

/**
 * The largest n <= min(|a|, |b|) such that the last n code points of a are
 * the first n of b: a Knuth-Morris-Pratt run of b's automaton over a's tail.
 */
size_t suffixPrefixOverlap(const std::vector<uint32_t>& a,
                           const std::vector<uint32_t>& b)
{
  size_t m = std::min(a.size(), b.size());
  if (m == 0)
  {
    return 0;
  }
  // fail[k]: the longest proper border of the first k + 1 code points of b.
  std::vector<size_t> fail(m, 0);
  for (size_t k = 1; k < m; ++k)
  {
    size_t j = fail[k - 1];
    while (j > 0 && b[k] != b[j])
    {
      j = fail[j - 1];
    }
    fail[k] = b[k] == b[j] ? j + 1 : j;
  }
  size_t state = 0;
  for (size_t i = a.size() - m; i < a.size(); ++i)
  {
    // Only the last m code points of a are read, so state stays below m
    // before each step.
    while (state > 0 && a[i] != b[state])
    {
      state = fail[state - 1];
    }
    if (a[i] == b[state])
    {
      ++state;
    }
  }
  return state;
}

uint32_t hexValue(char c)
{
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

/** Appends the bytes [begin, end) of s as code points. */
void appendLiteral(std::vector<uint32_t>& out,
                   const std::string& s,
                   size_t begin,
                   size_t end)
{
  for (size_t k = begin; k < end; ++k)
  {
    out.push_back(static_cast<unsigned char>(s[k]));
  }
}

/**
 * Reads one escape attempt starting at the backslash at index i and
 * appends its result; returns the index where scanning goes on.
 */
size_t readEscape(const std::string& s, size_t i, std::vector<uint32_t>& out)
{
  size_t n = s.size();
  size_t j = i + 1;
  if (j >= n || s[j] != 'u')
  {
    // A backslash not starting "\u" stands for itself.
    out.push_back('\\');
    return i + 1;
  }
  ++j;
  bool braced = j < n && s[j] == '{';
  if (braced)
  {
    ++j;
  }
  size_t maxDigits = braced ? 5 : 4;
  size_t digitsBegin = j;
  while (j < n && j - digitsBegin < maxDigits
         && String::isHexDigit(static_cast<unsigned char>(s[j])))
  {
    ++j;
  }
  size_t digits = j - digitsBegin;
  bool complete = braced ? (digits >= 1 && j < n && s[j] == '}')
                         : digits == maxDigits;
  if (complete)
  {
    uint32_t code = 0;
    for (size_t k = digitsBegin; k < digitsBegin + digits; ++k)
    {
      code = code * 16 + hexValue(s[k]);
    }
    if (braced)
    {
      ++j;
    }
    if (code <= s_maxEscapedCode)
    {
      out.push_back(code);
    }
    else
    {
      appendLiteral(out, s, i, j);
    }
    return j;
  }
  // A "}" out of place or a sixth digit is consumed with the attempt; any
  // other character is scanned again.
  if (j < n
      && (s[j] == '}'
          || (braced && String::isHexDigit(static_cast<unsigned char>(s[j])))))
  {
    ++j;
  }
  appendLiteral(out, s, i, j);
  return j;
}

}  // namespace

bool String::isHexDigit(uint32_t c)
{
  return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::vector<uint32_t> String::toInternal(const std::string& s,
                                         bool useEscSequences)
{
  for (char c : s)
  {
    unsigned char b = static_cast<unsigned char>(c);
    if (b < 32 || b > 127)
    {
      throw Exception(std::string("Illegal string character: \"") + c
                      + "\", must use escape sequence");
    }
  }
  std::vector<uint32_t> out;
  out.reserve(s.size());
  if (!useEscSequences)
  {
    appendLiteral(out, s, 0, s.size());
    return out;
  }
  size_t i = 0;
  while (i < s.size())
  {
    if (s[i] == '\\')
    {
      i = readEscape(s, i, out);
    }
    else
    {
      out.push_back(static_cast<unsigned char>(s[i]));
      ++i;
    }
  }
  return out;
}

String::String(const std::wstring& s)
{
  d_str.reserve(s.size());
  for (wchar_t c : s)
  {
    d_str.push_back(static_cast<uint32_t>(c));
  }
}

String::String(const std::u32string& s) : d_str(s.begin(), s.end()) {}

uint32_t String::front() const
{
  AlwaysAssert(!d_str.empty()) << "front of the empty string";
  return d_str.front();
}

uint32_t String::back() const
{
  AlwaysAssert(!d_str.empty()) << "back of the empty string";
  return d_str.back();
}

int32_t String::cmp(const String& y) const
{
  if (size() != y.size())
  {
    return size() < y.size() ? -1 : 1;
  }
  for (size_t i = 0; i < size(); ++i)
  {
    if (d_str[i] != y.d_str[i])
    {
      return d_str[i] < y.d_str[i] ? -1 : 1;
    }
  }
  return 0;
}

bool String::isLeq(const String& y) const
{
  return !std::lexicographical_compare(
      y.d_str.begin(), y.d_str.end(), d_str.begin(), d_str.end());
}

String String::concat(const String& y) const
{
  std::vector<uint32_t> v;
  v.reserve(size() + y.size());
  v.insert(v.end(), d_str.begin(), d_str.end());
  v.insert(v.end(), y.d_str.begin(), y.d_str.end());
  return String(v);
}

bool String::strncmp(const String& y, size_t n) const
{
  if (n > std::min(size(), y.size()))
  {
    return d_str == y.d_str;
  }
  return std::equal(d_str.begin(), d_str.begin() + n, y.d_str.begin());
}

bool String::rstrncmp(const String& y, size_t n) const
{
  if (n > std::min(size(), y.size()))
  {
    return d_str == y.d_str;
  }
  return std::equal(d_str.rbegin(), d_str.rbegin() + n, y.d_str.rbegin());
}

bool String::hasPrefix(const String& y) const
{
  return y.size() <= size()
         && std::equal(y.d_str.begin(), y.d_str.end(), d_str.begin());
}

bool String::hasSuffix(const String& y) const
{
  return y.size() <= size()
         && std::equal(y.d_str.rbegin(), y.d_str.rend(), d_str.rbegin());
}

size_t String::find(const String& y, size_t start) const
{
  if (start > size() || size() - start < y.size())
  {
    return std::string::npos;
  }
  if (y.empty())
  {
    return start;
  }
  auto it = searchWord(
      d_str.begin() + start, d_str.end(), y.d_str.begin(), y.d_str.end());
  return it == d_str.end() ? std::string::npos : it - d_str.begin();
}

size_t String::rfind(const String& y, size_t start) const
{
  if (start > size() || size() - start < y.size())
  {
    return std::string::npos;
  }
  if (y.empty())
  {
    return start;
  }
  // y ends k code points before the end exactly when reversed y occurs at
  // index k of reversed x.
  auto it = searchWord(
      d_str.rbegin() + start, d_str.rend(), y.d_str.rbegin(), y.d_str.rend());
  return it == d_str.rend() ? std::string::npos : it - d_str.rbegin();
}

size_t String::overlap(const String& y) const
{
  return suffixPrefixOverlap(d_str, y.d_str);
}

size_t String::roverlap(const String& y) const
{
  return suffixPrefixOverlap(y.d_str, d_str);
}

String String::update(size_t i, const String& t) const
{
  if (i >= size())
  {
    return *this;
  }
  std::vector<uint32_t> v(d_str);
  size_t n = std::min(t.size(), size() - i);
  std::copy(t.d_str.begin(), t.d_str.begin() + n, v.begin() + i);
  return String(v);
}

String String::replace(const String& s, const String& t) const
{
  if (size() < s.size())
  {
    return *this;
  }
  if (s.empty())
  {
    return t.concat(*this);
  }
  size_t a = find(s);
  if (a == std::string::npos)
  {
    return *this;
  }
  std::vector<uint32_t> v;
  v.reserve(size() - s.size() + t.size());
  v.insert(v.end(), d_str.begin(), d_str.begin() + a);
  v.insert(v.end(), t.d_str.begin(), t.d_str.end());
  v.insert(v.end(), d_str.begin() + a + s.size(), d_str.end());
  return String(v);
}

String String::substr(size_t i) const
{
  AlwaysAssert(i <= size()) << "substring from " << i << " of a string of "
                            << size() << " characters";
  return String(std::vector<uint32_t>(d_str.begin() + i, d_str.end()));
}

String String::substr(size_t i, size_t n) const
{
  AlwaysAssert(i <= size() && n <= size() - i)
      << "substring of " << n << " characters from " << i
      << " of a string of " << size() << " characters";
  return String(
      std::vector<uint32_t>(d_str.begin() + i, d_str.begin() + i + n));
}

bool String::isRepeated() const
{
  return std::all_of(d_str.begin(), d_str.end(), [this](uint32_t c) {
    return c == d_str.front();
  });
}

bool String::tailcmp(const String& y, int64_t& s) const
{
  size_t ix = size(), iy = y.size();
  while (ix > 0 && iy > 0)
  {
    --ix;
    --iy;
    if (d_str[ix] != y.d_str[iy])
    {
      s = static_cast<int64_t>(ix);
      return false;
    }
  }
  s = static_cast<int64_t>(size()) - static_cast<int64_t>(y.size());
  return true;
}

bool String::isNumber() const
{
  return !d_str.empty() && std::all_of(d_str.begin(), d_str.end(), isDigit);
}

Rational String::toNumber() const { return Rational(toString(false), 10); }

std::string String::toString(bool useEscSequences) const
{
  std::ostringstream os;
  for (uint32_t c : d_str)
  {
    if (!useEscSequences && isPrintable(c) && c != '\\')
    {
      os << static_cast<char>(c);
    }
    else
    {
      os << "\\u{" << std::hex << c << std::dec << "}";
    }
  }
  return os.str();
}

std::wstring String::toWString() const
{
  std::wstring s;
  s.reserve(size());
  for (uint32_t c : d_str)
  {
    s.push_back(static_cast<wchar_t>(c));
  }
  return s;
}

std::u32string String::toU32String() const
{
  return std::u32string(d_str.begin(), d_str.end());
}

std::ostream& operator<<(std::ostream& os, const String& s)
{
  return os << '"' << s.toString(false) << '"';
}

namespace strings {

uint64_t StringHashFunction::operator()(const String& s) const
{
  uint64_t h = 0xcbf29ce484222325ULL;
  for (uint32_t c : s.getVec())
  {
    h = (h ^ c) * 0x100000001b3ULL;
  }
  return h;
}

}  // namespace strings
}  // namespace tovra::internal
