// The streams through which a failed check composes its message. A check
// writes into a temporary stream, whose destruction at the end of the
// statement throws the stream's exception with the collected text.
#ifndef TOVRA__API__API_EXCEPTION_STREAM_H
#define TOVRA__API__API_EXCEPTION_STREAM_H

#include <exception>
#include <sstream>

#include "tovra/tovra_exception.h"

namespace tovra {

template <class E>
class ApiExceptionStream
{
 public:
  ApiExceptionStream() {}
  ApiExceptionStream(const ApiExceptionStream&) = delete;
  ApiExceptionStream& operator=(const ApiExceptionStream&) = delete;

  /**
   * Throws E with the collected text, unless an exception is already
   * propagating: a check reached during unwinding must not end the process.
   */
  ~ApiExceptionStream() noexcept(false)
  {
    if (std::uncaught_exceptions() == 0)
    {
      throw E(d_stream.str());
    }
  }

  std::ostream& ostream() { return d_stream; }

 private:
  std::stringstream d_stream;
};

using TOVRAApiExceptionStream = ApiExceptionStream<TOVRAApiException>;
using TOVRAApiRecoverableExceptionStream =
    ApiExceptionStream<TOVRAApiRecoverableException>;
using TOVRAApiUnsupportedExceptionStream =
    ApiExceptionStream<TOVRAApiUnsupportedException>;

}  // namespace tovra

#endif
