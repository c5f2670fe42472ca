#include "preprocessing/learned_literal_manager.h"

#include "smt/env.h"
#include "theory/trust_substitutions.h"

namespace tovra::internal::preprocessing {

LearnedLiteralManager::LearnedLiteralManager(Env& env)
    : EnvObj(env), d_learnedLits(userContext())
{
}

void LearnedLiteralManager::notifyLearnedLiteral(TNode lit)
{
  d_learnedLits.insert(lit);
}

std::vector<Node> LearnedLiteralManager::getLearnedLiterals() const
{
  theory::TrustSubstitutionMap& tls = d_env.getTopLevelSubstitutions();
  std::vector<Node> lits;
  for (const Node& lit : d_learnedLits)
  {
    lits.push_back(rewrite(tls.apply(lit)));
  }
  return lits;
}

}  // namespace tovra::internal::preprocessing
