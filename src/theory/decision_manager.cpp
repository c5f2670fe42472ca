#include "theory/decision_manager.h"

#include <utility>

#include "theory/decision_strategy.h"

namespace tovra::internal::theory {

DecisionManager::DecisionManager(context::Context* userContext)
    : d_userContextStrategies(userContext)
{
}

void DecisionManager::registerStrategy(StrategyId id,
                                       DecisionStrategy* ds,
                                       StrategyScope scope)
{
  ds->initialize();
  d_registry[id].push_back(ds);
  if (scope == SCOPE_USER_CONTEXT)
  {
    d_userContextStrategies.push_back(ds);
  }
  else if (scope == SCOPE_CONTEXT_INDEPENDENT)
  {
    d_contextIndependentStrategies.insert(ds);
  }
}

void DecisionManager::presolve()
{
  std::unordered_set<DecisionStrategy*> keep(
      d_contextIndependentStrategies.begin(),
      d_contextIndependentStrategies.end());
  keep.insert(d_userContextStrategies.begin(), d_userContextStrategies.end());
  for (auto it = d_registry.begin(); it != d_registry.end();)
  {
    std::vector<DecisionStrategy*> kept;
    for (DecisionStrategy* ds : it->second)
    {
      if (keep.count(ds) != 0)
      {
        kept.push_back(ds);
      }
    }
    if (kept.empty())
    {
      it = d_registry.erase(it);
    }
    else
    {
      it->second = std::move(kept);
      ++it;
    }
  }
}

Node DecisionManager::getNextDecisionRequest()
{
  for (const auto& entry : d_registry)
  {
    for (DecisionStrategy* ds : entry.second)
    {
      Node lit = ds->getNextDecisionRequest();
      if (!lit.isNull())
      {
        return lit;
      }
    }
  }
  return Node::null();
}

}  // namespace tovra::internal::theory
