#include "theory/engine/plugin_module.h"

#include "smt/env.h"
#include "smt/plugin.h"
#include "theory/trust_substitutions.h"

namespace tovra::internal::theory {

PluginModule::PluginModule(Env& env, TheoryEngine* engine, Plugin* p)
    : TheoryEngineModule(env, engine, "Plugin::" + p->getName()), d_plugin(p)
{
}

void PluginModule::check(Theory::Effort effort)
{
  std::vector<Node> lemmas = d_plugin->check();
  TrustSubstitutionMap& tls = d_env.getTopLevelSubstitutions();
  for (const Node& lemma : lemmas)
  {
    d_out.lemma(tls.apply(lemma), InferenceId::PLUGIN_LEMMA);
  }
}

void PluginModule::notifyLemma(TNode lemma,
                               InferenceId id,
                               LemmaProperty p,
                               const std::vector<Node>& skAsserts,
                               const std::vector<Node>& sks)
{
  notifyLemmaInternal(lemma);
  for (const Node& skAssert : skAsserts)
  {
    notifyLemmaInternal(skAssert);
  }
}

void PluginModule::notifyLemmaInternal(const Node& n)
{
  Node sharable = d_env.getSharableFormula(n);
  if (!sharable.isNull())
  {
    d_plugin->notifyTheoryLemma(sharable);
  }
}

}  // namespace tovra::internal::theory
