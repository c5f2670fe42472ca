// Errors in option names and values.
#ifndef TOVRA__OPTIONS__OPTION_EXCEPTION_H
#define TOVRA__OPTIONS__OPTION_EXCEPTION_H

#include <string>

#include "util/exception.h"

namespace tovra::internal {

/** A refused option name or value; the message starts with s_errPrefix. */
class OptionException : public Exception
{
 public:
  OptionException(const std::string& msg) : Exception(s_errPrefix + msg) {}

  static const std::string s_errPrefix;
};

/**
 * A setting the solver engine refuses outright. Deliberately not an
 * OptionException: the public layer reports the two differently.
 */
class FatalOptionException : public Exception
{
 public:
  FatalOptionException(const std::string& msg) : Exception(s_errPrefix + msg)
  {
  }

  static const std::string s_errPrefix;
};

}  // namespace tovra::internal

#endif
