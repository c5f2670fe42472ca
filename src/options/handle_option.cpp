#include "options/handle_option.h"

#include <stdexcept>

#include "options/option_exception.h"

namespace tovra::internal::options::handlers {

namespace {

/**
 * Converts with the standard conversion `convert`, which reads a prefix of
 * the text and tells how much it read. `kind` names the values the option
 * takes, in words, for the messages.
 */
template <typename T, typename Convert>
T parseNumber(const std::string& flag,
              const std::string& optionarg,
              const char* kind,
              Convert convert)
{
  const std::string head = "Argument '" + optionarg + "' for option " + flag;
  size_t pos = 0;
  T value;
  try
  {
    value = convert(optionarg, &pos);
  }
  catch (const std::out_of_range&)
  {
    throw OptionException(head + " is out of range");
  }
  catch (const std::invalid_argument&)
  {
    throw OptionException(head + " is not " + kind);
  }
  if (pos < optionarg.size())
  {
    throw OptionException(head + " is not " + kind + ": '"
                          + optionarg.substr(pos) + "' follows the number");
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
  throw OptionException("Argument '" + optionarg + "' for option " + flag
                        + " is not true or false");
}

template <>
double handleOption<double>(const std::string& flag,
                            const std::string& optionarg)
{
  return parseNumber<double>(
      flag, optionarg, "a number", [](const std::string& s, size_t* pos) {
        return std::stod(s, pos);
      });
}

template <>
int64_t handleOption<int64_t>(const std::string& flag,
                              const std::string& optionarg)
{
  return parseNumber<int64_t>(
      flag, optionarg, "an integer", [](const std::string& s, size_t* pos) {
        return std::stoll(s, pos, 10);
      });
}

template <>
uint64_t handleOption<uint64_t>(const std::string& flag,
                                const std::string& optionarg)
{
  // The standard conversion would wrap a negative number around.
  size_t start = optionarg.find_first_not_of(" \t\n\v\f\r");
  if (start != std::string::npos && optionarg[start] == '-')
  {
    throw OptionException("Argument '" + optionarg + "' for option " + flag
                          + " is negative");
  }
  return parseNumber<uint64_t>(flag,
                               optionarg,
                               "a non-negative integer",
                               [](const std::string& s, size_t* pos) {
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
