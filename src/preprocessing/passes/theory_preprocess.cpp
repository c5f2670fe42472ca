#include "preprocessing/passes/theory_preprocess.h"

#include <vector>

#include "preprocessing/assertion_pipeline.h"
#include "preprocessing/preprocessing_pass_context.h"
#include "prop/prop_engine.h"
#include "theory/skolem_lemma.h"

namespace tovra::internal::preprocessing::passes {

TheoryPreprocess::TheoryPreprocess(PreprocessingPassContext* preprocContext)
    : PreprocessingPass(preprocContext, "theory-preprocess")
{
}

PreprocessingPassResult TheoryPreprocess::applyInternal(
    AssertionPipeline* assertions)
{
  d_preprocContext->spendResource(Resource::PreprocessStep);
  prop::PropEngine* pe = d_preprocContext->getPropEngine();
  for (size_t i = 0, n = assertions->size(); i < n; ++i)
  {
    std::vector<theory::SkolemLemma> newLemmas;
    TrustNode trn = pe->preprocess((*assertions)[i], newLemmas);
    if (!trn.isNull())
    {
      assertions->replaceTrusted(i, trn, TrustId::THEORY_PREPROCESS);
      if (assertions->isInConflict())
      {
        return PreprocessingPassResult::CONFLICT;
      }
    }
    for (const theory::SkolemLemma& lem : newLemmas)
    {
      assertions->getSkolemMap()[assertions->size()] = lem.d_skolem;
      assertions->pushBackTrusted(
          lem.d_lemma, TrustId::THEORY_PREPROCESS_LEMMA, false);
      // A false lemma leaves the single formula false; index i is gone.
      if (assertions->isInConflict())
      {
        return PreprocessingPassResult::CONFLICT;
      }
    }
  }
  return PreprocessingPassResult::NO_CONFLICT;
}

}  // namespace tovra::internal::preprocessing::passes
