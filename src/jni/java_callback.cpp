#include "jni/java_callback.h"

#include <string>

#include "jni/conversions.h"
#include "tovra/tovra_exception.h"

namespace tovra::jni {

JNIEnv* getCallbackEnv(JavaVM* vm)
{
  void* env = nullptr;
  if (vm->GetEnv(&env, JNI_VERSION_1_8) != JNI_OK)
  {
    throw TOVRAApiException(
        "a Java callback was called on a thread that is not attached to "
        "the Java virtual machine");
  }
  return static_cast<JNIEnv*>(env);
}

JavaVM* getJavaVM(JNIEnv* env)
{
  JavaVM* vm = nullptr;
  if (env->GetJavaVM(&vm) != JNI_OK)
  {
    throw TOVRAApiException("cannot obtain the Java virtual machine");
  }
  return vm;
}

LocalFrame::LocalFrame(JNIEnv* env, jint capacity) : d_env(env)
{
  if (env->PushLocalFrame(capacity) != 0)
  {
    throw PendingJavaException();
  }
}

LocalFrame::~LocalFrame()
{
  d_env->PopLocalFrame(nullptr);
}

void checkCallback(JNIEnv* env, const char* method)
{
  jthrowable t = env->ExceptionOccurred();
  if (t == nullptr)
  {
    return;
  }
  env->ExceptionClear();
  std::string what = "an exception";
  jclass c = env->GetObjectClass(t);
  jmethodID m = env->GetMethodID(c, "toString", "()Ljava/lang/String;");
  jobject s = m == nullptr ? nullptr : env->CallObjectMethod(t, m);
  if (env->ExceptionCheck())
  {
    env->ExceptionClear();
  }
  else if (s != nullptr)
  {
    what = toStdString(env, static_cast<jstring>(s));
  }
  throw TOVRAApiException(std::string("the Java callback '") + method +
                          "' threw " + what);
}

jmethodID getCallbackMethod(JNIEnv* env,
                            jobject object,
                            const char* name,
                            const char* signature)
{
  jclass c = env->GetObjectClass(object);
  jmethodID m = env->GetMethodID(c, name, signature);
  if (m == nullptr)
  {
    env->ExceptionClear();
    throw TOVRAApiException(std::string("the Java callback object has no "
                                        "method '") +
                            name + "' " + signature);
  }
  return m;
}

}  // namespace tovra::jni
