#include "util/exception.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

namespace tovra::internal {

void Exception::toStream(std::ostream& os) const { os << d_msg; }

std::string Exception::toString() const
{
  std::stringstream ss;
  toStream(ss);
  return ss.str();
}

std::ostream& operator<<(std::ostream& os, const Exception& e)
{
  e.toStream(os);
  return os;
}

namespace {

/**
 * printf-style formatting into a buffer of `initial` bytes, growing it to
 * the exact length needed so that no message is ever cut short.
 */
std::string vformat(size_t initial, const char* format, va_list args)
{
  std::unique_ptr<char[]> buf(new char[initial]);
  size_t size = initial;
  for (;;)
  {
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(buf.get(), size, format, copy);
    va_end(copy);
    if (n < 0)
    {
      return std::string();
    }
    if (static_cast<size_t>(n) < size)
    {
      return std::string(buf.get(), n);
    }
    size = static_cast<size_t>(n) + 1;
    buf.reset(new char[size]);
  }
}

std::string format(size_t initial, const char* format, ...)
{
  va_list args;
  va_start(args, format);
  std::string s = vformat(initial, format, args);
  va_end(args);
  return s;
}

}  // namespace

const char* IllegalArgumentException::s_header = "Illegal argument detected";

IllegalArgumentException::IllegalArgumentException(
    const char* condition,
    const char* argument,
    const char* function,
    const std::string& explanation)
{
  std::string extra = format_extra(condition, argument);
  construct(s_header, extra.c_str(), function, explanation.c_str());
}

std::string IllegalArgumentException::formatVariadic() { return std::string(); }

std::string IllegalArgumentException::formatVariadic(const char* fmt, ...)
{
  va_list args;
  va_start(args, fmt);
  std::string s = vformat(512, fmt, args);
  va_end(args);
  return s;
}

std::string IllegalArgumentException::format_extra(const char* condition,
                                                   const char* argument)
{
  std::string s = "`";
  s += argument;
  s += "' is a bad argument";
  if (condition != nullptr && *condition != '\0')
  {
    s += "; expected ";
    s += condition;
    s += " to hold";
  }
  return s;
}

void IllegalArgumentException::construct(const char* header,
                                         const char* extra,
                                         const char* function,
                                         const char* explanation)
{
  d_msg = extra == nullptr
              ? format(512, "%s\n%s\n%s", header, function, explanation)
              : format(512,
                       "%s\n%s\n\n  %s\n%s",
                       header,
                       function,
                       extra,
                       explanation);
}

void IllegalArgumentException::construct(const char* header,
                                         const char* extra,
                                         const char* function)
{
  d_msg = extra == nullptr
              ? format(256, "%s.\n%s\n", header, function)
              : format(256, "%s.\n%s\n\n  %s\n", header, function, extra);
}

namespace {
std::string assertExtra(const char* condition, const char* argument)
{
  std::string s = "`";
  s += argument;
  s += "' is a bad argument; expected ";
  s += condition;
  s += " to hold";
  return s;
}
}  // namespace

AssertArgumentException::AssertArgumentException(const char* condition,
                                                 const char* argument,
                                                 const char* function,
                                                 const char* file,
                                                 unsigned line,
                                                 const char* fmt,
                                                 ...)
{
  std::string extra = assertExtra(condition, argument);
  va_list args;
  va_start(args, fmt);
  construct(IllegalArgumentException::s_header,
            extra.c_str(),
            function,
            file,
            line,
            fmt,
            args);
  va_end(args);
}

AssertArgumentException::AssertArgumentException(const char* condition,
                                                 const char* argument,
                                                 const char* function,
                                                 const char* file,
                                                 unsigned line)
{
  std::string extra = assertExtra(condition, argument);
  construct(IllegalArgumentException::s_header,
            extra.c_str(),
            function,
            file,
            line);
}

void AssertArgumentException::construct(const char* header,
                                        const char* extra,
                                        const char* function,
                                        const char* file,
                                        unsigned line,
                                        const char* fmt,
                                        va_list args)
{
  std::string head =
      extra == nullptr
          ? format(512, "%s\n%s\n%s:%d\n", header, function, file, line)
          : format(512,
                   "%s\n%s\n%s:%d:\n\n  %s\n",
                   header,
                   function,
                   file,
                   line,
                   extra);
  d_msg = head + vformat(512, fmt, args);
}

void AssertArgumentException::construct(const char* header,
                                        const char* extra,
                                        const char* function,
                                        const char* file,
                                        unsigned line)
{
  d_msg = extra == nullptr
              ? format(256, "%s.\n%s\n%s:%d\n", header, function, file, line)
              : format(256,
                       "%s.\n%s\n%s:%d:\n\n  %s\n",
                       header,
                       function,
                       file,
                       line,
                       extra);
}

thread_local LastExceptionBuffer* LastExceptionBuffer::s_currentBuffer =
    nullptr;

LastExceptionBuffer::~LastExceptionBuffer() { std::free(d_contents); }

void LastExceptionBuffer::setContents(const char* string)
{
  std::free(d_contents);
  d_contents = nullptr;
  if (string != nullptr)
  {
    d_contents = strdup(string);
  }
}

void throwNotYetSupported(const std::string& feature)
{
  throw LogicException(feature + " is not yet supported");
}

}  // namespace tovra::internal
