// Asks the registered decision strategies, in a fixed order, for the
// literal the SAT solver should decide next.
#ifndef TOVRA__THEORY__DECISION_MANAGER_H
#define TOVRA__THEORY__DECISION_MANAGER_H

#include <cstdint>
#include <map>
#include <unordered_set>
#include <vector>

#include "context/cdlist.h"
#include "context/context.h"
#include "expr/node.h"

namespace tovra::internal::theory {

class DecisionStrategy;

class DecisionManager
{
 public:
  /** The ordering key: smaller identifiers are asked first. */
  enum StrategyId : uint32_t
  {
    STRATEGY_QUANT_CEX = 0,
    STRATEGY_QUANT_ORACLE = 3,
    STRATEGY_UF_COMBINED_CARD = 4,
    STRATEGY_UF_CARD = 5,
    STRATEGY_DT_SYGUS_SIZE = 6,
    STRATEGY_DT_SYGUS_MEASURE = 7,
    STRATEGY_STRINGS_SUM_LENGTHS = 8,
    STRATEGY_QUANT_BOUNDED_INT = 9,
    STRATEGY_QUANT_CEGIS_UNIF_ENUMS = 10,
    STRATEGY_SEP_NEG_GUARD = 11,
    STRATEGY_ARRAYS = 13,
  };
  /** How long a registration lasts. */
  enum StrategyScope : uint32_t
  {
    /** Until the user context pops the level of the registration. */
    SCOPE_USER_CONTEXT,
    /** Until the next presolve. */
    SCOPE_LOCAL_SOLVE,
    /** As long as the manager. */
    SCOPE_CONTEXT_INDEPENDENT,
  };

  explicit DecisionManager(context::Context* userContext);
  DecisionManager(const DecisionManager&) = delete;
  DecisionManager& operator=(const DecisionManager&) = delete;

  /** Initializes ds (not owned) and asks it after the earlier ones of id. */
  void registerStrategy(StrategyId id,
                        DecisionStrategy* ds,
                        StrategyScope scope);
  /**
   * Drops the strategies registered local to the solve and those whose
   * user-context registration was popped. Called before each check.
   */
  void presolve();
  /** The first literal a strategy offers; null when none does. */
  Node getNextDecisionRequest();

 private:
  std::map<StrategyId, std::vector<DecisionStrategy*>> d_registry;
  context::CDList<DecisionStrategy*> d_userContextStrategies;
  std::unordered_set<DecisionStrategy*> d_contextIndependentStrategies;
};

}  // namespace tovra::internal::theory

#endif
