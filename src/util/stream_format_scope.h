// Saves a stream's number formatting and restores it on destruction.
#ifndef TOVRA__UTIL__STREAM_FORMAT_SCOPE_H
#define TOVRA__UTIL__STREAM_FORMAT_SCOPE_H

#include <ios>
#include <ostream>

namespace tovra::internal {

/** Restores the format flags and the precision; not the field width. */
class StreamFormatScope
{
 public:
  explicit StreamFormatScope(std::ostream& out)
      : d_out(out), d_flags(out.flags()), d_precision(out.precision())
  {
  }
  ~StreamFormatScope()
  {
    d_out.flags(d_flags);
    d_out.precision(d_precision);
  }
  StreamFormatScope(const StreamFormatScope&) = delete;
  StreamFormatScope& operator=(const StreamFormatScope&) = delete;

 private:
  std::ostream& d_out;
  std::ios_base::fmtflags d_flags;
  std::streamsize d_precision;
};

}  // namespace tovra::internal

#endif
