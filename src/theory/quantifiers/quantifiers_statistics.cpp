#include "theory/quantifiers/quantifiers_statistics.h"

namespace tovra::internal::theory::quantifiers {

QuantifiersStatistics::QuantifiersStatistics(StatisticsRegistry& sr)
    : d_time(sr.registerTimer("theory::QuantifiersEngine::time", true)),
      d_cbqi_time(sr.registerTimer(
          "theory::QuantifiersEngine::time_conflict_based_inst", true)),
      d_ematching_time(
          sr.registerTimer("theory::QuantifiersEngine::time_ematching", true)),
      d_num_quant(sr.registerInt("QuantifiersEngine::Num_Quantifiers", true)),
      d_instantiation_rounds(
          sr.registerInt("QuantifiersEngine::Rounds_Instantiation_Full", true)),
      d_instantiation_rounds_lc(sr.registerInt(
          "QuantifiersEngine::Rounds_Instantiation_Last_Call", true)),
      d_triggers(sr.registerInt("QuantifiersEngine::Triggers", true)),
      d_simple_triggers(
          sr.registerInt("QuantifiersEngine::Triggers_Simple", true)),
      d_multi_triggers(sr.registerInt("QuantifiersEngine::Triggers_Multi", true)),
      d_red_alpha_equiv(sr.registerInt(
          "QuantifiersEngine::Reductions_Alpha_Equivalence", true))
{
}

}  // namespace tovra::internal::theory::quantifiers
