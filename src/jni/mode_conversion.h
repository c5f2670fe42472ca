// Enumeration values that cross from Java as ints: refused before they
// reach the solver when they name no enumerator.
#ifndef TOVRA__JNI__MODE_CONVERSION_H
#define TOVRA__JNI__MODE_CONVERSION_H

#include <jni.h>

#include <string>

#include "tovra/tovra_exception.h"

namespace tovra::jni {

/**
 * The enumerator of value, whose enumerators run from 0 to last;
 * TOVRAApiException naming what for any other value.
 */
template <class E>
E toMode(jint value, E last, const char* what)
{
  if (value < 0 || value > static_cast<jint>(last))
  {
    throw TOVRAApiException(std::string("invalid ") + what + " " +
                            std::to_string(value));
  }
  return static_cast<E>(value);
}

}  // namespace tovra::jni

#endif
