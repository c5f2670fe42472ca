#include "jni/api_plugin.h"

#include "jni/conversions.h"
#include "jni/java_callback.h"

namespace tovra::jni {

ApiPlugin::ApiPlugin(TermManager& tm, JavaVM* vm, jobject plugin)
    : Plugin(tm), d_vm(vm), d_plugin(plugin)
{
}

std::vector<Term> ApiPlugin::check()
{
  JNIEnv* env = getCallbackEnv(d_vm);
  LocalFrame frame(env, 16);
  jmethodID m = getCallbackMethod(env, d_plugin, "check", "()[Lpexal/Term;");
  jobject a = env->CallObjectMethod(d_plugin, m);
  checkCallback(env, "check");
  jobjectArray array =
      static_cast<jobjectArray>(nonNull(env, a, "result of 'check'"));
  std::vector<Term> lemmas;
  jsize n = env->GetArrayLength(array);
  for (jsize i = 0; i < n; ++i)
  {
    jobject t = env->GetObjectArrayElement(array, i);
    lemmas.push_back(deref<Term>(getTermPointer(env, t)));
    env->DeleteLocalRef(t);
  }
  return lemmas;
}

void ApiPlugin::notifySatClause(const Term& clause)
{
  notifyHelper("notifySatClause", clause);
}

void ApiPlugin::notifyTheoryLemma(const Term& lemma)
{
  notifyHelper("notifyTheoryLemma", lemma);
}

void ApiPlugin::notifyHelper(const char* method, const Term& t)
{
  JNIEnv* env = getCallbackEnv(d_vm);
  LocalFrame frame(env, 16);
  jmethodID m = getCallbackMethod(env, d_plugin, method, "(Lpexal/Term;)V");
  jobject o = newJavaTerm(env, t);
  env->CallVoidMethod(d_plugin, m, o);
  checkCallback(env, method);
}

std::string ApiPlugin::getName()
{
  JNIEnv* env = getCallbackEnv(d_vm);
  LocalFrame frame(env, 16);
  jmethodID m =
      getCallbackMethod(env, d_plugin, "getName", "()Ljava/lang/String;");
  jobject s = env->CallObjectMethod(d_plugin, m);
  checkCallback(env, "getName");
  if (s == nullptr)
  {
    throw TOVRAApiException("the Java callback 'getName' returned null");
  }
  return toStdString(env, static_cast<jstring>(s));
}

}  // namespace tovra::jni
