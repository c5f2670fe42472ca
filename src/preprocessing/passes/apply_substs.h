// The pass "apply-substs": the top-level substitutions are applied to every
// assertion, which is then rewritten.
#ifndef TOVRA__PREPROCESSING__PASSES__APPLY_SUBSTS_H
#define TOVRA__PREPROCESSING__PASSES__APPLY_SUBSTS_H

#include "preprocessing/preprocessing_pass.h"

namespace tovra::internal::preprocessing::passes {

class ApplySubsts : public PreprocessingPass
{
 public:
  explicit ApplySubsts(PreprocessingPassContext* preprocContext);

 protected:
  PreprocessingPassResult applyInternal(
      AssertionPipeline* assertionsToPreprocess) override;
};

}  // namespace tovra::internal::preprocessing::passes

#endif
