#include "jni/conversions.h"

#include <cstdarg>

namespace tovra::jni {

namespace {

constexpr char32_t s_replacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t c)
{
  if (c < 0x80)
  {
    out += static_cast<char>(c);
  }
  else if (c < 0x800)
  {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  else if (c < 0x10000)
  {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  else
  {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void appendUtf16(std::u16string& out, char32_t c)
{
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
  {
    c = s_replacement;
  }
  if (c <= 0xFFFF)
  {
    out += static_cast<char16_t>(c);
  }
  else
  {
    out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
  }
}

/**
 * The code point of the UTF-8 sequence at text[i], advancing i; a malformed,
 * overlong or truncated sequence reads as U+FFFD and consumes one byte.
 */
char32_t decodeUtf8(const std::string& text, size_t& i)
{
  unsigned char b = static_cast<unsigned char>(text[i]);
  size_t len = b < 0x80           ? 1
               : (b >> 5) == 0x6  ? 2
               : (b >> 4) == 0xE  ? 3
               : (b >> 3) == 0x1E ? 4
                                  : 0;
  if (len == 0 || i + len > text.size())
  {
    ++i;
    return s_replacement;
  }
  char32_t c = len == 1 ? b : b & (0x7F >> len);
  for (size_t k = 1; k < len; ++k)
  {
    unsigned char cb = static_cast<unsigned char>(text[i + k]);
    if ((cb >> 6) != 0x2)
    {
      ++i;
      return s_replacement;
    }
    c = (c << 6) | (cb & 0x3F);
  }
  static const char32_t s_min[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < s_min[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
  {
    ++i;
    return s_replacement;
  }
  i += len;
  return c;
}

jstring newJavaStringUtf16(JNIEnv* env, const std::u16string& units)
{
  static_assert(sizeof(jchar) == sizeof(char16_t));
  return nonNull(env,
                 env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                static_cast<jsize>(units.size())),
                 "string");
}

}  // namespace

void checkPending(JNIEnv* env)
{
  if (env->ExceptionCheck())
  {
    throw PendingJavaException();
  }
}

std::string toStdString(JNIEnv* env, jstring s)
{
  nonNull(env, s, "string argument");
  jsize n = env->GetStringLength(s);
  std::u16string units(n, u'\0');
  env->GetStringRegion(s, 0, n, reinterpret_cast<jchar*>(units.data()));
  checkPending(env);
  std::string out;
  out.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i)
  {
    char32_t c = units[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() &&
        units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
    {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    }
    else if (c >= 0xD800 && c <= 0xDFFF)
    {
      c = s_replacement;
    }
    appendUtf8(out, c);
  }
  return out;
}

jstring newJavaString(JNIEnv* env, const std::string& text)
{
  std::u16string units;
  units.reserve(text.size());
  for (size_t i = 0; i < text.size();)
  {
    appendUtf16(units, decodeUtf8(text, i));
  }
  return newJavaStringUtf16(env, units);
}

jstring newJavaString(JNIEnv* env, const std::u32string& text)
{
  std::u16string units;
  units.reserve(text.size());
  for (char32_t c : text)
  {
    // Every value of 16 bits is one unit, a lone surrogate too, so that
    // distinct values stay distinct.
    if (c <= 0xFFFF)
    {
      units += static_cast<char16_t>(c);
    }
    else
    {
      appendUtf16(units, c);
    }
  }
  return newJavaStringUtf16(env, units);
}

std::vector<uint32_t> toUint32Vector(JNIEnv* env, jintArray array)
{
  nonNull(env, array, "array argument");
  jsize n = env->GetArrayLength(array);
  std::vector<jint> ints(n, 0);
  env->GetIntArrayRegion(array, 0, n, ints.data());
  checkPending(env);
  return std::vector<uint32_t>(ints.begin(), ints.end());
}

jobjectArray getStringArrayFromStringVector(
    JNIEnv* env, const std::vector<std::string>& texts)
{
  jclass c = nonNull(env, env->FindClass("java/lang/String"), "class");
  jsize n = static_cast<jsize>(texts.size());
  jobjectArray array =
      nonNull(env, env->NewObjectArray(n, c, nullptr), "array");
  for (jsize i = 0; i < n; ++i)
  {
    jstring s = newJavaString(env, texts[i]);
    env->SetObjectArrayElement(array, i, s);
    checkPending(env);
    env->DeleteLocalRef(s);
  }
  return array;
}

jobject newObject(JNIEnv* env,
                  const char* className,
                  const char* signature,
                  ...)
{
  jclass c = nonNull(env, env->FindClass(className), "class");
  jmethodID init =
      nonNull(env, env->GetMethodID(c, "<init>", signature), "constructor");
  va_list args;
  va_start(args, signature);
  jobject o = env->NewObjectV(c, init, args);
  va_end(args);
  env->DeleteLocalRef(c);
  return nonNull(env, o, "object");
}

jobject newHashMap(JNIEnv* env)
{
  return newObject(env, "java/util/HashMap", "()V");
}

void putInHashMap(JNIEnv* env, jobject map, jobject key, jobject value)
{
  jclass c = nonNull(env, env->FindClass("java/util/HashMap"), "class");
  jmethodID put = nonNull(
      env,
      env->GetMethodID(
          c, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;"),
      "method");
  env->DeleteLocalRef(c);
  jobject previous = env->CallObjectMethod(map, put, key, value);
  checkPending(env);
  env->DeleteLocalRef(previous);
  env->DeleteLocalRef(key);
  env->DeleteLocalRef(value);
}

jobject newLong(JNIEnv* env, jlong value)
{
  return newObject(env, "java/lang/Long", "(J)V", value);
}

jobject getDoubleObject(JNIEnv* env, double value)
{
  return newObject(env, "java/lang/Double", "(D)V", value);
}

jobject getBooleanObject(JNIEnv* env, bool value)
{
  return newObject(env,
                   "java/lang/Boolean",
                   "(Z)V",
                   static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE));
}

jlong getTermPointer(JNIEnv* env, jobject term)
{
  nonNull(env, term, "term");
  jclass c = nonNull(env, env->FindClass("pexal/Term"), "class");
  if (!env->IsInstanceOf(term, c))
  {
    throw TOVRAApiException("expected an object of class pexal.Term");
  }
  jfieldID f = nonNull(env, env->GetFieldID(c, "pointer", "J"), "field");
  env->DeleteLocalRef(c);
  return env->GetLongField(term, f);
}

}  // namespace tovra::jni
