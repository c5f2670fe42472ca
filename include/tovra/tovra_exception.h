// The exceptions through which the public API reports every error. Each
// holds only its message. The classes are defined here in full so that the
// lower layers, which print public enumerations, can raise them too.
#ifndef TOVRA__TOVRA_EXCEPTION_H
#define TOVRA__TOVRA_EXCEPTION_H

#include <exception>
#include <ostream>
#include <string>

namespace tovra {

/** An error of a public call: a bad argument or a failure below the API. */
class TOVRAApiException : public std::exception
{
 public:
  TOVRAApiException(const std::string& str) : d_msg(str) {}
  ~TOVRAApiException() override {}

  const char* what() const noexcept override { return d_msg.c_str(); }
  /** Writes the message, nothing else. */
  virtual void toStream(std::ostream& out) const { out << d_msg; }

 private:
  std::string d_msg;
};

/**
 * A call made in the wrong state or with a bad option or operation; the
 * solver stays usable.
 */
class TOVRAApiRecoverableException : public TOVRAApiException
{
 public:
  TOVRAApiRecoverableException(const std::string& str) : TOVRAApiException(str)
  {
  }
  ~TOVRAApiRecoverableException() override {}
};

/** A bad option name or value. */
class TOVRAApiOptionException : public TOVRAApiRecoverableException
{
 public:
  TOVRAApiOptionException(const std::string& str)
      : TOVRAApiRecoverableException(str)
  {
  }
  ~TOVRAApiOptionException() override {}
};

/** An operation, option or keyword this system does not support. */
class TOVRAApiUnsupportedException : public TOVRAApiRecoverableException
{
 public:
  TOVRAApiUnsupportedException(const std::string& str)
      : TOVRAApiRecoverableException(str)
  {
  }
  ~TOVRAApiUnsupportedException() override {}
};

}  // namespace tovra

#endif
