#include "expr/sygus_grammar.h"

#include <algorithm>

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "util/exception.h"

namespace tovra::internal {

SygusGrammar::SygusGrammar(const std::vector<Node>& sygusVars,
                           const std::vector<Node>& ntSyms)
    : d_sygusArgs(sygusVars), d_nonTerminals(ntSyms)
{
  for (const Node& nt : d_nonTerminals)
  {
    d_ruleLists[nt];
  }
}

void SygusGrammar::addRule(const Node& ntSym, const Node& rule)
{
  std::vector<Node>& rules = d_ruleLists[ntSym];
  if (std::find(rules.begin(), rules.end(), rule) == rules.end())
  {
    rules.push_back(rule);
  }
}

void SygusGrammar::addRules(const Node& ntSym, const std::vector<Node>& rules)
{
  for (const Node& rule : rules)
  {
    addRule(ntSym, rule);
  }
}

void SygusGrammar::addAnyConstant(const Node& ntSym, const TypeNode& tn)
{
  SkolemManager* sm = tn.getNodeManager()->getSkolemManager();
  addRule(ntSym,
          sm->mkInternalSkolemFunction(InternalSkolemId::SYGUS_ANY_CONSTANT, tn));
}

void SygusGrammar::addAnyVariable(const Node& ntSym)
{
  TypeNode tn = ntSym.getType();
  for (const Node& v : d_sygusArgs)
  {
    if (tn.isInstanceOf(v.getType()))
    {
      addRule(ntSym, v);
    }
  }
}

TypeNode SygusGrammar::resolve(bool allowAny)
{
  if (d_resolvedType.isNull())
  {
    throwNotYetSupported("resolving synthesis grammars into sygus datatypes");
  }
  return d_resolvedType;
}

bool SygusGrammar::hasRules() const
{
  for (const auto& [nt, rules] : d_ruleLists)
  {
    if (!rules.empty())
    {
      return true;
    }
  }
  return false;
}

const std::vector<Node>& SygusGrammar::getRulesFor(const Node& ntSym) const
{
  return d_ruleLists.at(ntSym);
}

std::string SygusGrammar::toString() const
{
  // The text is the printer's form of the sygus datatypes of a resolved
  // copy.
  throwNotYetSupported("printing synthesis grammars");
}

}  // namespace tovra::internal
