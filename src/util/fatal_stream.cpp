#include "util/fatal_stream.h"

#include <cstdlib>
#include <iostream>

namespace tovra::internal {

FatalStream::FatalStream(const char* function, const char* file, int line)
{
  std::cerr << "Fatal failure within " << function << " at " << file << ":"
            << line << "\n";
}

FatalStream::~FatalStream()
{
  Flush();
  std::abort();
}

std::ostream& FatalStream::stream() { return std::cerr; }

void FatalStream::Flush()
{
  std::cerr << std::endl;
  std::cerr.flush();
}

std::ostream& nullCheckStream()
{
  struct NullBuf : std::streambuf
  {
    int overflow(int c) override { return c; }
  };
  static thread_local NullBuf buf;
  static thread_local std::ostream os(&buf);
  return os;
}

}  // namespace tovra::internal
