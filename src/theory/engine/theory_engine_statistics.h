// The theory engine's own statistics; its check loop updates them.
#ifndef TOVRA__THEORY__ENGINE__THEORY_ENGINE_STATISTICS_H
#define TOVRA__THEORY__ENGINE__THEORY_ENGINE_STATISTICS_H

#include "util/statistics_registry.h"
#include "util/statistics_stats.h"

namespace tovra::internal::theory {

struct TheoryEngineStatistics
{
  explicit TheoryEngineStatistics(StatisticsRegistry& sr)
      : d_combineTheoriesTime(
          sr.registerTimer("TheoryEngine::combineTheoriesTime", true)),
        d_stdEffortChecks(
            sr.registerInt("TheoryEngine::Checks_Standard", true)),
        d_fullEffortChecks(sr.registerInt("TheoryEngine::Checks_Full", true)),
        d_combineTheoriesCalls(
            sr.registerInt("TheoryEngine::combineTheoriesCalls", true)),
        d_lcEffortChecks(
            sr.registerInt("TheoryEngine::Checks_Last_Call", true))
  {
  }

  /** Runs while the theories are combined. */
  TimerStat d_combineTheoriesTime;
  /** Rounds of the check loop at standard effort. */
  IntStat d_stdEffortChecks;
  /** Rounds of the check loop at full effort. */
  IntStat d_fullEffortChecks;
  IntStat d_combineTheoriesCalls;
  /** Last-call phases. */
  IntStat d_lcEffortChecks;
};

}  // namespace tovra::internal::theory

#endif
