// The natives of the Java class Solver that read what a check left behind
// (assertions, cores, proofs, values, models, interpolants, abducts), block
// models, and drive syntax-guided synthesis.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "jni/api_solver.h"
#include "jni/conversions.h"
#include "jni/mode_conversion.h"
#include "pexal_Solver.h"

using namespace tovra;
using namespace tovra::jni;

namespace {

/** A pexal/Pair of the Result's handle (boxed) and the core's handles. */
jobject newTimeoutCorePair(JNIEnv* env,
                           const std::pair<Result, std::vector<Term>>& core)
{
  jlongArray terms = getPointersFromObjects(env, core.second);
  auto result = std::make_unique<Result>(core.first);
  jobject first = newLong(env, toHandle(result.get()));
  result.release();
  return newObject(env,
                   "pexal/Pair",
                   "(Ljava/lang/Object;Ljava/lang/Object;)V",
                   first,
                   terms);
}

jmethodID getMethod(JNIEnv* env,
                    jclass c,
                    const char* name,
                    const char* signature)
{
  return nonNull(env, env->GetMethodID(c, name, signature), "method");
}

jclass findClass(JNIEnv* env, const char* name)
{
  return nonNull(env, env->FindClass(name), "class");
}

/**
 * The names of a java.util.Map from pexal/Term to String; the first entry
 * of equal terms wins.
 */
std::map<Term, std::string> toAssertionNames(JNIEnv* env, jobject map)
{
  nonNull(env, map, "map argument");
  jmethodID entrySet = getMethod(
      env, env->GetObjectClass(map), "entrySet", "()Ljava/util/Set;");
  jmethodID iterator = getMethod(env,
                                 findClass(env, "java/util/Set"),
                                 "iterator",
                                 "()Ljava/util/Iterator;");
  jclass iteratorClass = findClass(env, "java/util/Iterator");
  jmethodID hasNext = getMethod(env, iteratorClass, "hasNext", "()Z");
  jmethodID next =
      getMethod(env, iteratorClass, "next", "()Ljava/lang/Object;");
  jclass entryClass = findClass(env, "java/util/Map$Entry");
  jmethodID getKey =
      getMethod(env, entryClass, "getKey", "()Ljava/lang/Object;");
  jmethodID getValue =
      getMethod(env, entryClass, "getValue", "()Ljava/lang/Object;");
  jclass stringClass = findClass(env, "java/lang/String");

  jobject set = nonNull(env, env->CallObjectMethod(map, entrySet), "set");
  jobject it = nonNull(env, env->CallObjectMethod(set, iterator), "iterator");
  std::map<Term, std::string> names;
  while (env->CallBooleanMethod(it, hasNext))
  {
    checkPending(env);
    jobject entry = nonNull(env, env->CallObjectMethod(it, next), "entry");
    jobject key = env->CallObjectMethod(entry, getKey);
    checkPending(env);
    jobject value = nonNull(
        env, env->CallObjectMethod(entry, getValue), "assertion name");
    if (!env->IsInstanceOf(value, stringClass))
    {
      throw TOVRAApiException("expected a String as assertion name");
    }
    names.emplace(deref<Term>(getTermPointer(env, key)),
                  toStdString(env, static_cast<jstring>(value)));
    env->DeleteLocalRef(entry);
    env->DeleteLocalRef(key);
    env->DeleteLocalRef(value);
  }
  checkPending(env);
  return names;
}

}  // namespace

JNIEXPORT jlongArray JNICALL Java_pexal_Solver_getAssertions(JNIEnv* env,
                                                             jobject,
                                                             jlong pointer)
{
  return run(env, [&] {
    return getPointersFromObjects(env,
                                  deref<ApiSolver>(pointer).getAssertions());
  });
}

JNIEXPORT jlongArray JNICALL
Java_pexal_Solver_getLearnedLiterals__J(JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return getPointersFromObjects(
        env,
        deref<ApiSolver>(pointer).getLearnedLiterals(
            modes::LearnedLitType::INPUT));
  });
}

JNIEXPORT jlongArray JNICALL Java_pexal_Solver_getLearnedLiterals__JI(
    JNIEnv* env, jobject, jlong pointer, jint type)
{
  return run(env, [&] {
    modes::LearnedLitType t =
        toMode(type, modes::LearnedLitType::UNKNOWN, "learned literal type");
    return getPointersFromObjects(
        env, deref<ApiSolver>(pointer).getLearnedLiterals(t));
  });
}

JNIEXPORT jlongArray JNICALL
Java_pexal_Solver_getUnsatAssumptions(JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return getPointersFromObjects(
        env, deref<ApiSolver>(pointer).getUnsatAssumptions());
  });
}

JNIEXPORT jlongArray JNICALL Java_pexal_Solver_getUnsatCore(JNIEnv* env,
                                                            jobject,
                                                            jlong pointer)
{
  return run(env, [&] {
    return getPointersFromObjects(env,
                                  deref<ApiSolver>(pointer).getUnsatCore());
  });
}

JNIEXPORT jlongArray JNICALL
Java_pexal_Solver_getUnsatCoreLemmas(JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return getPointersFromObjects(
        env, deref<ApiSolver>(pointer).getUnsatCoreLemmas());
  });
}

JNIEXPORT jobject JNICALL Java_pexal_Solver_getDifficulty(JNIEnv* env,
                                                          jobject,
                                                          jlong pointer)
{
  return run(env, [&] {
    std::map<Term, Term> difficulty =
        deref<ApiSolver>(pointer).getDifficulty();
    jobject map = newHashMap(env);
    for (const auto& [assertion, value] : difficulty)
    {
      auto a = std::make_unique<Term>(assertion);
      auto v = std::make_unique<Term>(value);
      jobject key = newLong(env, toHandle(a.get()));
      jobject val = newLong(env, toHandle(v.get()));
      putInHashMap(env, map, key, val);
      a.release();
      v.release();
    }
    return map;
  });
}

JNIEXPORT jobject JNICALL Java_pexal_Solver_getTimeoutCore(JNIEnv* env,
                                                           jobject,
                                                           jlong pointer)
{
  return run(env, [&] {
    return newTimeoutCorePair(env,
                              deref<ApiSolver>(pointer).getTimeoutCore());
  });
}

JNIEXPORT jobject JNICALL Java_pexal_Solver_getTimeoutCoreAssuming(
    JNIEnv* env, jobject, jlong pointer, jlongArray assumptions)
{
  return run(env, [&] {
    std::vector<Term> as = getObjectsFromPointers<Term>(env, assumptions);
    return newTimeoutCorePair(
        env, deref<ApiSolver>(pointer).getTimeoutCoreAssuming(as));
  });
}

JNIEXPORT jstring JNICALL Java_pexal_Solver_getInstantiations(JNIEnv* env,
                                                              jobject,
                                                              jlong pointer)
{
  return run(env, [&] {
    return newJavaString(env, deref<ApiSolver>(pointer).getInstantiations());
  });
}

JNIEXPORT jlongArray JNICALL Java_pexal_Solver_getProof__J(JNIEnv* env,
                                                           jobject,
                                                           jlong pointer)
{
  return run(env, [&] {
    return getPointersFromObjects(
        env, deref<ApiSolver>(pointer).getProof(modes::ProofComponent::FULL));
  });
}

JNIEXPORT jlongArray JNICALL Java_pexal_Solver_getProof__JI(JNIEnv* env,
                                                            jobject,
                                                            jlong pointer,
                                                            jint component)
{
  return run(env, [&] {
    modes::ProofComponent c =
        toMode(component, modes::ProofComponent::FULL, "proof component");
    return getPointersFromObjects(env, deref<ApiSolver>(pointer).getProof(c));
  });
}

JNIEXPORT jstring JNICALL Java_pexal_Solver_proofToString__JJ(JNIEnv* env,
                                                              jobject,
                                                              jlong pointer,
                                                              jlong proof)
{
  return run(env, [&] {
    return newJavaString(env,
                         deref<ApiSolver>(pointer).proofToString(
                             deref<Proof>(proof), modes::ProofFormat::DEFAULT));
  });
}

JNIEXPORT jstring JNICALL Java_pexal_Solver_proofToString__JJI(
    JNIEnv* env, jobject, jlong pointer, jlong proof, jint format)
{
  return run(env, [&] {
    modes::ProofFormat f =
        toMode(format, modes::ProofFormat::DEFAULT, "proof format");
    return newJavaString(
        env, deref<ApiSolver>(pointer).proofToString(deref<Proof>(proof), f));
  });
}

JNIEXPORT jstring JNICALL Java_pexal_Solver_proofToString__JJILjava_util_Map_2(
    JNIEnv* env,
    jobject,
    jlong pointer,
    jlong proof,
    jint format,
    jobject assertionNames)
{
  return run(env, [&] {
    modes::ProofFormat f =
        toMode(format, modes::ProofFormat::DEFAULT, "proof format");
    std::map<Term, std::string> names = toAssertionNames(env, assertionNames);
    return newJavaString(env,
                         deref<ApiSolver>(pointer).proofToString(
                             deref<Proof>(proof), f, names));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_getValue__JJ(JNIEnv* env,
                                                       jobject,
                                                       jlong pointer,
                                                       jlong term)
{
  return run(env, [&] {
    return newHandle(deref<ApiSolver>(pointer).getValue(deref<Term>(term)));
  });
}

JNIEXPORT jlongArray JNICALL Java_pexal_Solver_getValue__J_3J(
    JNIEnv* env, jobject, jlong pointer, jlongArray terms)
{
  return run(env, [&] {
    std::vector<Term> ts = getObjectsFromPointers<Term>(env, terms);
    return getPointersFromObjects(env, deref<ApiSolver>(pointer).getValue(ts));
  });
}

JNIEXPORT jlongArray JNICALL Java_pexal_Solver_getModelDomainElements(
    JNIEnv* env, jobject, jlong pointer, jlong sort)
{
  return run(env, [&] {
    const Sort& s = deref<Sort>(sort);
    return getPointersFromObjects(
        env, deref<ApiSolver>(pointer).getModelDomainElements(s));
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Solver_isModelCoreSymbol(JNIEnv* env,
                                                               jobject,
                                                               jlong pointer,
                                                               jlong v)
{
  return run(env, [&] {
    return static_cast<jboolean>(
        deref<ApiSolver>(pointer).isModelCoreSymbol(deref<Term>(v)));
  });
}

JNIEXPORT jstring JNICALL Java_pexal_Solver_getModel(JNIEnv* env,
                                                     jobject,
                                                     jlong pointer,
                                                     jlongArray sorts,
                                                     jlongArray vars)
{
  return run(env, [&] {
    std::vector<Sort> ss = getObjectsFromPointers<Sort>(env, sorts);
    std::vector<Term> vs = getObjectsFromPointers<Term>(env, vars);
    return newJavaString(env, deref<ApiSolver>(pointer).getModel(ss, vs));
  });
}

JNIEXPORT void JNICALL Java_pexal_Solver_blockModel(JNIEnv* env,
                                                    jobject,
                                                    jlong pointer,
                                                    jint mode)
{
  run(env, [&] {
    deref<ApiSolver>(pointer).blockModel(
        toMode(mode, modes::BlockModelsMode::VALUES, "block models mode"));
  });
}

JNIEXPORT void JNICALL Java_pexal_Solver_blockModelValues(JNIEnv* env,
                                                          jobject,
                                                          jlong pointer,
                                                          jlongArray terms)
{
  run(env, [&] {
    deref<ApiSolver>(pointer).blockModelValues(
        getObjectsFromPointers<Term>(env, terms));
  });
}

JNIEXPORT void JNICALL Java_pexal_Solver_declareSepHeap(
    JNIEnv* env, jobject, jlong pointer, jlong locSort, jlong dataSort)
{
  run(env, [&] {
    deref<ApiSolver>(pointer).declareSepHeap(deref<Sort>(locSort),
                                             deref<Sort>(dataSort));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_getValueSepHeap(JNIEnv* env,
                                                          jobject,
                                                          jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<ApiSolver>(pointer).getValueSepHeap());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_getValueSepNil(JNIEnv* env,
                                                         jobject,
                                                         jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<ApiSolver>(pointer).getValueSepNil());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_getQuantifierElimination(
    JNIEnv* env, jobject, jlong pointer, jlong q)
{
  return run(env, [&] {
    return newHandle(
        deref<ApiSolver>(pointer).getQuantifierElimination(deref<Term>(q)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_getQuantifierEliminationDisjunct(
    JNIEnv* env, jobject, jlong pointer, jlong q)
{
  return run(env, [&] {
    return newHandle(deref<ApiSolver>(pointer).getQuantifierEliminationDisjunct(
        deref<Term>(q)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_getInterpolant__JJ(JNIEnv* env,
                                                             jobject,
                                                             jlong pointer,
                                                             jlong conj)
{
  return run(env, [&] {
    return newHandle(
        deref<ApiSolver>(pointer).getInterpolant(deref<Term>(conj)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_getInterpolant__JJJ(
    JNIEnv* env, jobject, jlong pointer, jlong conj, jlong grammar)
{
  return run(env, [&] {
    return newHandle(deref<ApiSolver>(pointer).getInterpolant(
        deref<Term>(conj), deref<Grammar>(grammar)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_getInterpolantNext(JNIEnv* env,
                                                             jobject,
                                                             jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<ApiSolver>(pointer).getInterpolantNext());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_getAbduct__JJ(JNIEnv* env,
                                                        jobject,
                                                        jlong pointer,
                                                        jlong conj)
{
  return run(env, [&] {
    return newHandle(deref<ApiSolver>(pointer).getAbduct(deref<Term>(conj)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_getAbduct__JJJ(
    JNIEnv* env, jobject, jlong pointer, jlong conj, jlong grammar)
{
  return run(env, [&] {
    return newHandle(deref<ApiSolver>(pointer).getAbduct(
        deref<Term>(conj), deref<Grammar>(grammar)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_getAbductNext(JNIEnv* env,
                                                        jobject,
                                                        jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<ApiSolver>(pointer).getAbductNext());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_declareSygusVar(
    JNIEnv* env, jobject, jlong pointer, jstring symbol, jlong sort)
{
  return run(env, [&] {
    return newHandle(deref<ApiSolver>(pointer).declareSygusVar(
        toStdString(env, symbol), deref<Sort>(sort)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_mkGrammar(JNIEnv* env,
                                                    jobject,
                                                    jlong pointer,
                                                    jlongArray boundVars,
                                                    jlongArray ntSymbols)
{
  return run(env, [&] {
    std::vector<Term> vars = getObjectsFromPointers<Term>(env, boundVars);
    std::vector<Term> nts = getObjectsFromPointers<Term>(env, ntSymbols);
    return newHandle(deref<ApiSolver>(pointer).mkGrammar(vars, nts));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_synthFun__JLjava_lang_String_2_3JJ(
    JNIEnv* env,
    jobject,
    jlong pointer,
    jstring symbol,
    jlongArray boundVars,
    jlong sort)
{
  return run(env, [&] {
    std::string name = toStdString(env, symbol);
    std::vector<Term> vars = getObjectsFromPointers<Term>(env, boundVars);
    return newHandle(
        deref<ApiSolver>(pointer).synthFun(name, vars, deref<Sort>(sort)));
  });
}

JNIEXPORT jlong JNICALL
Java_pexal_Solver_synthFun__JLjava_lang_String_2_3JJJ(JNIEnv* env,
                                                      jobject,
                                                      jlong pointer,
                                                      jstring symbol,
                                                      jlongArray boundVars,
                                                      jlong sort,
                                                      jlong grammar)
{
  return run(env, [&] {
    std::string name = toStdString(env, symbol);
    std::vector<Term> vars = getObjectsFromPointers<Term>(env, boundVars);
    return newHandle(deref<ApiSolver>(pointer).synthFun(
        name, vars, deref<Sort>(sort), deref<Grammar>(grammar)));
  });
}

JNIEXPORT void JNICALL Java_pexal_Solver_addSygusConstraint(JNIEnv* env,
                                                            jobject,
                                                            jlong pointer,
                                                            jlong term)
{
  run(env, [&] {
    deref<ApiSolver>(pointer).addSygusConstraint(deref<Term>(term));
  });
}

JNIEXPORT jlongArray JNICALL
Java_pexal_Solver_getSygusConstraints(JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return getPointersFromObjects(
        env, deref<ApiSolver>(pointer).getSygusConstraints());
  });
}

JNIEXPORT void JNICALL Java_pexal_Solver_addSygusAssume(JNIEnv* env,
                                                        jobject,
                                                        jlong pointer,
                                                        jlong term)
{
  run(env, [&] {
    deref<ApiSolver>(pointer).addSygusAssume(deref<Term>(term));
  });
}

JNIEXPORT jlongArray JNICALL
Java_pexal_Solver_getSygusAssumptions(JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return getPointersFromObjects(
        env, deref<ApiSolver>(pointer).getSygusAssumptions());
  });
}

JNIEXPORT void JNICALL Java_pexal_Solver_addSygusInvConstraint(JNIEnv* env,
                                                               jobject,
                                                               jlong pointer,
                                                               jlong inv,
                                                               jlong pre,
                                                               jlong trans,
                                                               jlong post)
{
  run(env, [&] {
    deref<ApiSolver>(pointer).addSygusInvConstraint(deref<Term>(inv),
                                                    deref<Term>(pre),
                                                    deref<Term>(trans),
                                                    deref<Term>(post));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_checkSynth(JNIEnv* env,
                                                     jobject,
                                                     jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<ApiSolver>(pointer).checkSynth());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_checkSynthNext(JNIEnv* env,
                                                         jobject,
                                                         jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<ApiSolver>(pointer).checkSynthNext());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_getSynthSolution(JNIEnv* env,
                                                           jobject,
                                                           jlong pointer,
                                                           jlong term)
{
  return run(env, [&] {
    return newHandle(
        deref<ApiSolver>(pointer).getSynthSolution(deref<Term>(term)));
  });
}

JNIEXPORT jlongArray JNICALL Java_pexal_Solver_getSynthSolutions(
    JNIEnv* env, jobject, jlong pointer, jlongArray terms)
{
  return run(env, [&] {
    std::vector<Term> ts = getObjectsFromPointers<Term>(env, terms);
    return getPointersFromObjects(
        env, deref<ApiSolver>(pointer).getSynthSolutions(ts));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_findSynth__JI(JNIEnv* env,
                                                        jobject,
                                                        jlong pointer,
                                                        jint target)
{
  return run(env, [&] {
    return newHandle(deref<ApiSolver>(pointer).findSynth(
        toMode(target, modes::FindSynthTarget::QUERY, "find-synth target")));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_findSynth__JIJ(
    JNIEnv* env, jobject, jlong pointer, jint target, jlong grammar)
{
  return run(env, [&] {
    return newHandle(deref<ApiSolver>(pointer).findSynth(
        toMode(target, modes::FindSynthTarget::QUERY, "find-synth target"),
        deref<Grammar>(grammar)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_findSynthNext(JNIEnv* env,
                                                        jobject,
                                                        jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<ApiSolver>(pointer).findSynthNext());
  });
}
