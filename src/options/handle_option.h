// Reading option values from text.
#ifndef TOVRA__OPTIONS__HANDLE_OPTION_H
#define TOVRA__OPTIONS__HANDLE_OPTION_H

#include <cstdint>
#include <string>

#include "options/managed_streams.h"

namespace tovra::internal::options::handlers {

/**
 * The value of the text for the option `flag` (named in messages); throws
 * OptionException when the text is not a value of type T. Streams are
 * opened here, so a named file is created before the value is stored.
 */
template <typename T>
T handleOption(const std::string& flag, const std::string& optionarg);

template <>
std::string handleOption<std::string>(const std::string& flag,
                                      const std::string& optionarg);
template <>
bool handleOption<bool>(const std::string& flag, const std::string& optionarg);
template <>
double handleOption<double>(const std::string& flag,
                            const std::string& optionarg);
template <>
int64_t handleOption<int64_t>(const std::string& flag,
                              const std::string& optionarg);
template <>
uint64_t handleOption<uint64_t>(const std::string& flag,
                                const std::string& optionarg);
template <>
ManagedIn handleOption<ManagedIn>(const std::string& flag,
                                  const std::string& optionarg);
template <>
ManagedErr handleOption<ManagedErr>(const std::string& flag,
                                    const std::string& optionarg);
template <>
ManagedOut handleOption<ManagedOut>(const std::string& flag,
                                    const std::string& optionarg);

}  // namespace tovra::internal::options::handlers

#endif
