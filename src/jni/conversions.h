// The conversions between Java values and native ones that every native
// uses: handles, strings, arrays and boxed objects. A conversion that
// cannot be made throws: TOVRAApiException for a bad argument (a null
// string, array or element, the handle 0), PendingJavaException when a JNI
// call failed and left a Java exception pending.
#ifndef TOVRA__JNI__CONVERSIONS_H
#define TOVRA__JNI__CONVERSIONS_H

#include <jni.h>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "jni/exception_translation.h"
#include "tovra/tovra_exception.h"

namespace tovra::jni {

/** Refuses a null result of a JNI call or a null Java argument. */
template <class T>
T nonNull(JNIEnv* env, T value, const char* what)
{
  if (env->ExceptionCheck())
  {
    throw PendingJavaException();
  }
  if (value == nullptr)
  {
    throw TOVRAApiException(std::string("invalid null ") + what);
  }
  return value;
}

/** Fails when the last JNI call left a Java exception pending. */
void checkPending(JNIEnv* env);

/** The object behind a handle; the handle 0 is refused. */
template <class T>
T& deref(jlong handle)
{
  if (handle == 0)
  {
    throw TOVRAApiException(
        "invalid null handle: the object was freed or "
        "never made");
  }
  return *reinterpret_cast<T*>(handle);
}

template <class T>
jlong toHandle(T* object)
{
  return reinterpret_cast<jlong>(object);
}

/** The handle of a new heap copy of value, owned by Java from now on. */
template <class T>
jlong newHandle(T&& value)
{
  return toHandle(new std::decay_t<T>(std::forward<T>(value)));
}

/** The UTF-8 text of a Java string; null is refused. */
std::string toStdString(JNIEnv* env, jstring s);

/** A Java string of UTF-8 text; malformed bytes become U+FFFD. */
jstring newJavaString(JNIEnv* env, const std::string& text);

/** A Java string of code points; those above 0xFFFF as surrogate pairs. */
jstring newJavaString(JNIEnv* env, const std::u32string& text);

/** Copies of the objects behind the handles of the array, in order. */
template <class T>
std::vector<T> getObjectsFromPointers(JNIEnv* env, jlongArray array)
{
  nonNull(env, array, "array argument");
  jsize n = env->GetArrayLength(array);
  std::vector<jlong> handles(n, 0);
  env->GetLongArrayRegion(array, 0, n, handles.data());
  checkPending(env);
  std::vector<T> objects;
  objects.reserve(n);
  for (jlong h : handles)
  {
    objects.push_back(deref<T>(h));
  }
  return objects;
}

/** A long[] of handles of new heap copies of the objects, in order. */
template <class T>
jlongArray getPointersFromObjects(JNIEnv* env, const std::vector<T>& objects)
{
  std::vector<std::unique_ptr<T>> copies;
  copies.reserve(objects.size());
  for (const T& o : objects)
  {
    copies.push_back(std::make_unique<T>(o));
  }
  std::vector<jlong> handles;
  handles.reserve(copies.size());
  for (const std::unique_ptr<T>& c : copies)
  {
    handles.push_back(toHandle(c.get()));
  }
  jsize n = static_cast<jsize>(handles.size());
  jlongArray array = nonNull(env, env->NewLongArray(n), "array");
  env->SetLongArrayRegion(array, 0, n, handles.data());
  checkPending(env);
  for (std::unique_ptr<T>& c : copies)
  {
    c.release();
  }
  return array;
}

/** The ints of the array as unsigned 32-bit values (bit patterns). */
std::vector<uint32_t> toUint32Vector(JNIEnv* env, jintArray array);

/** A String[] of the texts, in order. */
jobjectArray getStringArrayFromStringVector(
    JNIEnv* env, const std::vector<std::string>& texts);

/** A new object of the class (internal name) by the constructor. */
jobject newObject(JNIEnv* env,
                  const char* className,
                  const char* signature,
                  ...);

/** A new, empty java/util/HashMap. */
jobject newHashMap(JNIEnv* env);

/**
 * Puts key and value into the java/util/HashMap, then deletes the local
 * references of both, so that a long loop does not pile them up.
 */
void putInHashMap(JNIEnv* env, jobject map, jobject key, jobject value);

/** A java/lang/Long holding value. */
jobject newLong(JNIEnv* env, jlong value);

/** A java/math/BigInteger of the value. */
template <class T>
jobject getBigIntegerObject(JNIEnv* env, T value)
{
  static_assert(std::is_integral_v<T>);
  jstring text = newJavaString(env, std::to_string(value));
  return newObject(env, "java/math/BigInteger", "(Ljava/lang/String;)V", text);
}

jobject getDoubleObject(JNIEnv* env, double value);
jobject getBooleanObject(JNIEnv* env, bool value);

/** The value of the long field "pointer" of a pexal/Term; null refused. */
jlong getTermPointer(JNIEnv* env, jobject term);

/** A pexal/Term that owns a new heap copy of t. */
template <class T>
jobject newJavaTerm(JNIEnv* env, const T& t)
{
  auto copy = std::make_unique<T>(t);
  jobject o = newObject(env, "pexal/Term", "(J)V", toHandle(copy.get()));
  copy.release();
  return o;
}

}  // namespace tovra::jni

#endif
