// The natives of the Java class OptionInfo: the description of one option,
// its value description as an object of an inner class of OptionInfo.
#include <optional>
#include <variant>

#include "jni/common_natives.h"
#include "jni/conversions.h"
#include "pexal_OptionInfo.h"
#include "tovra/tovra_solver.h"

using namespace tovra;
using namespace tovra::jni;

namespace {

constexpr const char* s_numberInfoSignature =
    "(Lpexal/OptionInfo;Ljava/lang/Object;Ljava/lang/Object;"
    "Ljava/lang/Object;Ljava/lang/Object;)V";

jobject toJava(JNIEnv* env, bool value)
{
  return getBooleanObject(env, value);
}

jobject toJava(JNIEnv* env, const std::string& value)
{
  return newJavaString(env, value);
}

jobject toJava(JNIEnv* env, int64_t value)
{
  return getBigIntegerObject(env, value);
}

jobject toJava(JNIEnv* env, uint64_t value)
{
  return getBigIntegerObject(env, value);
}

jobject toJava(JNIEnv* env, double value)
{
  return getDoubleObject(env, value);
}

/** An absent bound is null. */
template <class T>
jobject toJava(JNIEnv* env, const std::optional<T>& value)
{
  return value ? toJava(env, *value) : nullptr;
}

/** Builds the Java value description, enclosed by the receiver. */
class BaseInfoBuilder
{
 public:
  BaseInfoBuilder(JNIEnv* env, jobject outer) : d_env(env), d_outer(outer) {}

  jobject operator()(const OptionInfo::VoidInfo&) const
  {
    return newObject(
        d_env, "pexal/OptionInfo$VoidInfo", "(Lpexal/OptionInfo;)V", d_outer);
  }

  template <class T>
  jobject operator()(const OptionInfo::ValueInfo<T>& info) const
  {
    return newObject(
        d_env,
        "pexal/OptionInfo$ValueInfo",
        "(Lpexal/OptionInfo;Ljava/lang/Object;Ljava/lang/Object;)V",
        d_outer,
        toJava(d_env, info.defaultValue),
        toJava(d_env, info.currentValue));
  }

  template <class T>
  jobject operator()(const OptionInfo::NumberInfo<T>& info) const
  {
    return newObject(d_env,
                     "pexal/OptionInfo$NumberInfo",
                     s_numberInfoSignature,
                     d_outer,
                     toJava(d_env, info.defaultValue),
                     toJava(d_env, info.currentValue),
                     toJava(d_env, info.minimum),
                     toJava(d_env, info.maximum));
  }

  jobject operator()(const OptionInfo::ModeInfo& info) const
  {
    return newObject(
        d_env,
        "pexal/OptionInfo$ModeInfo",
        "(Lpexal/OptionInfo;Ljava/lang/String;Ljava/lang/String;"
        "[Ljava/lang/String;)V",
        d_outer,
        toJava(d_env, info.defaultValue),
        toJava(d_env, info.currentValue),
        getStringArrayFromStringVector(d_env, info.modes));
  }

 private:
  JNIEnv* d_env;
  jobject d_outer;
};

}  // namespace

JNIEXPORT void JNICALL Java_pexal_OptionInfo_deletePointer(JNIEnv*,
                                                           jobject,
                                                           jlong pointer)
{
  deletePointer<OptionInfo>(pointer);
}

JNIEXPORT jstring JNICALL Java_pexal_OptionInfo_toString(JNIEnv* env,
                                                         jobject,
                                                         jlong pointer)
{
  return streamToStringNative<OptionInfo>(env, pointer);
}

JNIEXPORT jstring JNICALL Java_pexal_OptionInfo_getName(JNIEnv* env,
                                                        jobject,
                                                        jlong pointer)
{
  return run(env, [&] {
    return newJavaString(env, deref<OptionInfo>(pointer).name);
  });
}

JNIEXPORT jobjectArray JNICALL Java_pexal_OptionInfo_getAliases(JNIEnv* env,
                                                                jobject,
                                                                jlong pointer)
{
  return run(env, [&] {
    return getStringArrayFromStringVector(env,
                                          deref<OptionInfo>(pointer).aliases);
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_OptionInfo_getSetByUser(JNIEnv* env,
                                                              jobject,
                                                              jlong pointer)
{
  // Only the handle 0 can fail here; it must not reach the field.
  return run(env, [&] {
    return static_cast<jboolean>(deref<OptionInfo>(pointer).setByUser);
  });
}

JNIEXPORT jint JNICALL Java_pexal_OptionInfo_getCategory(JNIEnv* env,
                                                         jobject,
                                                         jlong pointer)
{
  return run(env, [&] {
    return static_cast<jint>(deref<OptionInfo>(pointer).category);
  });
}

JNIEXPORT jobject JNICALL Java_pexal_OptionInfo_getBaseInfo(JNIEnv* env,
                                                            jobject receiver,
                                                            jlong pointer)
{
  return run(env, [&] {
    return std::visit(BaseInfoBuilder(env, receiver),
                      deref<OptionInfo>(pointer).valueInfo);
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_OptionInfo_booleanValue(JNIEnv* env,
                                                              jobject,
                                                              jlong pointer)
{
  return run(env, [&] {
    return static_cast<jboolean>(deref<OptionInfo>(pointer).boolValue());
  });
}

JNIEXPORT jstring JNICALL Java_pexal_OptionInfo_stringValue(JNIEnv* env,
                                                            jobject,
                                                            jlong pointer)
{
  return run(env, [&] {
    return newJavaString(env, deref<OptionInfo>(pointer).stringValue());
  });
}

JNIEXPORT jobject JNICALL Java_pexal_OptionInfo_intValue(JNIEnv* env,
                                                         jobject,
                                                         jlong pointer)
{
  return run(env, [&] {
    const OptionInfo& info = deref<OptionInfo>(pointer);
    if (std::holds_alternative<OptionInfo::NumberInfo<int64_t>>(
            info.valueInfo))
    {
      return getBigIntegerObject(env, info.intValue());
    }
    if (std::holds_alternative<OptionInfo::NumberInfo<uint64_t>>(
            info.valueInfo))
    {
      return getBigIntegerObject(env, info.uintValue());
    }
    throw TOVRAApiRecoverableException(
        "Option is neither int64_t nor uint64_t");
  });
}

JNIEXPORT jdouble JNICALL Java_pexal_OptionInfo_doubleValue(JNIEnv* env,
                                                            jobject,
                                                            jlong pointer)
{
  return run(env, [&] {
    return deref<OptionInfo>(pointer).doubleValue();
  });
}
