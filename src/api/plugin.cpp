#include "api/api_checks.h"
#include "api/plugin_internal.h"
#include "tovra/tovra_plugin.h"
#include "tovra/tovra_term_manager.h"

namespace tovra {

PluginInternal::PluginInternal(internal::NodeManager* nm,
                               TermManager* tm,
                               tovra::Plugin& e)
    : internal::Plugin(nm), d_tm(tm), d_plugin(&e)
{}

std::vector<internal::Node> PluginInternal::check()
{
  if (d_plugin == nullptr)
  {
    return {};
  }
  std::vector<Term> lemmas = d_plugin->check();
  // The lemmas enter the engine as they are: a foreign or ill-sorted term
  // would corrupt it.
  for (size_t i = 0, n = lemmas.size(); i < n; ++i)
  {
    TOVRA_API_CHECK(!lemmas[i].isNull() && d_tm->isSameAs(lemmas[i].d_tm)
                    && lemmas[i].getSort().isBoolean())
        << "invalid lemma at index " << i << " from plug-in '"
        << d_plugin->getName()
        << "', expected a Boolean term of the solver's term manager";
  }
  return Term::termVectorToNodes(lemmas);
}

void PluginInternal::notifySatClause(const internal::Node& n)
{
  if (d_plugin != nullptr)
  {
    d_plugin->notifySatClause(Term(d_tm, n));
  }
}

void PluginInternal::notifyTheoryLemma(const internal::Node& n)
{
  if (d_plugin != nullptr)
  {
    d_plugin->notifyTheoryLemma(Term(d_tm, n));
  }
}

std::string PluginInternal::getName()
{
  return d_plugin == nullptr ? std::string() : d_plugin->getName();
}

Plugin::Plugin(TermManager& tm)
    : d_pExtToInt(
        std::make_shared<PluginInternal>(tm.getNodeManager(), &tm, *this))
{}

Plugin::~Plugin() { d_pExtToInt->detach(); }

std::vector<Term> Plugin::check() { return {}; }

void Plugin::notifySatClause(const Term& clause) {}

void Plugin::notifyTheoryLemma(const Term& lemma) {}

}  // namespace tovra
