// What the adapters need to call Java objects back while the solver runs:
// the JNIEnv of the current thread, a local frame per callback, and the
// check after each call into Java.
#ifndef TOVRA__JNI__JAVA_CALLBACK_H
#define TOVRA__JNI__JAVA_CALLBACK_H

#include <jni.h>

namespace tovra::jni {

/**
 * The JNIEnv of the calling thread; TOVRAApiException when the thread is not
 * attached to the virtual machine.
 */
JNIEnv* getCallbackEnv(JavaVM* vm);

/** The virtual machine of a native call, kept for later callbacks. */
JavaVM* getJavaVM(JNIEnv* env);

/**
 * A local reference frame for one callback: the references that the
 * callback makes are freed when it returns, however it returns.
 */
class LocalFrame
{
 public:
  LocalFrame(JNIEnv* env, jint capacity);
  ~LocalFrame();
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;

 private:
  JNIEnv* d_env;
};

/**
 * After a call of the Java method: when it threw, clears the Java exception
 * and throws a TOVRAApiException that names the method and the Java
 * exception, which ends the solver call that ran the callback.
 */
void checkCallback(JNIEnv* env, const char* method);

/** The method of the object's own class; TOVRAApiException when absent. */
jmethodID getCallbackMethod(JNIEnv* env,
                            jobject object,
                            const char* name,
                            const char* signature);

}  // namespace tovra::jni

#endif
