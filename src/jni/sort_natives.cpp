// The natives of the Java class Sort.
#include <vector>

#include "jni/common_natives.h"
#include "jni/conversions.h"
#include "pexal_Sort.h"
#include "tovra/tovra_datatype.h"
#include "tovra/tovra_sort.h"

using namespace tovra;
using namespace tovra::jni;

JNIEXPORT jlong JNICALL Java_pexal_Sort_getNullSort(JNIEnv* env, jclass)
{
  return getNullNative<Sort>(env);
}

JNIEXPORT void JNICALL Java_pexal_Sort_deletePointer(JNIEnv*,
                                                     jobject,
                                                     jlong pointer)
{
  deletePointer<Sort>(pointer);
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_equals(JNIEnv* env,
                                                  jobject,
                                                  jlong pointer1,
                                                  jlong pointer2)
{
  return equalsNative<Sort>(env, pointer1, pointer2);
}

JNIEXPORT jint JNICALL Java_pexal_Sort_hashCode(JNIEnv* env,
                                                jobject,
                                                jlong pointer)
{
  return hashCodeNative<Sort>(env, pointer);
}

JNIEXPORT jstring JNICALL Java_pexal_Sort_toString(JNIEnv* env,
                                                   jobject,
                                                   jlong pointer)
{
  return toStringNative<Sort>(env, pointer);
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_isNull(JNIEnv* env,
                                                  jobject,
                                                  jlong pointer)
{
  return isNullNative<Sort>(env, pointer);
}

JNIEXPORT jint JNICALL Java_pexal_Sort_compareTo(JNIEnv* env,
                                                 jobject,
                                                 jlong pointer1,
                                                 jlong pointer2)
{
  return compareToNative<Sort>(env, pointer1, pointer2);
}

JNIEXPORT jint JNICALL Java_pexal_Sort_getKind(JNIEnv* env,
                                               jobject,
                                               jlong pointer)
{
  return run(env, [&] {
    return static_cast<jint>(deref<Sort>(pointer).getKind());
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_hasSymbol(JNIEnv* env,
                                                     jobject,
                                                     jlong pointer)
{
  return run(env, [&] {
    return deref<Sort>(pointer).hasSymbol();
  });
}

JNIEXPORT jstring JNICALL Java_pexal_Sort_getSymbol(JNIEnv* env,
                                                    jobject,
                                                    jlong pointer)
{
  return run(env, [&] {
    return newJavaString(env, deref<Sort>(pointer).getSymbol());
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_isBoolean(JNIEnv* env,
                                                     jobject,
                                                     jlong pointer)
{
  return run(env, [&] {
    return deref<Sort>(pointer).isBoolean();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_isInteger(JNIEnv* env,
                                                     jobject,
                                                     jlong pointer)
{
  return run(env, [&] {
    return deref<Sort>(pointer).isInteger();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_isReal(JNIEnv* env,
                                                  jobject,
                                                  jlong pointer)
{
  return run(env, [&] {
    return deref<Sort>(pointer).isReal();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_isString(JNIEnv* env,
                                                    jobject,
                                                    jlong pointer)
{
  return run(env, [&] {
    return deref<Sort>(pointer).isString();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_isRegExp(JNIEnv* env,
                                                    jobject,
                                                    jlong pointer)
{
  return run(env, [&] {
    return deref<Sort>(pointer).isRegExp();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_isRoundingMode(JNIEnv* env,
                                                          jobject,
                                                          jlong pointer)
{
  return run(env, [&] {
    return deref<Sort>(pointer).isRoundingMode();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_isBitVector(JNIEnv* env,
                                                       jobject,
                                                       jlong pointer)
{
  return run(env, [&] {
    return deref<Sort>(pointer).isBitVector();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_isFiniteField(JNIEnv* env,
                                                         jobject,
                                                         jlong pointer)
{
  return run(env, [&] {
    return deref<Sort>(pointer).isFiniteField();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_isFloatingPoint(JNIEnv* env,
                                                           jobject,
                                                           jlong pointer)
{
  return run(env, [&] {
    return deref<Sort>(pointer).isFloatingPoint();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_isDatatype(JNIEnv* env,
                                                      jobject,
                                                      jlong pointer)
{
  return run(env, [&] {
    return deref<Sort>(pointer).isDatatype();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_isDatatypeConstructor(JNIEnv* env,
                                                                 jobject,
                                                                 jlong pointer)
{
  return run(env, [&] {
    return deref<Sort>(pointer).isDatatypeConstructor();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_isDatatypeSelector(JNIEnv* env,
                                                              jobject,
                                                              jlong pointer)
{
  return run(env, [&] {
    return deref<Sort>(pointer).isDatatypeSelector();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_isDatatypeTester(JNIEnv* env,
                                                            jobject,
                                                            jlong pointer)
{
  return run(env, [&] {
    return deref<Sort>(pointer).isDatatypeTester();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_isDatatypeUpdater(JNIEnv* env,
                                                             jobject,
                                                             jlong pointer)
{
  return run(env, [&] {
    return deref<Sort>(pointer).isDatatypeUpdater();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_isFunction(JNIEnv* env,
                                                      jobject,
                                                      jlong pointer)
{
  return run(env, [&] {
    return deref<Sort>(pointer).isFunction();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_isPredicate(JNIEnv* env,
                                                       jobject,
                                                       jlong pointer)
{
  return run(env, [&] {
    return deref<Sort>(pointer).isPredicate();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_isTuple(JNIEnv* env,
                                                   jobject,
                                                   jlong pointer)
{
  return run(env, [&] {
    return deref<Sort>(pointer).isTuple();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_isNullable(JNIEnv* env,
                                                      jobject,
                                                      jlong pointer)
{
  return run(env, [&] {
    return deref<Sort>(pointer).isNullable();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_isRecord(JNIEnv* env,
                                                    jobject,
                                                    jlong pointer)
{
  return run(env, [&] {
    return deref<Sort>(pointer).isRecord();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_isArray(JNIEnv* env,
                                                   jobject,
                                                   jlong pointer)
{
  return run(env, [&] {
    return deref<Sort>(pointer).isArray();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_isSet(JNIEnv* env,
                                                 jobject,
                                                 jlong pointer)
{
  return run(env, [&] {
    return deref<Sort>(pointer).isSet();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_isBag(JNIEnv* env,
                                                 jobject,
                                                 jlong pointer)
{
  return run(env, [&] {
    return deref<Sort>(pointer).isBag();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_isSequence(JNIEnv* env,
                                                      jobject,
                                                      jlong pointer)
{
  return run(env, [&] {
    return deref<Sort>(pointer).isSequence();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_isAbstract(JNIEnv* env,
                                                      jobject,
                                                      jlong pointer)
{
  return run(env, [&] {
    return deref<Sort>(pointer).isAbstract();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_isUninterpretedSort(JNIEnv* env,
                                                               jobject,
                                                               jlong pointer)
{
  return run(env, [&] {
    return deref<Sort>(pointer).isUninterpretedSort();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_isUninterpretedSortConstructor(
    JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return deref<Sort>(pointer).isUninterpretedSortConstructor();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Sort_isInstantiated(JNIEnv* env,
                                                          jobject,
                                                          jlong pointer)
{
  return run(env, [&] {
    return deref<Sort>(pointer).isInstantiated();
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Sort_getUninterpretedSortConstructor(
    JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<Sort>(pointer).getUninterpretedSortConstructor());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Sort_getDatatypeConstructorCodomainSort(
    JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<Sort>(pointer).getDatatypeConstructorCodomainSort());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Sort_getDatatypeSelectorDomainSort(
    JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<Sort>(pointer).getDatatypeSelectorDomainSort());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Sort_getDatatypeSelectorCodomainSort(
    JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<Sort>(pointer).getDatatypeSelectorCodomainSort());
  });
}

JNIEXPORT jlong JNICALL
Java_pexal_Sort_getDatatypeTesterDomainSort(JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<Sort>(pointer).getDatatypeTesterDomainSort());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Sort_getDatatypeTesterCodomainSort(
    JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<Sort>(pointer).getDatatypeTesterCodomainSort());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Sort_getFunctionCodomainSort(JNIEnv* env,
                                                                jobject,
                                                                jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<Sort>(pointer).getFunctionCodomainSort());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Sort_getArrayIndexSort(JNIEnv* env,
                                                          jobject,
                                                          jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<Sort>(pointer).getArrayIndexSort());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Sort_getArrayElementSort(JNIEnv* env,
                                                            jobject,
                                                            jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<Sort>(pointer).getArrayElementSort());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Sort_getSetElementSort(JNIEnv* env,
                                                          jobject,
                                                          jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<Sort>(pointer).getSetElementSort());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Sort_getBagElementSort(JNIEnv* env,
                                                          jobject,
                                                          jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<Sort>(pointer).getBagElementSort());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Sort_getSequenceElementSort(JNIEnv* env,
                                                               jobject,
                                                               jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<Sort>(pointer).getSequenceElementSort());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Sort_getNullableElementSort(JNIEnv* env,
                                                               jobject,
                                                               jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<Sort>(pointer).getNullableElementSort());
  });
}

JNIEXPORT jlongArray JNICALL
Java_pexal_Sort_getInstantiatedParameters(JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return getPointersFromObjects(
        env, deref<Sort>(pointer).getInstantiatedParameters());
  });
}

JNIEXPORT jlongArray JNICALL Java_pexal_Sort_getDatatypeConstructorDomainSorts(
    JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return getPointersFromObjects(
        env, deref<Sort>(pointer).getDatatypeConstructorDomainSorts());
  });
}

JNIEXPORT jlongArray JNICALL
Java_pexal_Sort_getFunctionDomainSorts(JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return getPointersFromObjects(
        env, deref<Sort>(pointer).getFunctionDomainSorts());
  });
}

JNIEXPORT jlongArray JNICALL Java_pexal_Sort_getTupleSorts(JNIEnv* env,
                                                           jobject,
                                                           jlong pointer)
{
  return run(env, [&] {
    return getPointersFromObjects(env, deref<Sort>(pointer).getTupleSorts());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Sort_getDatatype(JNIEnv* env,
                                                    jobject,
                                                    jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<Sort>(pointer).getDatatype());
  });
}

JNIEXPORT jint JNICALL Java_pexal_Sort_getAbstractedKind(JNIEnv* env,
                                                         jobject,
                                                         jlong pointer)
{
  return run(env, [&] {
    return static_cast<jint>(deref<Sort>(pointer).getAbstractedKind());
  });
}

JNIEXPORT jint JNICALL
Java_pexal_Sort_getDatatypeConstructorArity(JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return static_cast<jint>(
        deref<Sort>(pointer).getDatatypeConstructorArity());
  });
}

JNIEXPORT jint JNICALL Java_pexal_Sort_getFunctionArity(JNIEnv* env,
                                                        jobject,
                                                        jlong pointer)
{
  return run(env, [&] {
    return static_cast<jint>(deref<Sort>(pointer).getFunctionArity());
  });
}

JNIEXPORT jint JNICALL Java_pexal_Sort_getUninterpretedSortConstructorArity(
    JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return static_cast<jint>(
        deref<Sort>(pointer).getUninterpretedSortConstructorArity());
  });
}

JNIEXPORT jint JNICALL Java_pexal_Sort_getDatatypeArity(JNIEnv* env,
                                                        jobject,
                                                        jlong pointer)
{
  return run(env, [&] {
    return static_cast<jint>(deref<Sort>(pointer).getDatatypeArity());
  });
}

JNIEXPORT jint JNICALL Java_pexal_Sort_getTupleLength(JNIEnv* env,
                                                      jobject,
                                                      jlong pointer)
{
  return run(env, [&] {
    return static_cast<jint>(deref<Sort>(pointer).getTupleLength());
  });
}

JNIEXPORT jint JNICALL Java_pexal_Sort_getBitVectorSize(JNIEnv* env,
                                                        jobject,
                                                        jlong pointer)
{
  return run(env, [&] {
    return static_cast<jint>(deref<Sort>(pointer).getBitVectorSize());
  });
}

JNIEXPORT jint JNICALL Java_pexal_Sort_getFloatingPointExponentSize(
    JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return static_cast<jint>(
        deref<Sort>(pointer).getFloatingPointExponentSize());
  });
}

JNIEXPORT jint JNICALL Java_pexal_Sort_getFloatingPointSignificandSize(
    JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return static_cast<jint>(
        deref<Sort>(pointer).getFloatingPointSignificandSize());
  });
}

JNIEXPORT jstring JNICALL Java_pexal_Sort_getFiniteFieldSize(JNIEnv* env,
                                                             jobject,
                                                             jlong pointer)
{
  return run(env, [&] {
    return newJavaString(env, deref<Sort>(pointer).getFiniteFieldSize());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Sort_instantiate(JNIEnv* env,
                                                    jobject,
                                                    jlong pointer,
                                                    jlongArray params)
{
  return run(env, [&] {
    return newHandle(deref<Sort>(pointer).instantiate(
        getObjectsFromPointers<Sort>(env, params)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Sort_substitute__JJJ(
    JNIEnv* env, jobject, jlong pointer, jlong sort, jlong replacement)
{
  return run(env, [&] {
    return newHandle(deref<Sort>(pointer).substitute(deref<Sort>(sort),
                                                     deref<Sort>(replacement)));
  });
}

JNIEXPORT jlong JNICALL
Java_pexal_Sort_substitute__J_3J_3J(JNIEnv* env,
                                    jobject,
                                    jlong pointer,
                                    jlongArray sorts,
                                    jlongArray replacements)
{
  return run(env, [&] {
    std::vector<Sort> ss = getObjectsFromPointers<Sort>(env, sorts);
    std::vector<Sort> rs = getObjectsFromPointers<Sort>(env, replacements);
    return newHandle(deref<Sort>(pointer).substitute(ss, rs));
  });
}
