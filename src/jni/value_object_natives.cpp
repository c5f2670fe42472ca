// The natives of the Java classes Op, Grammar, Proof, Result and
// SynthResult.
#include <cstdint>

#include "jni/common_natives.h"
#include "jni/conversions.h"
#include "pexal_Grammar.h"
#include "pexal_Op.h"
#include "pexal_Proof.h"
#include "pexal_Result.h"
#include "pexal_SynthResult.h"
#include "tovra/tovra_grammar.h"
#include "tovra/tovra_op.h"
#include "tovra/tovra_proof.h"
#include "tovra/tovra_result.h"

using namespace tovra;
using namespace tovra::jni;

JNIEXPORT jlong JNICALL Java_pexal_Op_getNullOp(JNIEnv* env, jclass)
{
  return getNullNative<Op>(env);
}

JNIEXPORT void JNICALL Java_pexal_Op_deletePointer(JNIEnv*,
                                                   jobject,
                                                   jlong pointer)
{
  deletePointer<Op>(pointer);
}

JNIEXPORT jboolean JNICALL Java_pexal_Op_equals(JNIEnv* env,
                                                jobject,
                                                jlong pointer1,
                                                jlong pointer2)
{
  return equalsNative<Op>(env, pointer1, pointer2);
}

JNIEXPORT jint JNICALL Java_pexal_Op_hashCode(JNIEnv* env,
                                              jobject,
                                              jlong pointer)
{
  return hashCodeNative<Op>(env, pointer);
}

JNIEXPORT jstring JNICALL Java_pexal_Op_toString(JNIEnv* env,
                                                 jobject,
                                                 jlong pointer)
{
  return toStringNative<Op>(env, pointer);
}

JNIEXPORT jboolean JNICALL Java_pexal_Op_isNull(JNIEnv* env,
                                                jobject,
                                                jlong pointer)
{
  return isNullNative<Op>(env, pointer);
}

JNIEXPORT jint JNICALL Java_pexal_Op_getKind(JNIEnv* env,
                                             jobject,
                                             jlong pointer)
{
  return run(env, [&] {
    return static_cast<jint>(deref<Op>(pointer).getKind());
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Op_isIndexed(JNIEnv* env,
                                                   jobject,
                                                   jlong pointer)
{
  return run(env, [&] {
    return deref<Op>(pointer).isIndexed();
  });
}

JNIEXPORT jint JNICALL Java_pexal_Op_getNumIndices(JNIEnv* env,
                                                   jobject,
                                                   jlong pointer)
{
  return run(env, [&] {
    return static_cast<jint>(deref<Op>(pointer).getNumIndices());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Op_get(JNIEnv* env,
                                          jobject,
                                          jlong pointer,
                                          jint index)
{
  return run(env, [&] {
    return newHandle(
        deref<Op>(pointer)[static_cast<size_t>(static_cast<int64_t>(index))]);
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Grammar_copyGrammar(JNIEnv* env,
                                                       jobject,
                                                       jlong pointer)
{
  return run(env, [&] {
    return newHandle(Grammar(deref<Grammar>(pointer)));
  });
}

JNIEXPORT void JNICALL Java_pexal_Grammar_deletePointer(JNIEnv*,
                                                        jobject,
                                                        jlong pointer)
{
  deletePointer<Grammar>(pointer);
}

JNIEXPORT jboolean JNICALL Java_pexal_Grammar_equals(JNIEnv* env,
                                                     jobject,
                                                     jlong pointer1,
                                                     jlong pointer2)
{
  return equalsNative<Grammar>(env, pointer1, pointer2);
}

JNIEXPORT jint JNICALL Java_pexal_Grammar_hashCode(JNIEnv* env,
                                                   jobject,
                                                   jlong pointer)
{
  return hashCodeNative<Grammar>(env, pointer);
}

JNIEXPORT jstring JNICALL Java_pexal_Grammar_toString(JNIEnv* env,
                                                      jobject,
                                                      jlong pointer)
{
  return toStringNative<Grammar>(env, pointer);
}

JNIEXPORT jboolean JNICALL Java_pexal_Grammar_isNull(JNIEnv* env,
                                                     jobject,
                                                     jlong pointer)
{
  return isNullNative<Grammar>(env, pointer);
}

JNIEXPORT void JNICALL Java_pexal_Grammar_addRule(
    JNIEnv* env, jobject, jlong pointer, jlong ntSymbol, jlong rule)
{
  run(env, [&] {
    deref<Grammar>(pointer).addRule(deref<Term>(ntSymbol), deref<Term>(rule));
  });
}

JNIEXPORT void JNICALL Java_pexal_Grammar_addRules(
    JNIEnv* env, jobject, jlong pointer, jlong ntSymbol, jlongArray rules)
{
  run(env, [&] {
    deref<Grammar>(pointer).addRules(deref<Term>(ntSymbol),
                                     getObjectsFromPointers<Term>(env, rules));
  });
}

JNIEXPORT void JNICALL Java_pexal_Grammar_addAnyConstant(JNIEnv* env,
                                                         jobject,
                                                         jlong pointer,
                                                         jlong ntSymbol)
{
  run(env, [&] {
    deref<Grammar>(pointer).addAnyConstant(deref<Term>(ntSymbol));
  });
}

JNIEXPORT void JNICALL Java_pexal_Grammar_addAnyVariable(JNIEnv* env,
                                                         jobject,
                                                         jlong pointer,
                                                         jlong ntSymbol)
{
  run(env, [&] {
    deref<Grammar>(pointer).addAnyVariable(deref<Term>(ntSymbol));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Proof_getNullProof(JNIEnv* env, jclass)
{
  return getNullNative<Proof>(env);
}

JNIEXPORT void JNICALL Java_pexal_Proof_deletePointer(JNIEnv*,
                                                      jobject,
                                                      jlong pointer)
{
  deletePointer<Proof>(pointer);
}

JNIEXPORT jboolean JNICALL Java_pexal_Proof_equals(JNIEnv* env,
                                                   jobject,
                                                   jlong pointer1,
                                                   jlong pointer2)
{
  return equalsNative<Proof>(env, pointer1, pointer2);
}

JNIEXPORT jint JNICALL Java_pexal_Proof_hashCode(JNIEnv* env,
                                                 jobject,
                                                 jlong pointer)
{
  return hashCodeNative<Proof>(env, pointer);
}

JNIEXPORT jint JNICALL Java_pexal_Proof_getRule(JNIEnv* env,
                                                jobject,
                                                jlong pointer)
{
  return run(env, [&] {
    return static_cast<jint>(deref<Proof>(pointer).getRule());
  });
}

JNIEXPORT jint JNICALL Java_pexal_Proof_getRewriteRule(JNIEnv* env,
                                                       jobject,
                                                       jlong pointer)
{
  return run(env, [&] {
    return static_cast<jint>(deref<Proof>(pointer).getRewriteRule());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Proof_getResult(JNIEnv* env,
                                                   jobject,
                                                   jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<Proof>(pointer).getResult());
  });
}

JNIEXPORT jlongArray JNICALL Java_pexal_Proof_getChildren(JNIEnv* env,
                                                          jobject,
                                                          jlong pointer)
{
  return run(env, [&] {
    return getPointersFromObjects(env, deref<Proof>(pointer).getChildren());
  });
}

JNIEXPORT jlongArray JNICALL Java_pexal_Proof_getArguments(JNIEnv* env,
                                                           jobject,
                                                           jlong pointer)
{
  return run(env, [&] {
    return getPointersFromObjects(env, deref<Proof>(pointer).getArguments());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Result_getNullResult(JNIEnv* env, jclass)
{
  return getNullNative<Result>(env);
}

JNIEXPORT void JNICALL Java_pexal_Result_deletePointer(JNIEnv*,
                                                       jobject,
                                                       jlong pointer)
{
  deletePointer<Result>(pointer);
}

JNIEXPORT jboolean JNICALL Java_pexal_Result_equals(JNIEnv* env,
                                                    jobject,
                                                    jlong pointer1,
                                                    jlong pointer2)
{
  return equalsNative<Result>(env, pointer1, pointer2);
}

JNIEXPORT jint JNICALL Java_pexal_Result_hashCode(JNIEnv* env,
                                                  jobject,
                                                  jlong pointer)
{
  return hashCodeNative<Result>(env, pointer);
}

JNIEXPORT jstring JNICALL Java_pexal_Result_toString(JNIEnv* env,
                                                     jobject,
                                                     jlong pointer)
{
  return toStringNative<Result>(env, pointer);
}

JNIEXPORT jboolean JNICALL Java_pexal_Result_isNull(JNIEnv* env,
                                                    jobject,
                                                    jlong pointer)
{
  return isNullNative<Result>(env, pointer);
}

JNIEXPORT jboolean JNICALL Java_pexal_Result_isSat(JNIEnv* env,
                                                   jobject,
                                                   jlong pointer)
{
  return run(env, [&] {
    return deref<Result>(pointer).isSat();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Result_isUnsat(JNIEnv* env,
                                                     jobject,
                                                     jlong pointer)
{
  return run(env, [&] {
    return deref<Result>(pointer).isUnsat();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Result_isUnknown(JNIEnv* env,
                                                       jobject,
                                                       jlong pointer)
{
  return run(env, [&] {
    return deref<Result>(pointer).isUnknown();
  });
}

JNIEXPORT jint JNICALL Java_pexal_Result_getUnknownExplanation(JNIEnv* env,
                                                               jobject,
                                                               jlong pointer)
{
  return run(env, [&] {
    return static_cast<jint>(deref<Result>(pointer).getUnknownExplanation());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_SynthResult_getNullSynthResult(JNIEnv* env,
                                                                  jclass)
{
  return getNullNative<SynthResult>(env);
}

JNIEXPORT void JNICALL Java_pexal_SynthResult_deletePointer(JNIEnv*,
                                                            jobject,
                                                            jlong pointer)
{
  deletePointer<SynthResult>(pointer);
}

JNIEXPORT jboolean JNICALL Java_pexal_SynthResult_equals(JNIEnv* env,
                                                         jobject,
                                                         jlong pointer1,
                                                         jlong pointer2)
{
  return equalsNative<SynthResult>(env, pointer1, pointer2);
}

JNIEXPORT jint JNICALL Java_pexal_SynthResult_hashCode(JNIEnv* env,
                                                       jobject,
                                                       jlong pointer)
{
  return hashCodeNative<SynthResult>(env, pointer);
}

JNIEXPORT jstring JNICALL Java_pexal_SynthResult_toString(JNIEnv* env,
                                                          jobject,
                                                          jlong pointer)
{
  return toStringNative<SynthResult>(env, pointer);
}

JNIEXPORT jboolean JNICALL Java_pexal_SynthResult_isNull(JNIEnv* env,
                                                         jobject,
                                                         jlong pointer)
{
  return isNullNative<SynthResult>(env, pointer);
}

JNIEXPORT jboolean JNICALL Java_pexal_SynthResult_hasSolution(JNIEnv* env,
                                                              jobject,
                                                              jlong pointer)
{
  return run(env, [&] {
    return deref<SynthResult>(pointer).hasSolution();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_SynthResult_hasNoSolution(JNIEnv* env,
                                                                jobject,
                                                                jlong pointer)
{
  return run(env, [&] {
    return deref<SynthResult>(pointer).hasNoSolution();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_SynthResult_isUnknown(JNIEnv* env,
                                                            jobject,
                                                            jlong pointer)
{
  return run(env, [&] {
    return deref<SynthResult>(pointer).isUnknown();
  });
}
