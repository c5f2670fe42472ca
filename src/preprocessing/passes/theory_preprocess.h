// The pass "theory-preprocess": every assertion is brought into the form the
// propositional engine converts to clauses; the defining lemmas of the
// skolems this introduces are appended.
#ifndef TOVRA__PREPROCESSING__PASSES__THEORY_PREPROCESS_H
#define TOVRA__PREPROCESSING__PASSES__THEORY_PREPROCESS_H

#include "preprocessing/preprocessing_pass.h"

namespace tovra::internal::preprocessing::passes {

class TheoryPreprocess : public PreprocessingPass
{
 public:
  explicit TheoryPreprocess(PreprocessingPassContext* preprocContext);

 protected:
  PreprocessingPassResult applyInternal(
      AssertionPipeline* assertionsToPreprocess) override;
};

}  // namespace tovra::internal::preprocessing::passes

#endif
