// The adapter between the solver's engine and a Java plug-in object: each
// virtual operation calls the Java method of the same name.
#ifndef TOVRA__JNI__API_PLUGIN_H
#define TOVRA__JNI__API_PLUGIN_H

#include <jni.h>

#include <string>
#include <vector>

#include "tovra/tovra_plugin.h"

namespace tovra::jni {

class ApiPlugin : public Plugin
{
 public:
  /** plugin is a global reference that the solver owns. */
  ApiPlugin(TermManager& tm, JavaVM* vm, jobject plugin);

  std::vector<Term> check() override;
  void notifySatClause(const Term& clause) override;
  void notifyTheoryLemma(const Term& lemma) override;
  std::string getName() override;

 private:
  void notifyHelper(const char* method, const Term& t);

  /** The callbacks obtain the JNIEnv of their own thread from it. */
  JavaVM* d_vm;
  jobject d_plugin;
};

}  // namespace tovra::jni

#endif
