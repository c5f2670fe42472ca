// How the natives hand failures to Java: every native body runs inside
// run(), which turns any C++ exception into a pending Java exception and
// returns the zero value of the native's result, so that no C++ exception
// ever unwinds into the virtual machine.
#ifndef TOVRA__JNI__EXCEPTION_TRANSLATION_H
#define TOVRA__JNI__EXCEPTION_TRANSLATION_H

#include <jni.h>

#include <exception>
#include <string>
#include <type_traits>

namespace tovra::jni {

/**
 * A Java exception is already pending (a JNI call failed, or a Java method
 * threw); the native returns at once and Java sees that exception.
 */
class PendingJavaException : public std::exception
{
 public:
  const char* what() const noexcept override
  {
    return "a Java exception is pending";
  }
};

/**
 * Raises a new Java exception of the class (internal name) with the message
 * (UTF-8), unless one is pending already.
 */
void throwJava(JNIEnv* env, const char* className, const std::string& message);

/**
 * Turns the exception being handled into a Java exception: the four API
 * exception classes into their Java counterparts, std::bad_alloc into an
 * OutOfMemoryError, anything else into pexal/TOVRAApiException. Only to be
 * called from a catch block.
 */
void translateCurrentException(JNIEnv* env) noexcept;

/** Runs the body of a native; after a failure, the zero value. */
template <class F>
auto run(JNIEnv* env, F&& body) noexcept -> decltype(body())
{
  using R = decltype(body());
  try
  {
    return body();
  }
  catch (...)
  {
    translateCurrentException(env);
  }
  if constexpr (!std::is_void_v<R>)
  {
    return R{};
  }
}

}  // namespace tovra::jni

#endif
