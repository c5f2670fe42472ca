#include "util/safe_print.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>

namespace tovra::internal {

namespace {

/** Enough for every unsigned 64-bit value in decimal or hexadecimal. */
constexpr size_t s_bufferSize = 20;

/**
 * Writes the decimal digits of a finite double whose magnitude is at least
 * 2^63. Such a value is an integer m * 2^e with m below 2^53; its digits
 * come from exact long division of a fixed-size binary number.
 */
void printLargeIntegral(int fd, double d)
{
  if (d < 0)
  {
    safe_print(fd, "-");
    d = -d;
  }
  int exp;
  double frac = std::frexp(d, &exp);
  // d = mantissa * 2^(exp - 53) with an integral 53-bit mantissa.
  uint64_t mantissa = static_cast<uint64_t>(std::ldexp(frac, 53));
  int shift = exp - 53;
  // 1024 bits hold every finite double; limbs are little-endian.
  constexpr size_t numLimbs = 33;
  uint32_t limbs[numLimbs] = {};
  size_t limb = static_cast<size_t>(shift) / 32;
  unsigned bit = static_cast<unsigned>(shift) % 32;
  unsigned __int128 wide = static_cast<unsigned __int128>(mantissa) << bit;
  for (size_t i = limb; wide != 0 && i < numLimbs; ++i)
  {
    limbs[i] = static_cast<uint32_t>(wide);
    wide >>= 32;
  }
  // At most 309 decimal digits, produced nine at a time from the right.
  char digits[324];
  size_t pos = sizeof(digits);
  size_t top = numLimbs;
  while (top > 0 && limbs[top - 1] == 0)
  {
    --top;
  }
  while (top > 0)
  {
    uint64_t rem = 0;
    for (size_t i = top; i-- > 0;)
    {
      uint64_t cur = (rem << 32) | limbs[i];
      limbs[i] = static_cast<uint32_t>(cur / 1000000000);
      rem = cur % 1000000000;
    }
    while (top > 0 && limbs[top - 1] == 0)
    {
      --top;
    }
    // Chunks below the most significant one keep their leading zeros.
    for (int k = 0; k < 9 && (top > 0 || rem > 0); ++k)
    {
      digits[--pos] = static_cast<char>('0' + rem % 10);
      rem /= 10;
    }
  }
  safe_write(fd, digits + pos, sizeof(digits) - pos);
  safe_print(fd, ".0");
}

}  // namespace

void safe_write(int fd, const char* buf, size_t len)
{
  // A signal handler must leave errno as it found it.
  int savedErrno = errno;
  while (len > 0)
  {
    ssize_t n = ::write(fd, buf, len);
    if (n < 0 && errno == EINTR)
    {
      continue;
    }
    if (n <= 0)
    {
      break;
    }
    buf += n;
    len -= static_cast<size_t>(n);
  }
  errno = savedErrno;
}

template <>
void safe_print(int fd, const std::string& msg)
{
  for (char c : msg)
  {
    safe_write(fd, &c, 1);
  }
}

template <>
void safe_print(int fd, const int64_t& i)
{
  if (i == 0)
  {
    safe_print(fd, "0");
    return;
  }
  uint64_t magnitude = static_cast<uint64_t>(i);
  if (i < 0)
  {
    safe_print(fd, "-");
    magnitude = ~magnitude + 1;
  }
  safe_print<uint64_t>(fd, magnitude);
}

template <>
void safe_print(int fd, const int32_t& i)
{
  safe_print<int64_t>(fd, i);
}

template <>
void safe_print(int fd, const uint64_t& i)
{
  if (i == 0)
  {
    safe_print(fd, "0");
    return;
  }
  char buf[s_bufferSize];
  size_t pos = s_bufferSize;
  for (uint64_t v = i; v > 0; v /= 10)
  {
    buf[--pos] = static_cast<char>('0' + v % 10);
  }
  safe_write(fd, buf + pos, s_bufferSize - pos);
}

template <>
void safe_print(int fd, const uint32_t& i)
{
  safe_print<uint64_t>(fd, i);
}

template <>
void safe_print(int fd, const double& d)
{
  if (std::isnan(d))
  {
    safe_print(fd, "nan");
    return;
  }
  if (std::isinf(d))
  {
    if (d < 0)
    {
      safe_print(fd, "-inf");
    }
    else
    {
      safe_print(fd, "inf");
    }
    return;
  }
  // Truncating to 64 bits is only defined inside the range of int64_t.
  constexpr double twoTo63 = 9223372036854775808.0;
  if (d >= twoTo63 || d < -twoTo63)
  {
    printLargeIntegral(fd, d);
    return;
  }
  int64_t integral = static_cast<int64_t>(d);
  if (d < 0 && integral == 0)
  {
    safe_print(fd, "-");
  }
  safe_print<int64_t>(fd, integral);
  safe_print(fd, ".");
  double frac = std::fabs(d - static_cast<double>(integral)) * 10;
  char buf[s_bufferSize];
  size_t len = 0;
  int digit = static_cast<int>(frac);
  buf[len++] = static_cast<char>('0' + digit);
  frac -= digit;
  while (frac > 0 && len < s_bufferSize)
  {
    frac *= 10;
    digit = static_cast<int>(frac);
    buf[len++] = static_cast<char>('0' + digit);
    frac -= digit;
  }
  safe_write(fd, buf, len);
}

template <>
void safe_print(int fd, const float& f)
{
  safe_print<double>(fd, static_cast<double>(f));
}

template <>
void safe_print(int fd, const bool& b)
{
  unsigned char byte;
  std::memcpy(&byte, &b, 1);
  if (byte == 1)
  {
    safe_print(fd, "true");
  }
  else
  {
    safe_print(fd, "false");
  }
}

template <>
void safe_print(int fd, void* const& addr)
{
  safe_print_hex(fd, reinterpret_cast<uintptr_t>(addr));
}

template <>
void safe_print(int fd, const timespec& t)
{
  safe_print<int64_t>(fd, static_cast<int64_t>(t.tv_sec));
  safe_print(fd, ".");
  // The nine least significant digits of the magnitude.
  int64_t nsec = static_cast<int64_t>(t.tv_nsec);
  safe_print_right_aligned(fd, static_cast<uint64_t>(nsec < 0 ? -nsec : nsec), 9);
}

namespace {
PublicKindNamer s_publicKindNamer = nullptr;
}

void setPublicKindNamer(PublicKindNamer namer) { s_publicKindNamer = namer; }

PublicKindNamer getPublicKindNamer() { return s_publicKindNamer; }

template <>
void safe_print(int fd, const tovra::Kind& k)
{
  if (s_publicKindNamer == nullptr)
  {
    safe_print(fd, "<unsupported>");
    return;
  }
  const char* s = s_publicKindNamer(k);
  safe_write(fd, s, std::strlen(s));
}

void safe_print_hex(int fd, uint64_t i)
{
  safe_print(fd, "0x");
  if (i == 0)
  {
    safe_print(fd, "0");
    return;
  }
  char buf[s_bufferSize];
  size_t pos = s_bufferSize;
  for (uint64_t v = i; v > 0; v >>= 4)
  {
    buf[--pos] = "0123456789abcdef"[v & 0xf];
  }
  safe_write(fd, buf + pos, s_bufferSize - pos);
}

void safe_print_right_aligned(int fd, uint64_t i, int64_t width)
{
  if (width <= 0)
  {
    return;
  }
  size_t len = width < static_cast<int64_t>(s_bufferSize)
                   ? static_cast<size_t>(width)
                   : s_bufferSize;
  char buf[s_bufferSize];
  std::memset(buf, '0', len);
  size_t pos = len;
  for (uint64_t v = i; v > 0 && pos > 0; v /= 10)
  {
    buf[--pos] = static_cast<char>('0' + v % 10);
  }
  safe_write(fd, buf, len);
}

}  // namespace tovra::internal
