// The natives of the Java class Solver that set a solver up and drive it:
// options, logic and information, assertions, checks, scopes,
// simplification, declarations and definitions.
#include <string>
#include <vector>

#include "jni/api_solver.h"
#include "jni/conversions.h"
#include "pexal_Solver.h"

using namespace tovra;
using namespace tovra::jni;

namespace {

/** Calls a setter of the solver that takes two strings. */
void setStringPair(JNIEnv* env,
                   jlong pointer,
                   void (Solver::*set)(const std::string&, const std::string&)
                       const,
                   jstring key,
                   jstring value)
{
  run(env, [&] {
    std::string name = toStdString(env, key);
    std::string text = toStdString(env, value);
    (deref<ApiSolver>(pointer).*set)(name, text);
  });
}

/** Calls a getter of the solver from string to string. */
jstring getStringOf(JNIEnv* env,
                    jlong pointer,
                    std::string (Solver::*get)(const std::string&) const,
                    jstring key)
{
  return run(env, [&] {
    return newJavaString(
        env, (deref<ApiSolver>(pointer).*get)(toStdString(env, key)));
  });
}

}  // namespace

JNIEXPORT void JNICALL Java_pexal_Solver_setLogic(JNIEnv* env,
                                                  jobject,
                                                  jlong pointer,
                                                  jstring logic)
{
  run(env, [&] {
    deref<ApiSolver>(pointer).setLogic(toStdString(env, logic));
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Solver_isLogicSet(JNIEnv* env,
                                                        jobject,
                                                        jlong pointer)
{
  return run(env, [&] {
    return static_cast<jboolean>(deref<ApiSolver>(pointer).isLogicSet());
  });
}

JNIEXPORT jstring JNICALL Java_pexal_Solver_getLogic(JNIEnv* env,
                                                     jobject,
                                                     jlong pointer)
{
  return run(env, [&] {
    return newJavaString(env, deref<ApiSolver>(pointer).getLogic());
  });
}

JNIEXPORT void JNICALL Java_pexal_Solver_setOption(
    JNIEnv* env, jobject, jlong pointer, jstring option, jstring value)
{
  setStringPair(env, pointer, &Solver::setOption, option, value);
}

JNIEXPORT jstring JNICALL Java_pexal_Solver_getOption(JNIEnv* env,
                                                      jobject,
                                                      jlong pointer,
                                                      jstring option)
{
  return getStringOf(env, pointer, &Solver::getOption, option);
}

JNIEXPORT jobjectArray JNICALL Java_pexal_Solver_getOptionNames(JNIEnv* env,
                                                                jobject,
                                                                jlong pointer)
{
  return run(env, [&] {
    return getStringArrayFromStringVector(
        env, deref<ApiSolver>(pointer).getOptionNames());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_getOptionInfo(JNIEnv* env,
                                                        jobject,
                                                        jlong pointer,
                                                        jstring option)
{
  return run(env, [&] {
    return newHandle(
        deref<ApiSolver>(pointer).getOptionInfo(toStdString(env, option)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_getDriverOptions(JNIEnv* env,
                                                           jobject,
                                                           jlong pointer)
{
  return run(env, [&] {
    return toHandle(deref<ApiSolver>(pointer).driverOptions());
  });
}

JNIEXPORT void JNICALL Java_pexal_Solver_setInfo(
    JNIEnv* env, jobject, jlong pointer, jstring keyword, jstring value)
{
  setStringPair(env, pointer, &Solver::setInfo, keyword, value);
}

JNIEXPORT jstring JNICALL Java_pexal_Solver_getInfo(JNIEnv* env,
                                                    jobject,
                                                    jlong pointer,
                                                    jstring flag)
{
  return getStringOf(env, pointer, &Solver::getInfo, flag);
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_getStatistics(JNIEnv* env,
                                                        jobject,
                                                        jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<ApiSolver>(pointer).getStatistics());
  });
}

JNIEXPORT jstring JNICALL Java_pexal_Solver_getVersion(JNIEnv* env,
                                                       jobject,
                                                       jlong pointer)
{
  return run(env, [&] {
    return newJavaString(env, deref<ApiSolver>(pointer).getVersion());
  });
}

JNIEXPORT void JNICALL Java_pexal_Solver_assertFormula(JNIEnv* env,
                                                       jobject,
                                                       jlong pointer,
                                                       jlong term)
{
  run(env, [&] {
    deref<ApiSolver>(pointer).assertFormula(deref<Term>(term));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_checkSat(JNIEnv* env,
                                                   jobject,
                                                   jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<ApiSolver>(pointer).checkSat());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_checkSatAssuming__JJ(
    JNIEnv* env, jobject, jlong pointer, jlong assumption)
{
  return run(env, [&] {
    return newHandle(
        deref<ApiSolver>(pointer).checkSatAssuming(deref<Term>(assumption)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_checkSatAssuming__J_3J(
    JNIEnv* env, jobject, jlong pointer, jlongArray assumptions)
{
  return run(env, [&] {
    return newHandle(deref<ApiSolver>(pointer).checkSatAssuming(
        getObjectsFromPointers<Term>(env, assumptions)));
  });
}

JNIEXPORT void JNICALL Java_pexal_Solver_push(JNIEnv* env,
                                              jobject,
                                              jlong pointer,
                                              jint nscopes)
{
  run(env, [&] {
    deref<ApiSolver>(pointer).push(static_cast<uint32_t>(nscopes));
  });
}

JNIEXPORT void JNICALL Java_pexal_Solver_pop(JNIEnv* env,
                                             jobject,
                                             jlong pointer,
                                             jint nscopes)
{
  run(env, [&] {
    deref<ApiSolver>(pointer).pop(static_cast<uint32_t>(nscopes));
  });
}

JNIEXPORT void JNICALL Java_pexal_Solver_resetAssertions(JNIEnv* env,
                                                         jobject,
                                                         jlong pointer)
{
  run(env, [&] {
    deref<ApiSolver>(pointer).resetAssertions();
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_simplify__JJ(JNIEnv* env,
                                                       jobject,
                                                       jlong pointer,
                                                       jlong term)
{
  return run(env, [&] {
    return newHandle(
        deref<ApiSolver>(pointer).simplify(deref<Term>(term), false));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_simplify__JJZ(
    JNIEnv* env, jobject, jlong pointer, jlong term, jboolean applySubs)
{
  return run(env, [&] {
    return newHandle(
        deref<ApiSolver>(pointer).simplify(deref<Term>(term), applySubs));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_declareSort__JLjava_lang_String_2I(
    JNIEnv* env, jobject, jlong pointer, jstring symbol, jint arity)
{
  return run(env, [&] {
    return newHandle(deref<ApiSolver>(pointer).declareSort(
        toStdString(env, symbol), static_cast<uint32_t>(arity), true));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_declareSort__JLjava_lang_String_2IZ(
    JNIEnv* env,
    jobject,
    jlong pointer,
    jstring symbol,
    jint arity,
    jboolean fresh)
{
  return run(env, [&] {
    return newHandle(deref<ApiSolver>(pointer).declareSort(
        toStdString(env, symbol), static_cast<uint32_t>(arity), fresh));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_declareFun__JLjava_lang_String_2_3JJ(
    JNIEnv* env,
    jobject,
    jlong pointer,
    jstring symbol,
    jlongArray sorts,
    jlong sort)
{
  return run(env, [&] {
    std::string name = toStdString(env, symbol);
    std::vector<Sort> domain = getObjectsFromPointers<Sort>(env, sorts);
    return newHandle(deref<ApiSolver>(pointer).declareFun(
        name, domain, deref<Sort>(sort), true));
  });
}

JNIEXPORT jlong JNICALL
Java_pexal_Solver_declareFun__JLjava_lang_String_2_3JJZ(JNIEnv* env,
                                                        jobject,
                                                        jlong pointer,
                                                        jstring symbol,
                                                        jlongArray sorts,
                                                        jlong sort,
                                                        jboolean fresh)
{
  return run(env, [&] {
    std::string name = toStdString(env, symbol);
    std::vector<Sort> domain = getObjectsFromPointers<Sort>(env, sorts);
    return newHandle(deref<ApiSolver>(pointer).declareFun(
        name, domain, deref<Sort>(sort), fresh));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_declareDatatype(
    JNIEnv* env, jobject, jlong pointer, jstring symbol, jlongArray ctors)
{
  return run(env, [&] {
    std::string name = toStdString(env, symbol);
    std::vector<DatatypeConstructorDecl> decls =
        getObjectsFromPointers<DatatypeConstructorDecl>(env, ctors);
    return newHandle(deref<ApiSolver>(pointer).declareDatatype(name, decls));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_declarePool(JNIEnv* env,
                                                      jobject,
                                                      jlong pointer,
                                                      jstring symbol,
                                                      jlong sort,
                                                      jlongArray initValue)
{
  return run(env, [&] {
    std::string name = toStdString(env, symbol);
    std::vector<Term> values = getObjectsFromPointers<Term>(env, initValue);
    return newHandle(
        deref<ApiSolver>(pointer).declarePool(name, deref<Sort>(sort), values));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_defineFun(JNIEnv* env,
                                                    jobject,
                                                    jlong pointer,
                                                    jstring symbol,
                                                    jlongArray boundVars,
                                                    jlong sort,
                                                    jlong term,
                                                    jboolean global)
{
  return run(env, [&] {
    std::string name = toStdString(env, symbol);
    std::vector<Term> vars = getObjectsFromPointers<Term>(env, boundVars);
    return newHandle(deref<ApiSolver>(pointer).defineFun(
        name, vars, deref<Sort>(sort), deref<Term>(term), global));
  });
}

JNIEXPORT jlong JNICALL
Java_pexal_Solver_defineFunRec__JLjava_lang_String_2_3JJJZ(JNIEnv* env,
                                                           jobject,
                                                           jlong pointer,
                                                           jstring symbol,
                                                           jlongArray boundVars,
                                                           jlong sort,
                                                           jlong term,
                                                           jboolean global)
{
  return run(env, [&] {
    std::string name = toStdString(env, symbol);
    std::vector<Term> vars = getObjectsFromPointers<Term>(env, boundVars);
    return newHandle(deref<ApiSolver>(pointer).defineFunRec(
        name, vars, deref<Sort>(sort), deref<Term>(term), global));
  });
}

JNIEXPORT jlong JNICALL
Java_pexal_Solver_defineFunRec__JJ_3JJZ(JNIEnv* env,
                                        jobject,
                                        jlong pointer,
                                        jlong fun,
                                        jlongArray boundVars,
                                        jlong term,
                                        jboolean global)
{
  return run(env, [&] {
    std::vector<Term> vars = getObjectsFromPointers<Term>(env, boundVars);
    return newHandle(deref<ApiSolver>(pointer).defineFunRec(
        deref<Term>(fun), vars, deref<Term>(term), global));
  });
}

JNIEXPORT void JNICALL Java_pexal_Solver_defineFunsRec(JNIEnv* env,
                                                       jobject,
                                                       jlong pointer,
                                                       jlongArray funs,
                                                       jobjectArray boundVars,
                                                       jlongArray terms,
                                                       jboolean global)
{
  run(env, [&] {
    std::vector<Term> fs = getObjectsFromPointers<Term>(env, funs);
    std::vector<Term> bodies = getObjectsFromPointers<Term>(env, terms);
    nonNull(env, boundVars, "array argument");
    jsize k = env->GetArrayLength(boundVars);
    std::vector<std::vector<Term>> vars;
    vars.reserve(k);
    for (jsize i = 0; i < k; ++i)
    {
      jlongArray a =
          static_cast<jlongArray>(env->GetObjectArrayElement(boundVars, i));
      checkPending(env);
      vars.push_back(getObjectsFromPointers<Term>(env, a));
      env->DeleteLocalRef(a);
    }
    deref<ApiSolver>(pointer).defineFunsRec(fs, vars, bodies, global);
  });
}
