#include "preprocessing/passes/quantifiers_preprocess.h"

#include "preprocessing/assertion_pipeline.h"
#include "theory/quantifiers/quantifiers_preprocess.h"

namespace tovra::internal::preprocessing::passes {

QuantifiersPreprocess::QuantifiersPreprocess(
    PreprocessingPassContext* preprocContext)
    : PreprocessingPass(preprocContext, "quantifiers-preprocess")
{
}

PreprocessingPassResult QuantifiersPreprocess::applyInternal(
    AssertionPipeline* assertionsToPreprocess)
{
  theory::quantifiers::QuantifiersPreprocess qp(d_env);
  for (size_t i = 0, n = assertionsToPreprocess->size(); i < n; ++i)
  {
    TrustNode trn = qp.preprocess((*assertionsToPreprocess)[i], false);
    if (trn.isNull())
    {
      continue;
    }
    assertionsToPreprocess->replace(
        i, trn.getNode(), nullptr, TrustId::PREPROCESS_QUANTIFIERS_PP);
    assertionsToPreprocess->ensureRewritten(i);
    if (assertionsToPreprocess->isInConflict())
    {
      return PreprocessingPassResult::CONFLICT;
    }
  }
  return PreprocessingPassResult::NO_CONFLICT;
}

}  // namespace tovra::internal::preprocessing::passes
