#include "preprocessing/preprocessing_pass_context.h"

#include <unordered_set>

#include "expr/node_algorithm.h"
#include "prop/prop_engine.h"
#include "smt/env.h"
#include "theory/substitutions.h"
#include "theory/trust_substitutions.h"

namespace tovra::internal::preprocessing {

PreprocessingPassContext::PreprocessingPassContext(
    Env& env,
    TheoryEngine* te,
    prop::PropEngine* pe,
    theory::booleans::CircuitPropagator* cp)
    : EnvObj(env),
      d_theoryEngine(te),
      d_propEngine(pe),
      d_circuitPropagator(cp),
      d_llm(env),
      d_symsInAssertions(userContext())
{
}

theory::TrustSubstitutionMap&
PreprocessingPassContext::getTopLevelSubstitutions() const
{
  return d_env.getTopLevelSubstitutions();
}

void PreprocessingPassContext::spendResource(Resource r)
{
  resourceManager()->spendResource(r);
}

void PreprocessingPassContext::recordSymbolsInAssertions(
    const std::vector<Node>& assertions)
{
  std::unordered_set<TNode> visited;
  std::unordered_set<Node> syms;
  for (const Node& a : assertions)
  {
    expr::getSymbols(a, syms, visited);
  }
  for (const Node& s : syms)
  {
    d_symsInAssertions.insert(s);
  }
}

void PreprocessingPassContext::notifyLearnedLiteral(TNode lit)
{
  d_llm.notifyLearnedLiteral(lit);
}

std::vector<Node> PreprocessingPassContext::getLearnedLiterals() const
{
  return d_llm.getLearnedLiterals();
}

void PreprocessingPassContext::addSubstitution(const Node& x,
                                               const Node& t,
                                               ProofGenerator* pg)
{
  d_propEngine->notifyTopLevelSubstitution(x, t);
  getTopLevelSubstitutions().addSubstitution(x, t, pg);
}

void PreprocessingPassContext::addSubstitution(const Node& x,
                                               const Node& t,
                                               ProofRule id,
                                               const std::vector<Node>& args)
{
  d_propEngine->notifyTopLevelSubstitution(x, t);
  getTopLevelSubstitutions().addSubstitution(x, t, id, {}, args);
}

void PreprocessingPassContext::addSubstitutions(
    theory::TrustSubstitutionMap& tm)
{
  for (const auto& [x, t] : tm.get().getSubstitutions())
  {
    d_propEngine->notifyTopLevelSubstitution(x, t);
  }
  getTopLevelSubstitutions().addSubstitutions(tm);
}

}  // namespace tovra::internal::preprocessing
