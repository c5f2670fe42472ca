// The bodies of the natives that many classes share: deletePointer,
// equals, hashCode, toString, isNull and compareTo.
#ifndef TOVRA__JNI__COMMON_NATIVES_H
#define TOVRA__JNI__COMMON_NATIVES_H

#include <jni.h>

#include <functional>
#include <sstream>
#include <string>

#include "jni/conversions.h"

namespace tovra::jni {

/** Frees the object behind the handle; nothing for 0. */
template <class T>
void deletePointer(jlong handle) noexcept
{
  delete reinterpret_cast<T*>(handle);
}

template <class T>
jboolean equalsNative(JNIEnv* env, jlong a, jlong b)
{
  return run(env, [&] {
    return deref<T>(a) == deref<T>(b);
  });
}

template <class T>
jint hashCodeNative(JNIEnv* env, jlong handle)
{
  return run(env, [&] {
    return static_cast<jint>(std::hash<T>()(deref<T>(handle)));
  });
}

template <class T>
jstring toStringNative(JNIEnv* env, jlong handle)
{
  return run(env, [&] {
    return newJavaString(env, deref<T>(handle).toString());
  });
}

/** toString written with the stream operator. */
template <class T>
jstring streamToStringNative(JNIEnv* env, jlong handle)
{
  return run(env, [&] {
    std::stringstream ss;
    ss << deref<T>(handle);
    return newJavaString(env, ss.str());
  });
}

template <class T>
jboolean isNullNative(JNIEnv* env, jlong handle)
{
  return run(env, [&] {
    return deref<T>(handle).isNull();
  });
}

/**
 * hashCode of the declaration classes, which have no std::hash: equal
 * declarations share their internal object and so their text; 0 for null.
 */
template <class T>
jint declarationHashCodeNative(JNIEnv* env, jlong handle)
{
  return run(env, [&] {
    const T& d = deref<T>(handle);
    return d.isNull()
               ? 0
               : static_cast<jint>(std::hash<std::string>()(d.toString()));
  });
}

/** -1, 0 or 1 by operator< and operator==. */
template <class T>
jint compareToNative(JNIEnv* env, jlong a, jlong b)
{
  return run(env, [&] {
    const T& x = deref<T>(a);
    const T& y = deref<T>(b);
    return x < y ? -1 : (x == y ? 0 : 1);
  });
}

/** The handle of a new default-constructed (null) object. */
template <class T>
jlong getNullNative(JNIEnv* env)
{
  return run(env, [&] {
    return newHandle(T());
  });
}

}  // namespace tovra::jni

#endif
