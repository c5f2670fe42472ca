#include "jni/api_oracle.h"

#include "jni/conversions.h"
#include "jni/java_callback.h"

namespace tovra::jni {

Term applyOracle(JavaVM* vm, jobject oracle, const std::vector<Term>& args)
{
  JNIEnv* env = getCallbackEnv(vm);
  LocalFrame frame(env, 16);
  jclass c = nonNull(env, env->FindClass("pexal/Term"), "class");
  jsize n = static_cast<jsize>(args.size());
  jobjectArray a = nonNull(env, env->NewObjectArray(n, c, nullptr), "array");
  for (jsize i = 0; i < n; ++i)
  {
    jobject o = newJavaTerm(env, args[i]);
    env->SetObjectArrayElement(a, i, o);
    checkPending(env);
    env->DeleteLocalRef(o);
  }
  jmethodID m =
      getCallbackMethod(env, oracle, "apply", "([Lpexal/Term;)Lpexal/Term;");
  jobject r = env->CallObjectMethod(oracle, m, a);
  checkCallback(env, "apply");
  if (r == nullptr)
  {
    throw TOVRAApiException("the Java callback 'apply' returned null");
  }
  return deref<Term>(getTermPointer(env, r));
}

}  // namespace tovra::jni
