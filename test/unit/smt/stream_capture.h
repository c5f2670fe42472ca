// Redirects a standard stream into a buffer, for tests that check what the
// engine writes to its diagnostic and warning streams.
#ifndef TOVRA__TEST__UNIT__SMT__STREAM_CAPTURE_H
#define TOVRA__TEST__UNIT__SMT__STREAM_CAPTURE_H

#include <iostream>
#include <sstream>
#include <string>

namespace tovra::internal::test {

/** Redirects the stream into a buffer while alive. */
class EngineStreamCapture
{
 public:
  explicit EngineStreamCapture(std::ostream& stream)
      : d_stream(stream), d_old(stream.rdbuf(d_buffer.rdbuf()))
  {
  }
  ~EngineStreamCapture() { d_stream.rdbuf(d_old); }
  EngineStreamCapture(const EngineStreamCapture&) = delete;
  EngineStreamCapture& operator=(const EngineStreamCapture&) = delete;
  std::string str() const { return d_buffer.str(); }

 private:
  std::ostream& d_stream;
  std::stringstream d_buffer;
  std::streambuf* d_old;
};

}  // namespace tovra::internal::test

#endif
