#include "api/plugin_internal.h"
#include "tovra/tovra_plugin.h"
#include "tovra/tovra_term_manager.h"

namespace tovra {

PluginInternal::PluginInternal(internal::NodeManager* nm,
                               TermManager* tm,
                               tovra::Plugin& e)
    : internal::Plugin(nm), d_tm(tm), d_plugin(e)
{
}

std::vector<internal::Node> PluginInternal::check()
{
  return Term::termVectorToNodes(d_plugin.check());
}

void PluginInternal::notifySatClause(const internal::Node& n)
{
  d_plugin.notifySatClause(Term(d_tm, n));
}

void PluginInternal::notifyTheoryLemma(const internal::Node& n)
{
  d_plugin.notifyTheoryLemma(Term(d_tm, n));
}

std::string PluginInternal::getName() { return d_plugin.getName(); }

Plugin::Plugin(TermManager& tm)
    : d_pExtToInt(
        std::make_shared<PluginInternal>(tm.getNodeManager(), &tm, *this))
{
}

Plugin::~Plugin() {}

std::vector<Term> Plugin::check() { return {}; }

void Plugin::notifySatClause(const Term& clause) {}

void Plugin::notifyTheoryLemma(const Term& lemma) {}

}  // namespace tovra
