// The statistics of one solver engine, registered as internal ones under
// "smt::SolverEngine::".
#ifndef TOVRA__SMT__SOLVER_ENGINE_STATISTICS_H
#define TOVRA__SMT__SOLVER_ENGINE_STATISTICS_H

#include <string>

#include "util/statistics_stats.h"

namespace tovra::internal {

class StatisticsRegistry;

namespace smt {

class SolverEngineStatistics
{
 public:
  SolverEngineStatistics(StatisticsRegistry& sr, const std::string& name);

  TimerStat d_definitionExpansionTime;
  IntStat d_numConstantProps;
  /** Size of the batch before early ITE removal. */
  IntStat d_numAssertionsPre;
  /** Size of the batch after early ITE removal. */
  IntStat d_numAssertionsPost;
  TimerStat d_checkModelTime;
  TimerStat d_checkUnsatCoreTime;
  TimerStat d_solveTime;
  /** Pushes and pops of the propositional context. */
  TimerStat d_pushPopTime;
  /** Preprocessing of each batch. */
  TimerStat d_processAssertionsTime;
  /** Simplifications that ended in false. */
  IntStat d_simplifiedToFalse;
};

}  // namespace smt
}  // namespace tovra::internal

#endif
