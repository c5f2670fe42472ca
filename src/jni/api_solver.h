// The object behind every Solver handle: the solver, and the Java objects
// and plug-in adapters that it calls back, which live as long as it does.
#ifndef TOVRA__JNI__API_SOLVER_H
#define TOVRA__JNI__API_SOLVER_H

#include <jni.h>

#include <memory>
#include <vector>

#include "tovra/tovra_solver.h"

namespace tovra::jni {

class ApiSolver : public Solver
{
 public:
  explicit ApiSolver(TermManager& tm);

  /** A new global reference of obj, released by deletePointers. */
  jobject addGlobalReference(JNIEnv* env, jobject obj);
  /** Takes over an ApiPlugin adapter, deleted by deletePointers. */
  void addPluginPointer(jlong p);
  /** Releases the global references, then deletes the adapters. */
  void deletePointers(JNIEnv* env);
  /**
   * The solver's stream options, made at the first call and freed with the
   * solver: no native frees the handle that Java gets of them.
   */
  DriverOptions* driverOptions();

 private:
  std::vector<jobject> d_globalReferences;
  std::vector<jlong> d_pluginPointers;
  std::unique_ptr<DriverOptions> d_driverOptions;
};

}  // namespace tovra::jni

#endif
