// The natives of the Java class Term.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "jni/common_natives.h"
#include "jni/conversions.h"
#include "pexal_Term.h"
#include "tovra/tovra_term.h"

using namespace tovra;
using namespace tovra::jni;

namespace {

/** The term of a binary connective of the term and another. */
jlong connectiveNative(JNIEnv* env,
                       jlong pointer,
                       Term (Term::*connective)(const Term&) const,
                       jlong other)
{
  return run(env, [&] {
    return newHandle((deref<Term>(pointer).*connective)(deref<Term>(other)));
  });
}

}  // namespace

JNIEXPORT jlong JNICALL Java_pexal_Term_getNullTerm(JNIEnv* env, jclass)
{
  return getNullNative<Term>(env);
}

JNIEXPORT void JNICALL Java_pexal_Term_deletePointer(JNIEnv*,
                                                     jobject,
                                                     jlong pointer)
{
  deletePointer<Term>(pointer);
}

JNIEXPORT jboolean JNICALL Java_pexal_Term_equals(JNIEnv* env,
                                                  jobject,
                                                  jlong pointer1,
                                                  jlong pointer2)
{
  return equalsNative<Term>(env, pointer1, pointer2);
}

JNIEXPORT jint JNICALL Java_pexal_Term_hashCode(JNIEnv* env,
                                                jobject,
                                                jlong pointer)
{
  return hashCodeNative<Term>(env, pointer);
}

JNIEXPORT jstring JNICALL Java_pexal_Term_toString(JNIEnv* env,
                                                   jobject,
                                                   jlong pointer)
{
  return toStringNative<Term>(env, pointer);
}

JNIEXPORT jboolean JNICALL Java_pexal_Term_isNull(JNIEnv* env,
                                                  jobject,
                                                  jlong pointer)
{
  return isNullNative<Term>(env, pointer);
}

JNIEXPORT jint JNICALL Java_pexal_Term_compareTo(JNIEnv* env,
                                                 jobject,
                                                 jlong pointer1,
                                                 jlong pointer2)
{
  return compareToNative<Term>(env, pointer1, pointer2);
}

JNIEXPORT jlong JNICALL Java_pexal_Term_getId(JNIEnv* env,
                                              jobject,
                                              jlong pointer)
{
  return run(env, [&] {
    return static_cast<jlong>(deref<Term>(pointer).getId());
  });
}

JNIEXPORT jint JNICALL Java_pexal_Term_getKind(JNIEnv* env,
                                               jobject,
                                               jlong pointer)
{
  return run(env, [&] {
    return static_cast<jint>(deref<Term>(pointer).getKind());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Term_getSort(JNIEnv* env,
                                                jobject,
                                                jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<Term>(pointer).getSort());
  });
}

JNIEXPORT jint JNICALL Java_pexal_Term_getNumChildren(JNIEnv* env,
                                                      jobject,
                                                      jlong pointer)
{
  return run(env, [&] {
    return static_cast<jint>(deref<Term>(pointer).getNumChildren());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Term_getChild(JNIEnv* env,
                                                 jobject,
                                                 jlong pointer,
                                                 jint index)
{
  return run(env, [&] {
    // Widened with its sign: a negative index is out of bound.
    return newHandle(
        deref<Term>(pointer)[static_cast<size_t>(static_cast<int64_t>(index))]);
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Term_hasOp(JNIEnv* env,
                                                 jobject,
                                                 jlong pointer)
{
  return run(env, [&] {
    return deref<Term>(pointer).hasOp();
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Term_getOp(JNIEnv* env,
                                              jobject,
                                              jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<Term>(pointer).getOp());
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Term_hasSymbol(JNIEnv* env,
                                                     jobject,
                                                     jlong pointer)
{
  return run(env, [&] {
    return deref<Term>(pointer).hasSymbol();
  });
}

JNIEXPORT jstring JNICALL Java_pexal_Term_getSymbol(JNIEnv* env,
                                                    jobject,
                                                    jlong pointer)
{
  return run(env, [&] {
    return newJavaString(env, deref<Term>(pointer).getSymbol());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Term_iterator(JNIEnv* env,
                                                 jobject,
                                                 jlong pointer)
{
  return run(env, [&] {
    // Java walks the children by index from this position; no native
    // iterator object is handed out, so none can leak.
    deref<Term>(pointer).begin();
    return jlong{0};
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Term_substitute__JJJ(
    JNIEnv* env, jobject, jlong pointer, jlong term, jlong replacement)
{
  return run(env, [&] {
    return newHandle(deref<Term>(pointer).substitute(deref<Term>(term),
                                                     deref<Term>(replacement)));
  });
}

JNIEXPORT jlong JNICALL
Java_pexal_Term_substitute__J_3J_3J(JNIEnv* env,
                                    jobject,
                                    jlong pointer,
                                    jlongArray terms,
                                    jlongArray replacements)
{
  return run(env, [&] {
    std::vector<Term> ts = getObjectsFromPointers<Term>(env, terms);
    std::vector<Term> rs = getObjectsFromPointers<Term>(env, replacements);
    return newHandle(deref<Term>(pointer).substitute(ts, rs));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Term_notTerm(JNIEnv* env,
                                                jobject,
                                                jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<Term>(pointer).notTerm());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Term_andTerm(JNIEnv* env,
                                                jobject,
                                                jlong pointer,
                                                jlong other)
{
  return connectiveNative(env, pointer, &Term::andTerm, other);
}

JNIEXPORT jlong JNICALL Java_pexal_Term_orTerm(JNIEnv* env,
                                               jobject,
                                               jlong pointer,
                                               jlong other)
{
  return connectiveNative(env, pointer, &Term::orTerm, other);
}

JNIEXPORT jlong JNICALL Java_pexal_Term_xorTerm(JNIEnv* env,
                                                jobject,
                                                jlong pointer,
                                                jlong other)
{
  return connectiveNative(env, pointer, &Term::xorTerm, other);
}

JNIEXPORT jlong JNICALL Java_pexal_Term_eqTerm(JNIEnv* env,
                                               jobject,
                                               jlong pointer,
                                               jlong other)
{
  return connectiveNative(env, pointer, &Term::eqTerm, other);
}

JNIEXPORT jlong JNICALL Java_pexal_Term_impTerm(JNIEnv* env,
                                                jobject,
                                                jlong pointer,
                                                jlong other)
{
  return connectiveNative(env, pointer, &Term::impTerm, other);
}

JNIEXPORT jlong JNICALL Java_pexal_Term_iteTerm(
    JNIEnv* env, jobject, jlong pointer, jlong thenTerm, jlong elseTerm)
{
  return run(env, [&] {
    return newHandle(deref<Term>(pointer).iteTerm(deref<Term>(thenTerm),
                                                  deref<Term>(elseTerm)));
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Term_isConstArray(JNIEnv* env,
                                                        jobject,
                                                        jlong pointer)
{
  return run(env, [&] {
    return deref<Term>(pointer).isConstArray();
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Term_getConstArrayBase(JNIEnv* env,
                                                          jobject,
                                                          jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<Term>(pointer).getConstArrayBase());
  });
}

JNIEXPORT jint JNICALL Java_pexal_Term_getRealOrIntegerValueSign(JNIEnv* env,
                                                                 jobject,
                                                                 jlong pointer)
{
  return run(env, [&] {
    return static_cast<jint>(deref<Term>(pointer).getRealOrIntegerValueSign());
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Term_isIntegerValue(JNIEnv* env,
                                                          jobject,
                                                          jlong pointer)
{
  return run(env, [&] {
    return deref<Term>(pointer).isIntegerValue();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Term_isStringValue(JNIEnv* env,
                                                         jobject,
                                                         jlong pointer)
{
  return run(env, [&] {
    return deref<Term>(pointer).isStringValue();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Term_isRealValue(JNIEnv* env,
                                                       jobject,
                                                       jlong pointer)
{
  return run(env, [&] {
    return deref<Term>(pointer).isRealValue();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Term_isBooleanValue(JNIEnv* env,
                                                          jobject,
                                                          jlong pointer)
{
  return run(env, [&] {
    return deref<Term>(pointer).isBooleanValue();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Term_getBooleanValue(JNIEnv* env,
                                                           jobject,
                                                           jlong pointer)
{
  return run(env, [&] {
    return deref<Term>(pointer).getBooleanValue();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Term_isBitVectorValue(JNIEnv* env,
                                                            jobject,
                                                            jlong pointer)
{
  return run(env, [&] {
    return deref<Term>(pointer).isBitVectorValue();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Term_isFiniteFieldValue(JNIEnv* env,
                                                              jobject,
                                                              jlong pointer)
{
  return run(env, [&] {
    return deref<Term>(pointer).isFiniteFieldValue();
  });
}

JNIEXPORT jboolean JNICALL
Java_pexal_Term_isUninterpretedSortValue(JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return deref<Term>(pointer).isUninterpretedSortValue();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Term_isRoundingModeValue(JNIEnv* env,
                                                               jobject,
                                                               jlong pointer)
{
  return run(env, [&] {
    return deref<Term>(pointer).isRoundingModeValue();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Term_isTupleValue(JNIEnv* env,
                                                        jobject,
                                                        jlong pointer)
{
  return run(env, [&] {
    return deref<Term>(pointer).isTupleValue();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Term_isFloatingPointPosZero(JNIEnv* env,
                                                                  jobject,
                                                                  jlong pointer)
{
  return run(env, [&] {
    return deref<Term>(pointer).isFloatingPointPosZero();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Term_isFloatingPointNegZero(JNIEnv* env,
                                                                  jobject,
                                                                  jlong pointer)
{
  return run(env, [&] {
    return deref<Term>(pointer).isFloatingPointNegZero();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Term_isFloatingPointPosInf(JNIEnv* env,
                                                                 jobject,
                                                                 jlong pointer)
{
  return run(env, [&] {
    return deref<Term>(pointer).isFloatingPointPosInf();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Term_isFloatingPointNegInf(JNIEnv* env,
                                                                 jobject,
                                                                 jlong pointer)
{
  return run(env, [&] {
    return deref<Term>(pointer).isFloatingPointNegInf();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Term_isFloatingPointNaN(JNIEnv* env,
                                                              jobject,
                                                              jlong pointer)
{
  return run(env, [&] {
    return deref<Term>(pointer).isFloatingPointNaN();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Term_isFloatingPointValue(JNIEnv* env,
                                                                jobject,
                                                                jlong pointer)
{
  return run(env, [&] {
    return deref<Term>(pointer).isFloatingPointValue();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Term_isSetValue(JNIEnv* env,
                                                      jobject,
                                                      jlong pointer)
{
  return run(env, [&] {
    return deref<Term>(pointer).isSetValue();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Term_isSequenceValue(JNIEnv* env,
                                                           jobject,
                                                           jlong pointer)
{
  return run(env, [&] {
    return deref<Term>(pointer).isSequenceValue();
  });
}

JNIEXPORT jboolean JNICALL
Java_pexal_Term_isCardinalityConstraint(JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return deref<Term>(pointer).isCardinalityConstraint();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Term_isRealAlgebraicNumber(JNIEnv* env,
                                                                 jobject,
                                                                 jlong pointer)
{
  return run(env, [&] {
    return deref<Term>(pointer).isRealAlgebraicNumber();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Term_isSkolem(JNIEnv* env,
                                                    jobject,
                                                    jlong pointer)
{
  return run(env, [&] {
    return deref<Term>(pointer).isSkolem();
  });
}

JNIEXPORT jstring JNICALL Java_pexal_Term_getIntegerValue(JNIEnv* env,
                                                          jobject,
                                                          jlong pointer)
{
  return run(env, [&] {
    return newJavaString(env, deref<Term>(pointer).getIntegerValue());
  });
}

JNIEXPORT jstring JNICALL Java_pexal_Term_getRealValue(JNIEnv* env,
                                                       jobject,
                                                       jlong pointer)
{
  return run(env, [&] {
    return newJavaString(env, deref<Term>(pointer).getRealValue());
  });
}

JNIEXPORT jstring JNICALL Java_pexal_Term_getFiniteFieldValue(JNIEnv* env,
                                                              jobject,
                                                              jlong pointer)
{
  return run(env, [&] {
    return newJavaString(env, deref<Term>(pointer).getFiniteFieldValue());
  });
}

JNIEXPORT jstring JNICALL
Java_pexal_Term_getUninterpretedSortValue(JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return newJavaString(env, deref<Term>(pointer).getUninterpretedSortValue());
  });
}

JNIEXPORT jstring JNICALL Java_pexal_Term_getStringValue(JNIEnv* env,
                                                         jobject,
                                                         jlong pointer)
{
  return run(env, [&] {
    return newJavaString(env, deref<Term>(pointer).getU32StringValue());
  });
}

JNIEXPORT jstring JNICALL Java_pexal_Term_getBitVectorValue(JNIEnv* env,
                                                            jobject,
                                                            jlong pointer,
                                                            jint base)
{
  return run(env, [&] {
    uint32_t b = static_cast<uint32_t>(base);
    // Only these bases have digits; others must not reach the conversion.
    if (b < 2 || b > 62)
    {
      throw TOVRAApiException("invalid base " + std::to_string(base) +
                              " for getBitVectorValue, expected 2 to 62");
    }
    return newJavaString(env, deref<Term>(pointer).getBitVectorValue(b));
  });
}

JNIEXPORT jint JNICALL Java_pexal_Term_getRoundingModeValue(JNIEnv* env,
                                                            jobject,
                                                            jlong pointer)
{
  return run(env, [&] {
    return static_cast<jint>(deref<Term>(pointer).getRoundingModeValue());
  });
}

JNIEXPORT jlongArray JNICALL Java_pexal_Term_getTupleValue(JNIEnv* env,
                                                           jobject,
                                                           jlong pointer)
{
  return run(env, [&] {
    return getPointersFromObjects(env, deref<Term>(pointer).getTupleValue());
  });
}

JNIEXPORT jlongArray JNICALL Java_pexal_Term_getSequenceValue(JNIEnv* env,
                                                              jobject,
                                                              jlong pointer)
{
  return run(env, [&] {
    return getPointersFromObjects(env, deref<Term>(pointer).getSequenceValue());
  });
}

JNIEXPORT jlongArray JNICALL Java_pexal_Term_getSkolemIndices(JNIEnv* env,
                                                              jobject,
                                                              jlong pointer)
{
  return run(env, [&] {
    return getPointersFromObjects(env, deref<Term>(pointer).getSkolemIndices());
  });
}

JNIEXPORT jlongArray JNICALL Java_pexal_Term_getSetValue(JNIEnv* env,
                                                         jobject,
                                                         jlong pointer)
{
  return run(env, [&] {
    std::set<Term> elements = deref<Term>(pointer).getSetValue();
    return getPointersFromObjects(
        env, std::vector<Term>(elements.begin(), elements.end()));
  });
}

JNIEXPORT jobject JNICALL Java_pexal_Term_getFloatingPointValue(JNIEnv* env,
                                                                jobject,
                                                                jlong pointer)
{
  return run(env, [&] {
    auto [exp, sig, value] = deref<Term>(pointer).getFloatingPointValue();
    auto copy = std::make_unique<Term>(value);
    jobject e = newJavaString(env, std::to_string(exp));
    jobject s = newJavaString(env, std::to_string(sig));
    jobject v = newLong(env, toHandle(copy.get()));
    jobject triplet = newObject(env,
                                "pexal/Triplet",
                                "(Ljava/lang/Object;Ljava/lang/Object;"
                                "Ljava/lang/Object;)V",
                                e,
                                s,
                                v);
    copy.release();
    return triplet;
  });
}

JNIEXPORT jobject JNICALL
Java_pexal_Term_getCardinalityConstraint(JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    auto [sort, bound] = deref<Term>(pointer).getCardinalityConstraint();
    auto copy = std::make_unique<Sort>(sort);
    jobject s = newLong(env, toHandle(copy.get()));
    jobject b = getBigIntegerObject(env, bound);
    jobject pair = newObject(
        env, "pexal/Pair", "(Ljava/lang/Object;Ljava/lang/Object;)V", s, b);
    copy.release();
    return pair;
  });
}

JNIEXPORT jlong JNICALL
Java_pexal_Term_getRealAlgebraicNumberDefiningPolynomial(JNIEnv* env,
                                                         jobject,
                                                         jlong pointer,
                                                         jlong v)
{
  return run(env, [&] {
    return newHandle(
        deref<Term>(pointer).getRealAlgebraicNumberDefiningPolynomial(
            deref<Term>(v)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Term_getRealAlgebraicNumberLowerBound(
    JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<Term>(pointer).getRealAlgebraicNumberLowerBound());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Term_getRealAlgebraicNumberUpperBound(
    JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<Term>(pointer).getRealAlgebraicNumberUpperBound());
  });
}

JNIEXPORT jint JNICALL Java_pexal_Term_getSkolemId(JNIEnv* env,
                                                   jobject,
                                                   jlong pointer)
{
  return run(env, [&] {
    return static_cast<jint>(deref<Term>(pointer).getSkolemId());
  });
}
