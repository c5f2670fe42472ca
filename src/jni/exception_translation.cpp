#include "jni/exception_translation.h"

#include <new>

#include "jni/conversions.h"
#include "tovra/tovra_exception.h"
#include "tovra/tovra_parser_exception.h"

namespace tovra::jni {

void throwJava(JNIEnv* env, const char* className, const std::string& message)
{
  if (env->ExceptionCheck())
  {
    return;
  }
  // Built by hand rather than with ThrowNew, which wants modified UTF-8:
  // messages quote terms and symbols, which may hold any character.
  jclass c = env->FindClass(className);
  if (c == nullptr)
  {
    return;
  }
  jmethodID init = env->GetMethodID(c, "<init>", "(Ljava/lang/String;)V");
  if (init == nullptr)
  {
    return;
  }
  jstring text = newJavaString(env, message);
  if (text == nullptr)
  {
    return;
  }
  jobject e = env->NewObject(c, init, text);
  if (e != nullptr)
  {
    env->Throw(static_cast<jthrowable>(e));
  }
}

void translateCurrentException(JNIEnv* env) noexcept
{
  try
  {
    try
    {
      throw;
    }
    catch (const PendingJavaException&)
    {
    }
    catch (const TOVRAApiOptionException& e)
    {
      throwJava(env, "pexal/TOVRAApiOptionException", e.what());
    }
    catch (const TOVRAApiRecoverableException& e)
    {
      throwJava(env, "pexal/TOVRAApiRecoverableException", e.what());
    }
    catch (const parser::ParserException& e)
    {
      throwJava(env, "pexal/TOVRAParserException", e.what());
    }
    catch (const TOVRAApiException& e)
    {
      throwJava(env, "pexal/TOVRAApiException", e.what());
    }
    catch (const std::bad_alloc&)
    {
      throwJava(env, "java/lang/OutOfMemoryError", "out of native memory");
    }
    catch (const std::exception& e)
    {
      throwJava(env, "pexal/TOVRAApiException", e.what());
    }
    catch (...)
    {
      throwJava(env, "pexal/TOVRAApiException", "unknown native exception");
    }
  }
  catch (...)
  {
    // Building the Java exception failed (out of memory): whatever the
    // virtual machine left pending is what Java sees.
  }
}

}  // namespace tovra::jni
