// The natives of the Java class TermManager that make sorts.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "jni/common_natives.h"
#include "jni/conversions.h"
#include "pexal_TermManager.h"
#include "tovra/tovra_term_manager.h"

using namespace tovra;
using namespace tovra::jni;

namespace {

/** The (name, sort) fields of a Pair[] of String and Long handle. */
std::vector<std::pair<std::string, Sort>> getRecordFields(JNIEnv* env,
                                                          jobjectArray fields)
{
  nonNull(env, fields, "array argument");
  jclass pair = nonNull(env, env->FindClass("pexal/Pair"), "class");
  jclass boxed = nonNull(env, env->FindClass("java/lang/Long"), "class");
  jclass string = nonNull(env, env->FindClass("java/lang/String"), "class");
  jfieldID first = nonNull(
      env, env->GetFieldID(pair, "first", "Ljava/lang/Object;"), "field");
  jfieldID second = nonNull(
      env, env->GetFieldID(pair, "second", "Ljava/lang/Object;"), "field");
  jmethodID longValue =
      nonNull(env, env->GetMethodID(boxed, "longValue", "()J"), "method");
  std::vector<std::pair<std::string, Sort>> result;
  jsize n = env->GetArrayLength(fields);
  for (jsize i = 0; i < n; ++i)
  {
    jobject p = nonNull(env, env->GetObjectArrayElement(fields, i), "field");
    jobject name = nonNull(env, env->GetObjectField(p, first), "field name");
    jobject sort = nonNull(env, env->GetObjectField(p, second), "field sort");
    if (!env->IsInstanceOf(name, string) || !env->IsInstanceOf(sort, boxed))
    {
      throw TOVRAApiException(
          "expected record fields of a String name and a Long sort handle");
    }
    jlong h = env->CallLongMethod(sort, longValue);
    checkPending(env);
    result.emplace_back(toStdString(env, static_cast<jstring>(name)),
                        deref<Sort>(h));
    env->DeleteLocalRef(sort);
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(p);
  }
  return result;
}

}  // namespace

JNIEXPORT jlong JNICALL Java_pexal_TermManager_getStatistics(JNIEnv* env,
                                                             jobject,
                                                             jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).getStatistics());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_getBooleanSort(JNIEnv* env,
                                                              jobject,
                                                              jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).getBooleanSort());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_getIntegerSort(JNIEnv* env,
                                                              jobject,
                                                              jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).getIntegerSort());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_getRealSort(JNIEnv* env,
                                                           jobject,
                                                           jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).getRealSort());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_getRegExpSort(JNIEnv* env,
                                                             jobject,
                                                             jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).getRegExpSort());
  });
}

JNIEXPORT jlong JNICALL
Java_pexal_TermManager_getRoundingModeSort(JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).getRoundingModeSort());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_getStringSort(JNIEnv* env,
                                                             jobject,
                                                             jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).getStringSort());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkArraySort(
    JNIEnv* env, jobject, jlong pointer, jlong indexSort, jlong elemSort)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkArraySort(
        deref<Sort>(indexSort), deref<Sort>(elemSort)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkBitVectorSort(JNIEnv* env,
                                                               jobject,
                                                               jlong pointer,
                                                               jint size)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkBitVectorSort(
        static_cast<uint32_t>(size)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkFiniteFieldSort(
    JNIEnv* env, jobject, jlong pointer, jstring size, jint base)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkFiniteFieldSort(
        toStdString(env, size), static_cast<uint32_t>(base)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkFloatingPointSort(
    JNIEnv* env, jobject, jlong pointer, jint exp, jint sig)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkFloatingPointSort(
        static_cast<uint32_t>(exp), static_cast<uint32_t>(sig)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkDatatypeSort(JNIEnv* env,
                                                              jobject,
                                                              jlong pointer,
                                                              jlong dtypedecl)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkDatatypeSort(
        deref<DatatypeDecl>(dtypedecl)));
  });
}

JNIEXPORT jlongArray JNICALL Java_pexal_TermManager_mkDatatypeSorts(
    JNIEnv* env, jobject, jlong pointer, jlongArray dtypedecls)
{
  return run(env, [&] {
    return getPointersFromObjects(
        env,
        deref<TermManager>(pointer).mkDatatypeSorts(
            getObjectsFromPointers<DatatypeDecl>(env, dtypedecls)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkFunctionSort(
    JNIEnv* env, jobject, jlong pointer, jlongArray sorts, jlong codomain)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkFunctionSort(
        getObjectsFromPointers<Sort>(env, sorts), deref<Sort>(codomain)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkPredicateSort(JNIEnv* env,
                                                               jobject,
                                                               jlong pointer,
                                                               jlongArray sorts)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkPredicateSort(
        getObjectsFromPointers<Sort>(env, sorts)));
  });
}

JNIEXPORT jlong JNICALL
Java_pexal_TermManager_mkParamSort__JLjava_lang_String_2(JNIEnv* env,
                                                         jobject,
                                                         jlong pointer,
                                                         jstring symbol)
{
  return run(env, [&] {
    return newHandle(
        deref<TermManager>(pointer).mkParamSort(toStdString(env, symbol)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkParamSort__J(JNIEnv* env,
                                                              jobject,
                                                              jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkParamSort());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkRecordSort(JNIEnv* env,
                                                            jobject,
                                                            jlong pointer,
                                                            jobjectArray fields)
{
  return run(env, [&] {
    return newHandle(
        deref<TermManager>(pointer).mkRecordSort(getRecordFields(env, fields)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkSetSort(JNIEnv* env,
                                                         jobject,
                                                         jlong pointer,
                                                         jlong elemSort)
{
  return run(env, [&] {
    return newHandle(
        deref<TermManager>(pointer).mkSetSort(deref<Sort>(elemSort)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkBagSort(JNIEnv* env,
                                                         jobject,
                                                         jlong pointer,
                                                         jlong elemSort)
{
  return run(env, [&] {
    return newHandle(
        deref<TermManager>(pointer).mkBagSort(deref<Sort>(elemSort)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkSequenceSort(JNIEnv* env,
                                                              jobject,
                                                              jlong pointer,
                                                              jlong elemSort)
{
  return run(env, [&] {
    return newHandle(
        deref<TermManager>(pointer).mkSequenceSort(deref<Sort>(elemSort)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkNullableSort(JNIEnv* env,
                                                              jobject,
                                                              jlong pointer,
                                                              jlong elemSort)
{
  return run(env, [&] {
    return newHandle(
        deref<TermManager>(pointer).mkNullableSort(deref<Sort>(elemSort)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkTupleSort(JNIEnv* env,
                                                           jobject,
                                                           jlong pointer,
                                                           jlongArray sorts)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkTupleSort(
        getObjectsFromPointers<Sort>(env, sorts)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkAbstractSort(JNIEnv* env,
                                                              jobject,
                                                              jlong pointer,
                                                              jint kind)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkAbstractSort(
        static_cast<SortKind>(kind)));
  });
}

JNIEXPORT jlong JNICALL
Java_pexal_TermManager_mkUninterpretedSort__JLjava_lang_String_2(JNIEnv* env,
                                                                 jobject,
                                                                 jlong pointer,
                                                                 jstring symbol)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkUninterpretedSort(
        toStdString(env, symbol)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkUninterpretedSort__J(
    JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkUninterpretedSort());
  });
}

JNIEXPORT jlong JNICALL
Java_pexal_TermManager_mkUninterpretedSortConstructorSort__JILjava_lang_String_2(
    JNIEnv* env, jobject, jlong pointer, jint arity, jstring symbol)
{
  return run(env, [&] {
    return newHandle(
        deref<TermManager>(pointer).mkUninterpretedSortConstructorSort(
            static_cast<size_t>(static_cast<int64_t>(arity)),
            toStdString(env, symbol)));
  });
}

JNIEXPORT jlong JNICALL
Java_pexal_TermManager_mkUninterpretedSortConstructorSort__JI(JNIEnv* env,
                                                              jobject,
                                                              jlong pointer,
                                                              jint arity)
{
  return run(env, [&] {
    return newHandle(
        deref<TermManager>(pointer).mkUninterpretedSortConstructorSort(
            static_cast<size_t>(static_cast<int64_t>(arity))));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkUnresolvedDatatypeSort(
    JNIEnv* env, jobject, jlong pointer, jstring symbol, jint arity)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkUnresolvedDatatypeSort(
        toStdString(env, symbol),
        static_cast<size_t>(static_cast<int64_t>(arity))));
  });
}
