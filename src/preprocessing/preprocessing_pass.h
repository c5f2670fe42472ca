// The base of every preprocessing pass: its registry name, a timer
// statistic, and the entry apply; a pass supplies applyInternal, which
// transforms an assertion pipeline in place.
#ifndef TOVRA__PREPROCESSING__PREPROCESSING_PASS_H
#define TOVRA__PREPROCESSING__PREPROCESSING_PASS_H

#include <string>

#include "smt/env_obj.h"
#include "util/statistics_stats.h"

namespace tovra::internal::preprocessing {

class AssertionPipeline;
class PreprocessingPassContext;

enum PreprocessingPassResult
{
  CONFLICT,
  NO_CONFLICT
};

class PreprocessingPass : protected EnvObj
{
 public:
  /** Registers the timer "preprocessing::" + name. */
  PreprocessingPass(PreprocessingPassContext* preprocContext,
                    const std::string& name);
  ~PreprocessingPass() override;
  PreprocessingPass(const PreprocessingPass&) = delete;
  PreprocessingPass& operator=(const PreprocessingPass&) = delete;

  /** Runs applyInternal under the pass's timer. */
  PreprocessingPassResult apply(AssertionPipeline* assertionsToPreprocess);
  const std::string& getName() const { return d_name; }

 protected:
  virtual PreprocessingPassResult applyInternal(
      AssertionPipeline* assertionsToPreprocess) = 0;

  PreprocessingPassContext* d_preprocContext;

 private:
  std::string d_name;
  TimerStat d_timer;
};

}  // namespace tovra::internal::preprocessing

#endif
