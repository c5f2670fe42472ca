// The pass "ite-removal": term-level formulas are replaced by skolems through
// the propositional engine; their defining lemmas are appended.
#ifndef TOVRA__PREPROCESSING__PASSES__ITE_REMOVAL_H
#define TOVRA__PREPROCESSING__PASSES__ITE_REMOVAL_H

#include "preprocessing/preprocessing_pass.h"

namespace tovra::internal::preprocessing::passes {

class IteRemoval : public PreprocessingPass
{
 public:
  explicit IteRemoval(PreprocessingPassContext* preprocContext);

 protected:
  PreprocessingPassResult applyInternal(
      AssertionPipeline* assertionsToPreprocess) override;
};

}  // namespace tovra::internal::preprocessing::passes

#endif
