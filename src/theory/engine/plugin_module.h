// Connects a user plug-in to the theory engine: at every check the
// plug-in's lemmas are sent on, and every lemma that may be shared outside
// the solver is passed to the plug-in.
#ifndef TOVRA__THEORY__ENGINE__PLUGIN_MODULE_H
#define TOVRA__THEORY__ENGINE__PLUGIN_MODULE_H

#include <vector>

#include "theory/engine/theory_engine_module.h"

namespace tovra::internal {

class Plugin;

namespace theory {

class PluginModule : public TheoryEngineModule
{
 public:
  /** p is not owned; its name is asked for once, here. */
  PluginModule(Env& env, TheoryEngine* engine, Plugin* p);

  /**
   * Sends the plug-in's lemmas, with the top-level substitutions applied,
   * at every effort.
   */
  void check(Theory::Effort effort) override;
  /** Passes the lemma and its skolem definitions on, one by one. */
  void notifyLemma(TNode lemma,
                   InferenceId id,
                   LemmaProperty p,
                   const std::vector<Node>& skAsserts,
                   const std::vector<Node>& sks) override;

 private:
  /** Passes the sharable form of n, when it has one, to the plug-in. */
  void notifyLemmaInternal(const Node& n);

  Plugin* d_plugin;
};

}  // namespace theory
}  // namespace tovra::internal

#endif
