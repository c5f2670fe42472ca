// The pass "quantifiers-preprocess": every assertion goes through the
// preprocessor of quantified formulas.
#ifndef TOVRA__PREPROCESSING__PASSES__QUANTIFIERS_PREPROCESS_H
#define TOVRA__PREPROCESSING__PASSES__QUANTIFIERS_PREPROCESS_H

#include "preprocessing/preprocessing_pass.h"

namespace tovra::internal::preprocessing::passes {

class QuantifiersPreprocess : public PreprocessingPass
{
 public:
  explicit QuantifiersPreprocess(PreprocessingPassContext* preprocContext);

 protected:
  PreprocessingPassResult applyInternal(
      AssertionPipeline* assertionsToPreprocess) override;
};

}  // namespace tovra::internal::preprocessing::passes

#endif
