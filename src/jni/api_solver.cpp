#include "jni/api_solver.h"

#include "jni/api_plugin.h"
#include "jni/conversions.h"

namespace tovra::jni {

ApiSolver::ApiSolver(TermManager& tm) : Solver(tm)
{
}

jobject ApiSolver::addGlobalReference(JNIEnv* env, jobject obj)
{
  // Reserve first, so that a failed append cannot drop the reference.
  d_globalReferences.reserve(d_globalReferences.size() + 1);
  jobject g = nonNull(env, env->NewGlobalRef(obj), "global reference");
  d_globalReferences.push_back(g);
  return g;
}

void ApiSolver::addPluginPointer(jlong p)
{
  d_pluginPointers.push_back(p);
}

void ApiSolver::deletePointers(JNIEnv* env)
{
  for (jobject g : d_globalReferences)
  {
    env->DeleteGlobalRef(g);
  }
  for (jlong p : d_pluginPointers)
  {
    delete reinterpret_cast<ApiPlugin*>(p);
  }
  d_globalReferences.clear();
  d_pluginPointers.clear();
}

DriverOptions* ApiSolver::driverOptions()
{
  if (d_driverOptions == nullptr)
  {
    d_driverOptions = std::make_unique<DriverOptions>(getDriverOptions());
  }
  return d_driverOptions.get();
}

}  // namespace tovra::jni
