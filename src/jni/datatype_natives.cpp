// The natives of the Java classes of datatype declarations and of the
// views of resolved datatypes.
#include <cstdint>
#include <string>

#include "jni/common_natives.h"
#include "jni/conversions.h"
#include "pexal_Datatype.h"
#include "pexal_DatatypeConstructor.h"
#include "pexal_DatatypeConstructorDecl.h"
#include "pexal_DatatypeDecl.h"
#include "pexal_DatatypeSelector.h"
#include "tovra/tovra_datatype.h"
#include "tovra/tovra_datatype_decl.h"

using namespace tovra;
using namespace tovra::jni;

JNIEXPORT void JNICALL Java_pexal_Datatype_deletePointer(JNIEnv*,
                                                         jobject,
                                                         jlong pointer)
{
  deletePointer<Datatype>(pointer);
}

JNIEXPORT jboolean JNICALL Java_pexal_Datatype_equals(JNIEnv* env,
                                                      jobject,
                                                      jlong pointer1,
                                                      jlong pointer2)
{
  return equalsNative<Datatype>(env, pointer1, pointer2);
}

JNIEXPORT jint JNICALL Java_pexal_Datatype_hashCode(JNIEnv* env,
                                                    jobject,
                                                    jlong pointer)
{
  return hashCodeNative<Datatype>(env, pointer);
}

JNIEXPORT jstring JNICALL Java_pexal_Datatype_toString(JNIEnv* env,
                                                       jobject,
                                                       jlong pointer)
{
  return toStringNative<Datatype>(env, pointer);
}

JNIEXPORT jboolean JNICALL Java_pexal_Datatype_isNull(JNIEnv* env,
                                                      jobject,
                                                      jlong pointer)
{
  return isNullNative<Datatype>(env, pointer);
}

JNIEXPORT jstring JNICALL Java_pexal_Datatype_getName(JNIEnv* env,
                                                      jobject,
                                                      jlong pointer)
{
  return run(env, [&] {
    return newJavaString(env, deref<Datatype>(pointer).getName());
  });
}

JNIEXPORT jint JNICALL Java_pexal_Datatype_getNumConstructors(JNIEnv* env,
                                                              jobject,
                                                              jlong pointer)
{
  return run(env, [&] {
    return static_cast<jint>(deref<Datatype>(pointer).getNumConstructors());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Datatype_getConstructor__JI(JNIEnv* env,
                                                               jobject,
                                                               jlong pointer,
                                                               jint index)
{
  return run(env, [&] {
    return newHandle(deref<Datatype>(
        pointer)[static_cast<size_t>(static_cast<int64_t>(index))]);
  });
}

JNIEXPORT jlong JNICALL
Java_pexal_Datatype_getConstructor__JLjava_lang_String_2(JNIEnv* env,
                                                         jobject,
                                                         jlong pointer,
                                                         jstring name)
{
  return run(env, [&] {
    return newHandle(deref<Datatype>(pointer)[toStdString(env, name)]);
  });
}

JNIEXPORT jlongArray JNICALL Java_pexal_Datatype_getParameters(JNIEnv* env,
                                                               jobject,
                                                               jlong pointer)
{
  return run(env, [&] {
    return getPointersFromObjects(env,
                                  deref<Datatype>(pointer).getParameters());
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Datatype_isParametric(JNIEnv* env,
                                                            jobject,
                                                            jlong pointer)
{
  return run(env, [&] {
    return deref<Datatype>(pointer).isParametric();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Datatype_isCodatatype(JNIEnv* env,
                                                            jobject,
                                                            jlong pointer)
{
  return run(env, [&] {
    return deref<Datatype>(pointer).isCodatatype();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Datatype_isTuple(JNIEnv* env,
                                                       jobject,
                                                       jlong pointer)
{
  return run(env, [&] {
    return deref<Datatype>(pointer).isTuple();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Datatype_isRecord(JNIEnv* env,
                                                        jobject,
                                                        jlong pointer)
{
  return run(env, [&] {
    return deref<Datatype>(pointer).isRecord();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Datatype_isFinite(JNIEnv* env,
                                                        jobject,
                                                        jlong pointer)
{
  return run(env, [&] {
    return deref<Datatype>(pointer).isFinite();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Datatype_isWellFounded(JNIEnv* env,
                                                             jobject,
                                                             jlong pointer)
{
  return run(env, [&] {
    return deref<Datatype>(pointer).isWellFounded();
  });
}

JNIEXPORT void JNICALL
Java_pexal_DatatypeConstructor_deletePointer(JNIEnv*, jobject, jlong pointer)
{
  deletePointer<DatatypeConstructor>(pointer);
}

JNIEXPORT jboolean JNICALL Java_pexal_DatatypeConstructor_equals(JNIEnv* env,
                                                                 jobject,
                                                                 jlong pointer1,
                                                                 jlong pointer2)
{
  return equalsNative<DatatypeConstructor>(env, pointer1, pointer2);
}

JNIEXPORT jint JNICALL Java_pexal_DatatypeConstructor_hashCode(JNIEnv* env,
                                                               jobject,
                                                               jlong pointer)
{
  return hashCodeNative<DatatypeConstructor>(env, pointer);
}

JNIEXPORT jstring JNICALL Java_pexal_DatatypeConstructor_toString(JNIEnv* env,
                                                                  jobject,
                                                                  jlong pointer)
{
  return toStringNative<DatatypeConstructor>(env, pointer);
}

JNIEXPORT jboolean JNICALL Java_pexal_DatatypeConstructor_isNull(JNIEnv* env,
                                                                 jobject,
                                                                 jlong pointer)
{
  return isNullNative<DatatypeConstructor>(env, pointer);
}

JNIEXPORT jstring JNICALL Java_pexal_DatatypeConstructor_getName(JNIEnv* env,
                                                                 jobject,
                                                                 jlong pointer)
{
  return run(env, [&] {
    return newJavaString(env, deref<DatatypeConstructor>(pointer).getName());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_DatatypeConstructor_getTerm(JNIEnv* env,
                                                               jobject,
                                                               jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<DatatypeConstructor>(pointer).getTerm());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_DatatypeConstructor_getInstantiatedTerm(
    JNIEnv* env, jobject, jlong pointer, jlong retSort)
{
  return run(env, [&] {
    return newHandle(deref<DatatypeConstructor>(pointer).getInstantiatedTerm(
        deref<Sort>(retSort)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_DatatypeConstructor_getTesterTerm(
    JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<DatatypeConstructor>(pointer).getTesterTerm());
  });
}

JNIEXPORT jint JNICALL Java_pexal_DatatypeConstructor_getNumSelectors(
    JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return static_cast<jint>(
        deref<DatatypeConstructor>(pointer).getNumSelectors());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_DatatypeConstructor_getSelector__JI(
    JNIEnv* env, jobject, jlong pointer, jint index)
{
  return run(env, [&] {
    return newHandle(deref<DatatypeConstructor>(
        pointer)[static_cast<size_t>(static_cast<int64_t>(index))]);
  });
}

JNIEXPORT jlong JNICALL
Java_pexal_DatatypeConstructor_getSelector__JLjava_lang_String_2(JNIEnv* env,
                                                                 jobject,
                                                                 jlong pointer,
                                                                 jstring name)
{
  return run(env, [&] {
    return newHandle(
        deref<DatatypeConstructor>(pointer)[toStdString(env, name)]);
  });
}

JNIEXPORT void JNICALL Java_pexal_DatatypeSelector_deletePointer(JNIEnv*,
                                                                 jobject,
                                                                 jlong pointer)
{
  deletePointer<DatatypeSelector>(pointer);
}

JNIEXPORT jboolean JNICALL Java_pexal_DatatypeSelector_equals(JNIEnv* env,
                                                              jobject,
                                                              jlong pointer1,
                                                              jlong pointer2)
{
  return equalsNative<DatatypeSelector>(env, pointer1, pointer2);
}

JNIEXPORT jint JNICALL Java_pexal_DatatypeSelector_hashCode(JNIEnv* env,
                                                            jobject,
                                                            jlong pointer)
{
  return hashCodeNative<DatatypeSelector>(env, pointer);
}

JNIEXPORT jstring JNICALL Java_pexal_DatatypeSelector_toString(JNIEnv* env,
                                                               jobject,
                                                               jlong pointer)
{
  return toStringNative<DatatypeSelector>(env, pointer);
}

JNIEXPORT jboolean JNICALL Java_pexal_DatatypeSelector_isNull(JNIEnv* env,
                                                              jobject,
                                                              jlong pointer)
{
  return isNullNative<DatatypeSelector>(env, pointer);
}

JNIEXPORT jstring JNICALL Java_pexal_DatatypeSelector_getName(JNIEnv* env,
                                                              jobject,
                                                              jlong pointer)
{
  return run(env, [&] {
    return newJavaString(env, deref<DatatypeSelector>(pointer).getName());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_DatatypeSelector_getTerm(JNIEnv* env,
                                                            jobject,
                                                            jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<DatatypeSelector>(pointer).getTerm());
  });
}

JNIEXPORT jlong JNICALL
Java_pexal_DatatypeSelector_getUpdaterTerm(JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<DatatypeSelector>(pointer).getUpdaterTerm());
  });
}

JNIEXPORT jlong JNICALL
Java_pexal_DatatypeSelector_getCodomainSort(JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<DatatypeSelector>(pointer).getCodomainSort());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_DatatypeDecl_getNullDatatypeDecl(JNIEnv* env,
                                                                    jclass)
{
  return getNullNative<DatatypeDecl>(env);
}

JNIEXPORT void JNICALL Java_pexal_DatatypeDecl_deletePointer(JNIEnv*,
                                                             jobject,
                                                             jlong pointer)
{
  deletePointer<DatatypeDecl>(pointer);
}

JNIEXPORT jboolean JNICALL Java_pexal_DatatypeDecl_equals(JNIEnv* env,
                                                          jobject,
                                                          jlong pointer1,
                                                          jlong pointer2)
{
  return equalsNative<DatatypeDecl>(env, pointer1, pointer2);
}

JNIEXPORT jint JNICALL Java_pexal_DatatypeDecl_hashCode(JNIEnv* env,
                                                        jobject,
                                                        jlong pointer)
{
  return declarationHashCodeNative<DatatypeDecl>(env, pointer);
}

JNIEXPORT jstring JNICALL Java_pexal_DatatypeDecl_toString(JNIEnv* env,
                                                           jobject,
                                                           jlong pointer)
{
  return toStringNative<DatatypeDecl>(env, pointer);
}

JNIEXPORT jboolean JNICALL Java_pexal_DatatypeDecl_isNull(JNIEnv* env,
                                                          jobject,
                                                          jlong pointer)
{
  return isNullNative<DatatypeDecl>(env, pointer);
}

JNIEXPORT jstring JNICALL Java_pexal_DatatypeDecl_getName(JNIEnv* env,
                                                          jobject,
                                                          jlong pointer)
{
  return run(env, [&] {
    return newJavaString(env, deref<DatatypeDecl>(pointer).getName());
  });
}

JNIEXPORT void JNICALL Java_pexal_DatatypeDecl_addConstructor(JNIEnv* env,
                                                              jobject,
                                                              jlong pointer,
                                                              jlong ctor)
{
  run(env, [&] {
    deref<DatatypeDecl>(pointer).addConstructor(
        deref<DatatypeConstructorDecl>(ctor));
  });
}

JNIEXPORT jint JNICALL Java_pexal_DatatypeDecl_getNumConstructors(JNIEnv* env,
                                                                  jobject,
                                                                  jlong pointer)
{
  return run(env, [&] {
    return static_cast<jint>(deref<DatatypeDecl>(pointer).getNumConstructors());
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_DatatypeDecl_isParametric(JNIEnv* env,
                                                                jobject,
                                                                jlong pointer)
{
  return run(env, [&] {
    return deref<DatatypeDecl>(pointer).isParametric();
  });
}

JNIEXPORT void JNICALL Java_pexal_DatatypeConstructorDecl_deletePointer(
    JNIEnv*, jobject, jlong pointer)
{
  deletePointer<DatatypeConstructorDecl>(pointer);
}

JNIEXPORT jboolean JNICALL Java_pexal_DatatypeConstructorDecl_equals(
    JNIEnv* env, jobject, jlong pointer1, jlong pointer2)
{
  return equalsNative<DatatypeConstructorDecl>(env, pointer1, pointer2);
}

JNIEXPORT jint JNICALL
Java_pexal_DatatypeConstructorDecl_hashCode(JNIEnv* env, jobject, jlong pointer)
{
  return declarationHashCodeNative<DatatypeConstructorDecl>(env, pointer);
}

JNIEXPORT jstring JNICALL
Java_pexal_DatatypeConstructorDecl_toString(JNIEnv* env, jobject, jlong pointer)
{
  return toStringNative<DatatypeConstructorDecl>(env, pointer);
}

JNIEXPORT jboolean JNICALL
Java_pexal_DatatypeConstructorDecl_isNull(JNIEnv* env, jobject, jlong pointer)
{
  return isNullNative<DatatypeConstructorDecl>(env, pointer);
}

JNIEXPORT void JNICALL Java_pexal_DatatypeConstructorDecl_addSelector(
    JNIEnv* env, jobject, jlong pointer, jstring name, jlong sort)
{
  run(env, [&] {
    deref<DatatypeConstructorDecl>(pointer).addSelector(toStdString(env, name),
                                                        deref<Sort>(sort));
  });
}

JNIEXPORT void JNICALL Java_pexal_DatatypeConstructorDecl_addSelectorSelf(
    JNIEnv* env, jobject, jlong pointer, jstring name)
{
  run(env, [&] {
    deref<DatatypeConstructorDecl>(pointer).addSelectorSelf(
        toStdString(env, name));
  });
}

JNIEXPORT void JNICALL Java_pexal_DatatypeConstructorDecl_addSelectorUnresolved(
    JNIEnv* env, jobject, jlong pointer, jstring name, jstring datatypeName)
{
  run(env, [&] {
    std::string n = toStdString(env, name);
    deref<DatatypeConstructorDecl>(pointer).addSelectorUnresolved(
        n, toStdString(env, datatypeName));
  });
}
