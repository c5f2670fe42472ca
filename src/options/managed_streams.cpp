#include "options/managed_streams.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <type_traits>

#include "options/option_exception.h"

namespace tovra::internal {

namespace detail {

namespace {

template <typename FileStream>
std::unique_ptr<FileStream> openFile(const std::string& filename)
{
  errno = 0;
  auto res = std::make_unique<FileStream>(filename);
  if (res->fail())
  {
    throw OptionException("Cannot open file: `" + filename
                          + "': " + tovra_errno_failreason());
  }
  return res;
}

}  // namespace

std::unique_ptr<std::ostream> openOStream(const std::string& filename)
{
  return openFile<std::ofstream>(filename);
}

std::unique_ptr<std::istream> openIStream(const std::string& filename)
{
  return openFile<std::ifstream>(filename);
}

}  // namespace detail

std::string tovra_errno_failreason()
{
  return errno == 0 ? "unknown reason" : std::strerror(errno);
}

template <typename Stream>
void ManagedStream<Stream>::open(const std::string& value)
{
  if (specialCases(value))
  {
    return;
  }
  std::shared_ptr<Stream> opened;
  if constexpr (std::is_same_v<Stream, std::istream>)
  {
    opened = detail::openIStream(value);
  }
  else
  {
    opened = detail::openOStream(value);
  }
  d_nonowned = nullptr;
  d_owned = std::move(opened);
  d_description = value;
}

template <typename Stream>
std::shared_ptr<Stream> ManagedStream<Stream>::share() const
{
  if (d_nonowned)
  {
    // Aliasing an empty owner: points at the standard stream, owns nothing.
    return std::shared_ptr<Stream>(std::shared_ptr<Stream>(), d_nonowned);
  }
  return d_owned;
}

template <typename Stream>
void ManagedStream<Stream>::setStandard(Stream& standard,
                                        const std::string& description)
{
  d_nonowned = &standard;
  d_owned.reset();
  d_description = description;
}

template <typename Stream>
std::ostream& operator<<(std::ostream& out, const ManagedStream<Stream>& ms)
{
  return out << ms.description();
}

template class ManagedStream<std::istream>;
template class ManagedStream<std::ostream>;
template std::ostream& operator<<(std::ostream&,
                                  const ManagedStream<std::istream>&);
template std::ostream& operator<<(std::ostream&,
                                  const ManagedStream<std::ostream>&);

ManagedIn::ManagedIn() : ManagedStream(&std::cin, "stdin") {}

bool ManagedIn::specialCases(const std::string& value)
{
  if (value == "stdin" || value == "--")
  {
    setStandard(std::cin, "stdin");
    return true;
  }
  return false;
}

ManagedOut::ManagedOut() : ManagedStream(&std::cout, "stdout") {}

bool ManagedOut::specialCases(const std::string& value)
{
  if (value == "stdout" || value == "--")
  {
    setStandard(std::cout, "stdout");
    return true;
  }
  if (value == "stderr")
  {
    setStandard(std::cerr, "stderr");
    return true;
  }
  return false;
}

ManagedErr::ManagedErr() : ManagedStream(&std::cerr, "stderr") {}

bool ManagedErr::specialCases(const std::string& value)
{
  if (value == "stderr" || value == "--")
  {
    setStandard(std::cerr, "stderr");
    return true;
  }
  if (value == "stdout")
  {
    setStandard(std::cout, "stdout");
    return true;
  }
  return false;
}

}  // namespace tovra::internal
