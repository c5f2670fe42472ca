// Printing that is safe inside a signal handler: no allocation, no stream,
// no locale and no lock. Every text is formatted by hand into a buffer on
// the stack and handed to write(2).
#ifndef TOVRA__UTIL__SAFE_PRINT_H
#define TOVRA__UTIL__SAFE_PRINT_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <type_traits>

namespace tovra {
// The public kinds; they have no name function that avoids allocation.
enum class Kind : int32_t;
}  // namespace tovra

namespace tovra::internal {

/**
 * Writes the bytes to the descriptor, resuming after interrupted and
 * partial writes. A descriptor that refuses them (closed, invalid, a full
 * non-blocking pipe) ends the write quietly: the text written so far stays.
 */
void safe_write(int fd, const char* buf, size_t len);

/** A string literal without its terminating NUL, in one write. */
template <size_t N>
void safe_print(int fd, const char (&msg)[N])
{
  safe_write(fd, msg, N - 1);
}

/**
 * The name of an enumeration value, from the name function that the
 * enumeration provides next to it (a static NUL-terminated text).
 */
template <class T>
void safe_print(int fd, const T& obj)
{
  static_assert(std::is_enum_v<T>,
                "safe_print needs a specialisation for this type");
  const char* s = toString(obj);
  safe_write(fd, s, std::strlen(s));
}

/** Each character by a write of its own. */
template <>
void safe_print(int fd, const std::string& msg);
template <>
void safe_print(int fd, const int64_t& i);
template <>
void safe_print(int fd, const int32_t& i);
template <>
void safe_print(int fd, const uint64_t& i);
template <>
void safe_print(int fd, const uint32_t& i);
/**
 * The integral part, ".", and up to 20 fractional digits produced by
 * repeated multiplication by ten; "nan", "inf" and "-inf" for the values
 * that are not finite.
 */
template <>
void safe_print(int fd, const double& d);
template <>
void safe_print(int fd, const float& f);
/** "true" when the flag's byte is 1, "false" otherwise. */
template <>
void safe_print(int fd, const bool& b);
template <>
void safe_print(int fd, void* const& addr);
/** Seconds, ".", and the nanoseconds as nine digits. */
template <>
void safe_print(int fd, const timespec& t);
/**
 * The name that the installed public kind namer gives, "<unsupported>"
 * while none is installed.
 */
template <>
void safe_print(int fd, const tovra::Kind& k);

/**
 * The public kinds are named by the public API, a layer above this one; it
 * installs a namer returning static texts when the library is loaded.
 */
using PublicKindNamer = const char* (*)(tovra::Kind);
void setPublicKindNamer(PublicKindNamer namer);
/** The installed namer, null while there is none. */
PublicKindNamer getPublicKindNamer();

/** "0x" and the value in lower-case hexadecimal digits. */
void safe_print_hex(int fd, uint64_t i);

/**
 * The width least significant decimal digits of the value, padded with
 * leading zeros; at most 20 digits, nothing for a width of 0 or less.
 */
void safe_print_right_aligned(int fd, uint64_t i, int64_t width);

}  // namespace tovra::internal

#endif
