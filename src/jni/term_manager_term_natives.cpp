// The natives of the Java class TermManager that make terms, values,
// operators, skolems and datatype declarations.
#include <cstdint>
#include <string>
#include <vector>

#include "jni/common_natives.h"
#include "jni/conversions.h"
#include "pexal_TermManager.h"
#include "tovra/tovra_term_manager.h"

using namespace tovra;
using namespace tovra::jni;

namespace {

/** The kind of the int; TOVRAApiException when it names none. */
Kind checkedKind(jint kind)
{
  if (kind < static_cast<jint>(Kind::NULL_TERM) ||
      kind >= static_cast<jint>(Kind::LAST_KIND))
  {
    throw TOVRAApiException("invalid kind " + std::to_string(kind));
  }
  return static_cast<Kind>(kind);
}

/** The rounding mode of the int; TOVRAApiException when it names none. */
RoundingMode checkedRoundingMode(jint rm)
{
  if (rm < static_cast<jint>(RoundingMode::ROUND_NEAREST_TIES_TO_EVEN) ||
      rm > static_cast<jint>(RoundingMode::ROUND_NEAREST_TIES_TO_AWAY))
  {
    throw TOVRAApiException("invalid rounding mode " + std::to_string(rm));
  }
  return static_cast<RoundingMode>(rm);
}

/** The head of a term: a kind as an int, or an operator's handle. */
Kind termHead(jint kind)
{
  return static_cast<Kind>(kind);
}

const Op& termHead(jlong op)
{
  return deref<Op>(op);
}

/** mkTerm of a head and the handles of the children. */
template <class Head, class... Children>
jlong mkTermNative(JNIEnv* env, jlong pointer, Head head, Children... children)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkTerm(
        termHead(head), {deref<Term>(children)...}));
  });
}

}  // namespace

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkTerm__JI(JNIEnv* env,
                                                          jobject,
                                                          jlong pointer,
                                                          jint kind)
{
  return mkTermNative(env, pointer, kind);
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkTerm__JIJ(
    JNIEnv* env, jobject, jlong pointer, jint kind, jlong child1)
{
  return mkTermNative(env, pointer, kind, child1);
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkTerm__JIJJ(
    JNIEnv* env, jobject, jlong pointer, jint kind, jlong child1, jlong child2)
{
  return mkTermNative(env, pointer, kind, child1, child2);
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkTerm__JIJJJ(JNIEnv* env,
                                                             jobject,
                                                             jlong pointer,
                                                             jint kind,
                                                             jlong child1,
                                                             jlong child2,
                                                             jlong child3)
{
  return mkTermNative(env, pointer, kind, child1, child2, child3);
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkTerm__JI_3J(
    JNIEnv* env, jobject, jlong pointer, jint kind, jlongArray children)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkTerm(
        static_cast<Kind>(kind), getObjectsFromPointers<Term>(env, children)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkTerm__JJ(JNIEnv* env,
                                                          jobject,
                                                          jlong pointer,
                                                          jlong op)
{
  return mkTermNative(env, pointer, op);
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkTerm__JJJ(
    JNIEnv* env, jobject, jlong pointer, jlong op, jlong child1)
{
  return mkTermNative(env, pointer, op, child1);
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkTerm__JJJJ(
    JNIEnv* env, jobject, jlong pointer, jlong op, jlong child1, jlong child2)
{
  return mkTermNative(env, pointer, op, child1, child2);
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkTerm__JJJJJ(JNIEnv* env,
                                                             jobject,
                                                             jlong pointer,
                                                             jlong op,
                                                             jlong child1,
                                                             jlong child2,
                                                             jlong child3)
{
  return mkTermNative(env, pointer, op, child1, child2, child3);
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkTerm__JJ_3J(
    JNIEnv* env, jobject, jlong pointer, jlong op, jlongArray children)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkTerm(
        deref<Op>(op), getObjectsFromPointers<Term>(env, children)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkTuple(JNIEnv* env,
                                                       jobject,
                                                       jlong pointer,
                                                       jlongArray terms)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkTuple(
        getObjectsFromPointers<Term>(env, terms)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkNullableSome(JNIEnv* env,
                                                              jobject,
                                                              jlong pointer,
                                                              jlong term)
{
  return run(env, [&] {
    return newHandle(
        deref<TermManager>(pointer).mkNullableSome(deref<Term>(term)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkNullableVal(JNIEnv* env,
                                                             jobject,
                                                             jlong pointer,
                                                             jlong term)
{
  return run(env, [&] {
    return newHandle(
        deref<TermManager>(pointer).mkNullableVal(deref<Term>(term)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkNullableIsNull(JNIEnv* env,
                                                                jobject,
                                                                jlong pointer,
                                                                jlong term)
{
  return run(env, [&] {
    return newHandle(
        deref<TermManager>(pointer).mkNullableIsNull(deref<Term>(term)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkNullableIsSome(JNIEnv* env,
                                                                jobject,
                                                                jlong pointer,
                                                                jlong term)
{
  return run(env, [&] {
    return newHandle(
        deref<TermManager>(pointer).mkNullableIsSome(deref<Term>(term)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkNullableNull(JNIEnv* env,
                                                              jobject,
                                                              jlong pointer,
                                                              jlong sort)
{
  return run(env, [&] {
    return newHandle(
        deref<TermManager>(pointer).mkNullableNull(deref<Sort>(sort)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkNullableLift(
    JNIEnv* env, jobject, jlong pointer, jint kind, jlongArray args)
{
  return run(env, [&] {
    // The term manager does not check that the int names a kind.
    return newHandle(deref<TermManager>(pointer).mkNullableLift(
        checkedKind(kind), getObjectsFromPointers<Term>(env, args)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkOp__JI(JNIEnv* env,
                                                        jobject,
                                                        jlong pointer,
                                                        jint kind)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkOp(static_cast<Kind>(kind)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkOp__JII(
    JNIEnv* env, jobject, jlong pointer, jint kind, jint index)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkOp(
        static_cast<Kind>(kind),
        std::vector<uint32_t>{static_cast<uint32_t>(index)}));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkOp__JIII(
    JNIEnv* env, jobject, jlong pointer, jint kind, jint index1, jint index2)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkOp(
        static_cast<Kind>(kind),
        std::vector<uint32_t>{static_cast<uint32_t>(index1),
                              static_cast<uint32_t>(index2)}));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkOp__JI_3I(
    JNIEnv* env, jobject, jlong pointer, jint kind, jintArray indices)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkOp(
        static_cast<Kind>(kind), toUint32Vector(env, indices)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkOp__JILjava_lang_String_2(
    JNIEnv* env, jobject, jlong pointer, jint kind, jstring arg)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkOp(static_cast<Kind>(kind),
                                                      toStdString(env, arg)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkConst__JJLjava_lang_String_2(
    JNIEnv* env, jobject, jlong pointer, jlong sort, jstring symbol)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkConst(
        deref<Sort>(sort), toStdString(env, symbol)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkConst__JJ(JNIEnv* env,
                                                           jobject,
                                                           jlong pointer,
                                                           jlong sort)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkConst(deref<Sort>(sort)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkVar(
    JNIEnv* env, jobject, jlong pointer, jlong sort, jstring symbol)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkVar(
        deref<Sort>(sort), toStdString(env, symbol)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkSkolem(
    JNIEnv* env, jobject, jlong pointer, jint id, jlongArray indices)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkSkolem(
        static_cast<SkolemId>(id), getObjectsFromPointers<Term>(env, indices)));
  });
}

JNIEXPORT jint JNICALL Java_pexal_TermManager_getNumIndicesForSkolemId(
    JNIEnv* env, jobject, jlong pointer, jint id)
{
  return run(env, [&] {
    return static_cast<jint>(
        deref<TermManager>(pointer).getNumIndicesForSkolemId(
            static_cast<SkolemId>(id)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkCardinalityConstraint(
    JNIEnv* env, jobject, jlong pointer, jlong sort, jint upperBound)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkCardinalityConstraint(
        deref<Sort>(sort), static_cast<uint32_t>(upperBound)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkTrue(JNIEnv* env,
                                                      jobject,
                                                      jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkTrue());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkFalse(JNIEnv* env,
                                                       jobject,
                                                       jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkFalse());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkPi(JNIEnv* env,
                                                    jobject,
                                                    jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkPi());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkRegexpNone(JNIEnv* env,
                                                            jobject,
                                                            jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkRegexpNone());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkRegexpAll(JNIEnv* env,
                                                           jobject,
                                                           jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkRegexpAll());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkRegexpAllchar(JNIEnv* env,
                                                               jobject,
                                                               jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkRegexpAllchar());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkSepEmp(JNIEnv* env,
                                                        jobject,
                                                        jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkSepEmp());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkBoolean(JNIEnv* env,
                                                         jobject,
                                                         jlong pointer,
                                                         jboolean val)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkBoolean(val != JNI_FALSE));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkInteger__JLjava_lang_String_2(
    JNIEnv* env, jobject, jlong pointer, jstring s)
{
  return run(env, [&] {
    return newHandle(
        deref<TermManager>(pointer).mkInteger(toStdString(env, s)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkInteger__JJ(JNIEnv* env,
                                                             jobject,
                                                             jlong pointer,
                                                             jlong val)
{
  return run(env, [&] {
    return newHandle(
        deref<TermManager>(pointer).mkInteger(static_cast<int64_t>(val)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkReal__JLjava_lang_String_2(
    JNIEnv* env, jobject, jlong pointer, jstring s)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkReal(toStdString(env, s)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkRealValue(JNIEnv* env,
                                                           jobject,
                                                           jlong pointer,
                                                           jlong val)
{
  return run(env, [&] {
    return newHandle(
        deref<TermManager>(pointer).mkReal(static_cast<int64_t>(val)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkReal__JJJ(
    JNIEnv* env, jobject, jlong pointer, jlong num, jlong den)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkReal(
        static_cast<int64_t>(num), static_cast<int64_t>(den)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkEmptySet(JNIEnv* env,
                                                          jobject,
                                                          jlong pointer,
                                                          jlong sort)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkEmptySet(deref<Sort>(sort)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkEmptyBag(JNIEnv* env,
                                                          jobject,
                                                          jlong pointer,
                                                          jlong sort)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkEmptyBag(deref<Sort>(sort)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkEmptySequence(JNIEnv* env,
                                                               jobject,
                                                               jlong pointer,
                                                               jlong sort)
{
  return run(env, [&] {
    return newHandle(
        deref<TermManager>(pointer).mkEmptySequence(deref<Sort>(sort)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkUniverseSet(JNIEnv* env,
                                                             jobject,
                                                             jlong pointer,
                                                             jlong sort)
{
  return run(env, [&] {
    return newHandle(
        deref<TermManager>(pointer).mkUniverseSet(deref<Sort>(sort)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkSepNil(JNIEnv* env,
                                                        jobject,
                                                        jlong pointer,
                                                        jlong sort)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkSepNil(deref<Sort>(sort)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkConstArray(
    JNIEnv* env, jobject, jlong pointer, jlong sort, jlong val)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkConstArray(
        deref<Sort>(sort), deref<Term>(val)));
  });
}

// Exported under its overload name, which the virtual machine also binds;
// javac declares only the short name, so the linkage is given here.
extern "C" JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkString__JLjava_lang_String_2Z(
    JNIEnv* env, jobject, jlong pointer, jstring s, jboolean useEscSequences)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkString(
        toStdString(env, s), useEscSequences != JNI_FALSE));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkBitVector__JIJ(
    JNIEnv* env, jobject, jlong pointer, jint size, jlong val)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkBitVector(
        static_cast<uint32_t>(size), static_cast<uint64_t>(val)));
  });
}

JNIEXPORT jlong JNICALL
Java_pexal_TermManager_mkBitVector__JILjava_lang_String_2I(
    JNIEnv* env, jobject, jlong pointer, jint size, jstring s, jint base)
{
  return run(env, [&] {
    return newHandle(
        deref<TermManager>(pointer).mkBitVector(static_cast<uint32_t>(size),
                                                toStdString(env, s),
                                                static_cast<uint32_t>(base)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkFiniteFieldElem(
    JNIEnv* env, jobject, jlong pointer, jstring val, jlong sort, jint base)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkFiniteFieldElem(
        toStdString(env, val), deref<Sort>(sort), static_cast<uint32_t>(base)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkFloatingPointPosInf(
    JNIEnv* env, jobject, jlong pointer, jint exp, jint sig)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkFloatingPointPosInf(
        static_cast<uint32_t>(exp), static_cast<uint32_t>(sig)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkFloatingPointNegInf(
    JNIEnv* env, jobject, jlong pointer, jint exp, jint sig)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkFloatingPointNegInf(
        static_cast<uint32_t>(exp), static_cast<uint32_t>(sig)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkFloatingPointNaN(
    JNIEnv* env, jobject, jlong pointer, jint exp, jint sig)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkFloatingPointNaN(
        static_cast<uint32_t>(exp), static_cast<uint32_t>(sig)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkFloatingPointPosZero(
    JNIEnv* env, jobject, jlong pointer, jint exp, jint sig)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkFloatingPointPosZero(
        static_cast<uint32_t>(exp), static_cast<uint32_t>(sig)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkFloatingPointNegZero(
    JNIEnv* env, jobject, jlong pointer, jint exp, jint sig)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkFloatingPointNegZero(
        static_cast<uint32_t>(exp), static_cast<uint32_t>(sig)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkFloatingPoint(
    JNIEnv* env, jobject, jlong pointer, jint exp, jint sig, jlong val)
{
  return run(env, [&] {
    return newHandle(
        deref<TermManager>(pointer).mkFloatingPoint(static_cast<uint32_t>(exp),
                                                    static_cast<uint32_t>(sig),
                                                    deref<Term>(val)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkFloatingPointX(
    JNIEnv* env, jobject, jlong pointer, jlong sign, jlong exp, jlong sig)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkFloatingPoint(
        deref<Term>(sign), deref<Term>(exp), deref<Term>(sig)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkRoundingMode(JNIEnv* env,
                                                              jobject,
                                                              jlong pointer,
                                                              jint rm)
{
  return run(env, [&] {
    return newHandle(
        deref<TermManager>(pointer).mkRoundingMode(checkedRoundingMode(rm)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_TermManager_mkDatatypeConstructorDecl(
    JNIEnv* env, jobject, jlong pointer, jstring name)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkDatatypeConstructorDecl(
        toStdString(env, name)));
  });
}

JNIEXPORT jlong JNICALL
Java_pexal_TermManager_mkDatatypeDecl__JLjava_lang_String_2Z(
    JNIEnv* env, jobject, jlong pointer, jstring name, jboolean isCoDatatype)
{
  return run(env, [&] {
    return newHandle(deref<TermManager>(pointer).mkDatatypeDecl(
        toStdString(env, name), isCoDatatype != JNI_FALSE));
  });
}

JNIEXPORT jlong JNICALL
Java_pexal_TermManager_mkDatatypeDecl__JLjava_lang_String_2_3JZ(
    JNIEnv* env,
    jobject,
    jlong pointer,
    jstring name,
    jlongArray params,
    jboolean isCoDatatype)
{
  return run(env, [&] {
    std::string n = toStdString(env, name);
    std::vector<Sort> ps = getObjectsFromPointers<Sort>(env, params);
    return newHandle(deref<TermManager>(pointer).mkDatatypeDecl(
        n, ps, isCoDatatype != JNI_FALSE));
  });
}
