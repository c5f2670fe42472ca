// The exception family of everything below the public API. Errors a caller
// can cause are thrown as one of these; the API copies the message into its
// own exception classes, so the message is what the user finally reads.
#ifndef TOVRA__UTIL__EXCEPTION_H
#define TOVRA__UTIL__EXCEPTION_H

#include <cstdarg>
#include <exception>
#include <iosfwd>
#include <string>

namespace tovra::internal {

class Exception : public std::exception
{
 public:
  Exception() : d_msg("Unknown exception") {}
  Exception(const std::string& msg) : d_msg(msg) {}
  Exception(const char* msg) : d_msg(msg) {}
  ~Exception() override {}

  const char* what() const noexcept override { return d_msg.c_str(); }
  virtual void toStream(std::ostream& os) const;
  std::string toString() const;
  const std::string& getMessage() const { return d_msg; }

 protected:
  std::string d_msg;
};

std::ostream& operator<<(std::ostream& os, const Exception& e);

/** An operation that the current state or the options do not allow. */
class ModalException : public Exception
{
 public:
  ModalException(const char* msg) : Exception(msg) {}
  ModalException(const std::string& msg) : Exception(msg) {}
};

/** A precondition on the previous answer is not met; the solver stays usable. */
class RecoverableModalException : public ModalException
{
 public:
  RecoverableModalException(const char* msg) : ModalException(msg) {}
  RecoverableModalException(const std::string& msg) : ModalException(msg) {}
};

/** A term or feature the logic or this configuration does not support. */
class LogicException : public Exception
{
 public:
  LogicException(const char* msg) : Exception(msg) {}
  LogicException(const std::string& msg) : Exception(msg) {}
};

/**
 * A term of a theory that this build does not decide yet; the public API
 * reports it as unsupported.
 */
class TheoryNotYetSupportedException : public LogicException
{
 public:
  TheoryNotYetSupportedException(const std::string& msg) : LogicException(msg)
  {
  }
};

/** A feature that is off by default and needs an option. */
class SafeLogicException : public LogicException
{
 public:
  SafeLogicException(const std::string& msg) : LogicException(msg) {}
};

/** A bad argument to an internal operation. */
class IllegalArgumentException : public Exception
{
 public:
  IllegalArgumentException(const char* condition,
                           const char* argument,
                           const char* function,
                           const std::string& explanation);

  static const char* s_header;

  static std::string formatVariadic();
  static std::string formatVariadic(const char* format, ...)
      __attribute__((format(printf, 1, 2)));
  static std::string format_extra(const char* condition, const char* argument);

 protected:
  void construct(const char* header,
                 const char* extra,
                 const char* function,
                 const char* explanation);
  void construct(const char* header, const char* extra, const char* function);
};

/** An argument check inside the clause converter. */
class AssertArgumentException : public Exception
{
 public:
  AssertArgumentException(const char* condition,
                          const char* argument,
                          const char* function,
                          const char* file,
                          unsigned line,
                          const char* format,
                          ...) __attribute__((format(printf, 7, 8)));
  AssertArgumentException(const char* condition,
                          const char* argument,
                          const char* function,
                          const char* file,
                          unsigned line);

 protected:
  void construct(const char* header,
                 const char* extra,
                 const char* function,
                 const char* file,
                 unsigned line,
                 const char* format,
                 va_list args);
  void construct(const char* header,
                 const char* extra,
                 const char* function,
                 const char* file,
                 unsigned line);
};

/** One owned copy of an exception text, per thread; nothing installs one. */
class LastExceptionBuffer
{
 public:
  LastExceptionBuffer() : d_contents(nullptr) {}
  ~LastExceptionBuffer();
  LastExceptionBuffer(const LastExceptionBuffer&) = delete;
  LastExceptionBuffer& operator=(const LastExceptionBuffer&) = delete;

  void setContents(const char* string);
  const char* getContents() const { return d_contents; }

  static thread_local LastExceptionBuffer* s_currentBuffer;

 private:
  char* d_contents;
};

/**
 * Thrown where a feature is specified but its subsystem is not built yet:
 * a LogicException whose message names the feature and says
 * "not yet supported".
 */
[[noreturn]] void throwNotYetSupported(const std::string& feature);

}  // namespace tovra::internal

#endif
