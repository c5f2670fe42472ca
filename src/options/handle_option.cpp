#include "options/handle_option.h"

#include <stdexcept>

#include "options/option_exception.h"

namespace tovra::internal::options::handlers {

namespace {

/**
 * Converts with the standard conversion `convert`, which reads a prefix of
 * the text and tells how much it read.
 */
template <typename T, typename Convert>
T parseNumber(const std::string& flag,
              const std::string& optionarg,
              const char* type,
              Convert convert)
{
  size_t pos = 0;
  T value;
  try
  {
    value = convert(optionarg, &pos);
  }
  catch (const std::logic_error&)
  {
    // Both no number at all and a number out of range.
    throw OptionException("Argument '" + optionarg + "' for " + type
                          + " option " + flag + " did not parse as " + type);
  }
  if (pos < optionarg.size())
  {
    throw OptionException("Argument '" + optionarg + "' for " + type
                          + " option " + flag + " did parse only partially as "
                          + type + ", leaving '" + optionarg.substr(pos) + "'");
  }
  return value;
}

template <typename T>
T openStream(const std::string& optionarg)
{
  T stream;
  stream.open(optionarg);
  return stream;
}

}  // namespace

template <>
std::string handleOption<std::string>(const std::string& flag,
                                      const std::string& optionarg)
{
  return optionarg;
}

template <>
bool handleOption<bool>(const std::string& flag, const std::string& optionarg)
{
  if (optionarg == "true")
  {
    return true;
  }
  if (optionarg == "false")
  {
    return false;
  }
  throw OptionException("Argument '" + optionarg + "' for bool option " + flag
                        + " is not a bool constant");
}

template <>
double handleOption<double>(const std::string& flag,
                            const std::string& optionarg)
{
  return parseNumber<double>(
      flag, optionarg, "double", [](const std::string& s, size_t* pos) {
        return std::stod(s, pos);
      });
}

template <>
int64_t handleOption<int64_t>(const std::string& flag,
                              const std::string& optionarg)
{
  return parseNumber<int64_t>(
      flag, optionarg, "int64_t", [](const std::string& s, size_t* pos) {
        return std::stoll(s, pos, 10);
      });
}

template <>
uint64_t handleOption<uint64_t>(const std::string& flag,
                                const std::string& optionarg)
{
  // The standard conversion would wrap a negative number around.
  if (optionarg.find('-') != std::string::npos)
  {
    throw OptionException("Argument '" + optionarg + "' for uint64_t option "
                          + flag + " is negative");
  }
  return parseNumber<uint64_t>(
      flag, optionarg, "uint64_t", [](const std::string& s, size_t* pos) {
        return std::stoull(s, pos, 10);
      });
}

template <>
ManagedIn handleOption<ManagedIn>(const std::string& flag,
                                  const std::string& optionarg)
{
  return openStream<ManagedIn>(optionarg);
}

template <>
ManagedErr handleOption<ManagedErr>(const std::string& flag,
                                    const std::string& optionarg)
{
  return openStream<ManagedErr>(optionarg);
}

template <>
ManagedOut handleOption<ManagedOut>(const std::string& flag,
                                    const std::string& optionarg)
{
  return openStream<ManagedOut>(optionarg);
}

}  // namespace tovra::internal::options::handlers
