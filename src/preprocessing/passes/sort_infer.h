// The pass "sort-inference": the assertions are rebuilt over the finer
// sorts that the theory engine's sort inference finds for their
// uninterpreted symbols, with the assertions that inference asks for.
#ifndef TOVRA__PREPROCESSING__PASSES__SORT_INFER_H
#define TOVRA__PREPROCESSING__PASSES__SORT_INFER_H

#include "preprocessing/preprocessing_pass.h"

namespace tovra::internal::preprocessing::passes {

class SortInferencePass : public PreprocessingPass
{
 public:
  explicit SortInferencePass(PreprocessingPassContext* preprocContext);

 protected:
  /** Does nothing unless sort-inference is on (uf-ss-fair-monotone alone). */
  PreprocessingPassResult applyInternal(
      AssertionPipeline* assertionsToPreprocess) override;
};

}  // namespace tovra::internal::preprocessing::passes

#endif
