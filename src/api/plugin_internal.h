// The adapter through which the engine calls a public plug-in: it turns
// internal nodes into public terms and back.
#ifndef TOVRA__API__PLUGIN_INTERNAL_H
#define TOVRA__API__PLUGIN_INTERNAL_H

#include <string>
#include <vector>

#include "expr/node.h"
#include "smt/plugin.h"
#include "tovra/tovra_fwd.h"

namespace tovra {

class PluginInternal : public internal::Plugin
{
 public:
  PluginInternal(internal::NodeManager* nm, TermManager* tm, tovra::Plugin& e);

  std::vector<internal::Node> check() override;
  void notifySatClause(const internal::Node& n) override;
  void notifyTheoryLemma(const internal::Node& n) override;
  std::string getName() override;

  /**
   * Called when the public plug-in dies; an engine that still shares this
   * adapter then gets no lemmas and sends its notifications nowhere.
   */
  void detach() { d_plugin = nullptr; }
  TermManager* getTermManager() const { return d_tm; }

 private:
  TermManager* d_tm;
  /** The public plug-in; null once it is destroyed. */
  tovra::Plugin* d_plugin;
};

}  // namespace tovra

#endif
