// Internal invariant failures. A broken invariant is reported on standard
// error and ends the process: it is a bug of the solver, never something a
// caller can provoke (those are exceptions, see util/exception.h).
#ifndef TOVRA__UTIL__FATAL_STREAM_H
#define TOVRA__UTIL__FATAL_STREAM_H

#include <ostream>

namespace tovra::internal {

/** One fatal report in progress; its destruction aborts the process. */
class FatalStream
{
 public:
  FatalStream(const char* function, const char* file, int line);
  [[noreturn]] ~FatalStream();
  FatalStream(const FatalStream&) = delete;
  FatalStream& operator=(const FatalStream&) = delete;

  std::ostream& stream();

 private:
  void Flush();
};

/** Turns a stream expression into void so it can sit in a conditional. */
class OstreamVoider
{
 public:
  void operator&(std::ostream&) {}
};

/** A stream that discards everything; the target of disabled checks. */
std::ostream& nullCheckStream();

}  // namespace tovra::internal

#define TOVRA_FATAL()                                                       \
  ::tovra::internal::FatalStream(__PRETTY_FUNCTION__, __FILE__, __LINE__) \
      .stream()

/** A check present in every build. */
#define AlwaysAssert(cond)                                  \
  (__builtin_expect(static_cast<bool>(cond), true))         \
      ? (void)0                                             \
      : ::tovra::internal::OstreamVoider()                  \
            & TOVRA_FATAL() << "Check failure\n\n " << #cond << "\n"

/** A debugging check; absent in this configuration (never evaluated). */
#define Assert(cond)                       \
  (true || static_cast<bool>(cond))        \
      ? (void)0                            \
      : ::tovra::internal::OstreamVoider() \
            & ::tovra::internal::nullCheckStream()

#define Unreachable() TOVRA_FATAL() << "Unreachable code reached "
#define Unhandled() TOVRA_FATAL() << "Unhandled case encountered "
#define Unimplemented() TOVRA_FATAL() << "Unimplemented code encountered "
#define InternalError() TOVRA_FATAL() << "Internal error detected "

#endif
