// The natives of the Java classes InputParser, SymbolManager and Command:
// SMT-LIB and SyGuS text read into commands and terms and run on a solver.
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "jni/api_solver.h"
#include "jni/common_natives.h"
#include "jni/conversions.h"
#include "jni/mode_conversion.h"
#include "pexal_Command.h"
#include "pexal_InputParser.h"
#include "pexal_SymbolManager.h"
#include "tovra/tovra_parser.h"

using namespace tovra;
using namespace tovra::jni;
using tovra::parser::Command;
using tovra::parser::InputParser;
using tovra::parser::SymbolManager;

namespace {

/** Only the languages that have a language parser are let through. */
modes::InputLanguage toInputLanguage(jint lang)
{
  return toMode(lang, modes::InputLanguage::SYGUS_2_1, "input language");
}

}  // namespace

JNIEXPORT jlong JNICALL Java_pexal_InputParser_newInputParser__JJ(
    JNIEnv* env, jclass, jlong solver, jlong symbolManager)
{
  return run(env, [&] {
    return toHandle(new InputParser(&deref<ApiSolver>(solver),
                                    &deref<SymbolManager>(symbolManager)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_InputParser_newInputParser__J(JNIEnv* env,
                                                                 jclass,
                                                                 jlong solver)
{
  return run(env, [&] {
    return toHandle(new InputParser(&deref<ApiSolver>(solver)));
  });
}

JNIEXPORT void JNICALL Java_pexal_InputParser_deletePointer(JNIEnv*,
                                                            jobject,
                                                            jlong pointer)
{
  deletePointer<InputParser>(pointer);
}

JNIEXPORT jlong JNICALL Java_pexal_InputParser_getSolver(JNIEnv* env,
                                                         jobject,
                                                         jlong pointer)
{
  // Every parser of this bridge was made on an ApiSolver.
  return run(env, [&] {
    return toHandle(
        static_cast<ApiSolver*>(deref<InputParser>(pointer).getSolver()));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_InputParser_getSymbolManager(JNIEnv* env,
                                                                jobject,
                                                                jlong pointer)
{
  return run(env, [&] {
    return toHandle(deref<InputParser>(pointer).getSymbolManager());
  });
}

JNIEXPORT void JNICALL Java_pexal_InputParser_setFileInput(
    JNIEnv* env, jobject, jlong pointer, jint lang, jstring fileName)
{
  run(env, [&] {
    deref<InputParser>(pointer).setFileInput(toInputLanguage(lang),
                                             toStdString(env, fileName));
  });
}

JNIEXPORT void JNICALL Java_pexal_InputParser_setStringInput(JNIEnv* env,
                                                             jobject,
                                                             jlong pointer,
                                                             jint lang,
                                                             jstring input,
                                                             jstring name)
{
  run(env, [&] {
    std::string text = toStdString(env, input);
    std::string inputName = toStdString(env, name);
    deref<InputParser>(pointer).setStringInput(
        toInputLanguage(lang), text, inputName);
  });
}

JNIEXPORT void JNICALL Java_pexal_InputParser_setIncrementalStringInput(
    JNIEnv* env, jobject, jlong pointer, jint lang, jstring name)
{
  run(env, [&] {
    deref<InputParser>(pointer).setIncrementalStringInput(
        toInputLanguage(lang), toStdString(env, name));
  });
}

JNIEXPORT void JNICALL Java_pexal_InputParser_appendIncrementalStringInput(
    JNIEnv* env, jobject, jlong pointer, jstring input)
{
  run(env, [&] {
    deref<InputParser>(pointer).appendIncrementalStringInput(
        toStdString(env, input));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_InputParser_nextCommand(JNIEnv* env,
                                                           jobject,
                                                           jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<InputParser>(pointer).nextCommand());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_InputParser_nextTerm(JNIEnv* env,
                                                        jobject,
                                                        jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<InputParser>(pointer).nextTerm());
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_InputParser_done(JNIEnv* env,
                                                       jobject,
                                                       jlong pointer)
{
  return run(env, [&] {
    return static_cast<jboolean>(deref<InputParser>(pointer).done());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_SymbolManager_newSymbolManager(
    JNIEnv* env, jclass, jlong termManager)
{
  return run(env, [&] {
    return toHandle(new SymbolManager(deref<TermManager>(termManager)));
  });
}

JNIEXPORT void JNICALL Java_pexal_SymbolManager_deletePointer(JNIEnv*,
                                                              jobject,
                                                              jlong pointer)
{
  deletePointer<SymbolManager>(pointer);
}

JNIEXPORT jboolean JNICALL Java_pexal_SymbolManager_isLogicSet(JNIEnv* env,
                                                               jobject,
                                                               jlong pointer)
{
  return run(env, [&] {
    return static_cast<jboolean>(deref<SymbolManager>(pointer).isLogicSet());
  });
}

JNIEXPORT jstring JNICALL Java_pexal_SymbolManager_getLogic(JNIEnv* env,
                                                            jobject,
                                                            jlong pointer)
{
  return run(env, [&] {
    return newJavaString(env, deref<SymbolManager>(pointer).getLogic());
  });
}

JNIEXPORT jlongArray JNICALL
Java_pexal_SymbolManager_getDeclaredSorts(JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return getPointersFromObjects(
        env, deref<SymbolManager>(pointer).getDeclaredSorts());
  });
}

JNIEXPORT jlongArray JNICALL
Java_pexal_SymbolManager_getDeclaredTerms(JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    return getPointersFromObjects(
        env, deref<SymbolManager>(pointer).getDeclaredTerms());
  });
}

JNIEXPORT jobject JNICALL
Java_pexal_SymbolManager_getNamedTerms(JNIEnv* env, jobject, jlong pointer)
{
  return run(env, [&] {
    std::map<Term, std::string> named =
        deref<SymbolManager>(pointer).getNamedTerms();
    jobject map = newHashMap(env);
    for (const auto& [term, name] : named)
    {
      auto t = std::make_unique<Term>(term);
      putInHashMap(
          env, map, newLong(env, toHandle(t.get())), newJavaString(env, name));
      t.release();
    }
    return map;
  });
}

JNIEXPORT void JNICALL Java_pexal_Command_deletePointer(JNIEnv*,
                                                        jobject,
                                                        jlong pointer)
{
  deletePointer<Command>(pointer);
}

JNIEXPORT jstring JNICALL Java_pexal_Command_invoke(JNIEnv* env,
                                                    jobject,
                                                    jlong pointer,
                                                    jlong solver,
                                                    jlong symbolManager)
{
  return run(env, [&] {
    std::stringstream out;
    deref<Command>(pointer).invoke(&deref<ApiSolver>(solver),
                                   &deref<SymbolManager>(symbolManager),
                                   out);
    return newJavaString(env, out.str());
  });
}

JNIEXPORT jstring JNICALL Java_pexal_Command_toString(JNIEnv* env,
                                                      jobject,
                                                      jlong pointer)
{
  return toStringNative<Command>(env, pointer);
}

JNIEXPORT jstring JNICALL Java_pexal_Command_getCommandName(JNIEnv* env,
                                                            jobject,
                                                            jlong pointer)
{
  return run(env, [&] {
    return newJavaString(env, deref<Command>(pointer).getCommandName());
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Command_isNull(JNIEnv* env,
                                                     jobject,
                                                     jlong pointer)
{
  return isNullNative<Command>(env, pointer);
}
