#include "preprocessing/passes/rewrite.h"

#include "preprocessing/assertion_pipeline.h"

namespace tovra::internal::preprocessing::passes {

Rewrite::Rewrite(PreprocessingPassContext* preprocContext)
    : PreprocessingPass(preprocContext, "rewrite")
{
}

PreprocessingPassResult Rewrite::applyInternal(
    AssertionPipeline* assertionsToPreprocess)
{
  for (size_t i = 0, n = assertionsToPreprocess->size(); i < n; ++i)
  {
    assertionsToPreprocess->replace(i,
                                    rewrite((*assertionsToPreprocess)[i]),
                                    nullptr,
                                    TrustId::UNKNOWN_PREPROCESS);
    if (assertionsToPreprocess->isInConflict())
    {
      return PreprocessingPassResult::CONFLICT;
    }
  }
  return PreprocessingPassResult::NO_CONFLICT;
}

}  // namespace tovra::internal::preprocessing::passes
