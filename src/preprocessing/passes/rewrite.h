// The pass "rewrite": every assertion is replaced by its rewritten form.
#ifndef TOVRA__PREPROCESSING__PASSES__REWRITE_H
#define TOVRA__PREPROCESSING__PASSES__REWRITE_H

#include "preprocessing/preprocessing_pass.h"

namespace tovra::internal::preprocessing::passes {

class Rewrite : public PreprocessingPass
{
 public:
  explicit Rewrite(PreprocessingPassContext* preprocContext);

 protected:
  PreprocessingPassResult applyInternal(
      AssertionPipeline* assertionsToPreprocess) override;
};

}  // namespace tovra::internal::preprocessing::passes

#endif
