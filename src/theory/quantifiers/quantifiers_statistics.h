// The statistics of the quantifiers engine.
#ifndef TOVRA__THEORY__QUANTIFIERS__QUANTIFIERS_STATISTICS_H
#define TOVRA__THEORY__QUANTIFIERS__QUANTIFIERS_STATISTICS_H

#include "util/statistics_registry.h"
#include "util/statistics_stats.h"

namespace tovra::internal::theory::quantifiers {

/** All internal statistics, registered at construction. */
struct QuantifiersStatistics
{
  explicit QuantifiersStatistics(StatisticsRegistry& sr);

  TimerStat d_time;
  TimerStat d_cbqi_time;
  TimerStat d_ematching_time;
  IntStat d_num_quant;
  IntStat d_instantiation_rounds;
  IntStat d_instantiation_rounds_lc;
  IntStat d_triggers;
  IntStat d_simple_triggers;
  IntStat d_multi_triggers;
  IntStat d_red_alpha_equiv;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
