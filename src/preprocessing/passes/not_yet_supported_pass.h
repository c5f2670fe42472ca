// A registered pass whose implementation does not exist yet: it can be
// created, but refuses to run.
#ifndef TOVRA__PREPROCESSING__PASSES__NOT_YET_SUPPORTED_PASS_H
#define TOVRA__PREPROCESSING__PASSES__NOT_YET_SUPPORTED_PASS_H

#include <string>

#include "preprocessing/preprocessing_pass.h"

namespace tovra::internal::preprocessing::passes {

class NotYetSupportedPass : public PreprocessingPass
{
 public:
  NotYetSupportedPass(PreprocessingPassContext* preprocContext,
                      const std::string& name);

 protected:
  /** Throws LogicException "preprocessing pass <name> is not yet ...". */
  PreprocessingPassResult applyInternal(
      AssertionPipeline* assertionsToPreprocess) override;
};

}  // namespace tovra::internal::preprocessing::passes

#endif
