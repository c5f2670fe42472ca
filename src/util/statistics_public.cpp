#include "util/statistics_public.h"

#include "expr/kind.h"
#include "theory/inference_id.h"
#include "theory/theory_id.h"
#include "util/statistics_registry.h"

namespace tovra::internal {

void registerPublicStatistics(StatisticsRegistry& reg)
{
  reg.registerStat<HistogramStat<TypeConstant>>("tovra::CONSTANT", false);
  reg.registerStat<HistogramStat<TypeConstant>>("tovra::VARIABLE", false);
  reg.registerStat<HistogramStat<tovra::Kind>>("tovra::TERM", false);
  reg.registerStat<ValueStat<std::string>>("driver::filename", false);
  reg.registerTimer("global::totalTime", false);
  for (theory::TheoryId id = theory::THEORY_BUILTIN;
       id < theory::THEORY_SAT_SOLVER;
       ++id)
  {
    std::string prefix = theory::getStatsPrefix(id);
    for (const char* name :
         {"inferencesConflict", "inferencesFact", "inferencesLemma"})
    {
      reg.registerStat<HistogramStat<theory::InferenceId>>(prefix + name,
                                                           false);
    }
  }
}

}  // namespace tovra::internal
