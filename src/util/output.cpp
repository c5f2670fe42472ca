#include "util/output.h"

#include <algorithm>
#include <iostream>

namespace tovra::internal {

null_streambuf null_sb;
std::ostream null_os(&null_sb);

void ChannelStream::setStream(std::ostream& os)
{
  // Aliasing an empty owner: points at the stream, owns nothing.
  d_os = std::shared_ptr<std::ostream>(std::shared_ptr<std::ostream>(), &os);
}

void ChannelStream::setStream(std::shared_ptr<std::ostream> os)
{
  if (os == nullptr)
  {
    setStream(null_os);
    return;
  }
  d_os = std::move(os);
}

bool WarningC::warnOnce(const std::string& key, unsigned long long number)
{
  return d_alreadyWarned.emplace(key, number).second;
}

bool TraceC::isOn(const std::string& tag) const
{
  return std::find(d_tags.begin(), d_tags.end(), tag) != d_tags.end();
}

WarningC WarningChannel(std::cerr);
TraceC TraceChannel(std::cout);

}  // namespace tovra::internal
