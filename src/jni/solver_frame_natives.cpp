// The natives that make, free and query the solver itself, and those that
// register Java oracles and plug-ins with it.
#include <memory>

#include "jni/api_oracle.h"
#include "jni/api_plugin.h"
#include "jni/api_solver.h"
#include "jni/common_natives.h"
#include "jni/conversions.h"
#include "jni/java_callback.h"
#include "pexal_Solver.h"
#include "pexal_TermManager.h"

using namespace tovra;
using namespace tovra::jni;

JNIEXPORT jlong JNICALL Java_pexal_TermManager_newTermManager(JNIEnv* env,
                                                              jclass)
{
  // No translation is asked for here, but nothing may unwind into Java.
  return run(env, [&] {
    return toHandle(new TermManager());
  });
}

JNIEXPORT void JNICALL Java_pexal_TermManager_deletePointer(JNIEnv*,
                                                            jobject,
                                                            jlong pointer)
{
  deletePointer<TermManager>(pointer);
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_newSolver(JNIEnv* env,
                                                    jclass,
                                                    jlong tm)
{
  return run(env, [&] {
    return toHandle(new ApiSolver(deref<TermManager>(tm)));
  });
}

JNIEXPORT void JNICALL Java_pexal_Solver_deletePointer(JNIEnv* env,
                                                       jobject,
                                                       jlong pointer)
{
  if (pointer == 0)
  {
    return;
  }
  ApiSolver* s = reinterpret_cast<ApiSolver*>(pointer);
  s->deletePointers(env);
  delete s;
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_getTermManager(JNIEnv* env,
                                                         jobject,
                                                         jlong pointer)
{
  return run(env, [&] {
    return toHandle(deref<ApiSolver>(pointer).getTermManager());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Solver_declareOracleFun(JNIEnv* env,
                                                           jobject,
                                                           jlong pointer,
                                                           jstring symbol,
                                                           jlongArray sorts,
                                                           jlong sort,
                                                           jobject oracle)
{
  return run(env, [&] {
    ApiSolver& s = deref<ApiSolver>(pointer);
    jobject g = s.addGlobalReference(env, nonNull(env, oracle, "oracle"));
    std::string name = toStdString(env, symbol);
    std::vector<Sort> domain = getObjectsFromPointers<Sort>(env, sorts);
    JavaVM* vm = getJavaVM(env);
    return newHandle(s.declareOracleFun(name,
                                        domain,
                                        deref<Sort>(sort),
                                        [vm, g](const std::vector<Term>& args) {
                                          return applyOracle(vm, g, args);
                                        }));
  });
}

JNIEXPORT void JNICALL Java_pexal_Solver_addPlugin(
    JNIEnv* env, jobject, jlong pointer, jlong tm, jobject plugin)
{
  run(env, [&] {
    ApiSolver& s = deref<ApiSolver>(pointer);
    jobject g = s.addGlobalReference(env, nonNull(env, plugin, "plugin"));
    auto p =
        std::make_unique<ApiPlugin>(deref<TermManager>(tm), getJavaVM(env), g);
    ApiPlugin* raw = p.get();
    s.addPluginPointer(toHandle(raw));
    p.release();
    s.addPlugin(*raw);
  });
}
