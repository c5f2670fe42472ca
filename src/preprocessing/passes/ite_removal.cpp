#include "preprocessing/passes/ite_removal.h"

#include <vector>

#include "preprocessing/assertion_pipeline.h"
#include "preprocessing/preprocessing_pass_context.h"
#include "prop/prop_engine.h"
#include "theory/skolem_lemma.h"

namespace tovra::internal::preprocessing::passes {

IteRemoval::IteRemoval(PreprocessingPassContext* preprocContext)
    : PreprocessingPass(preprocContext, "ite-removal")
{
}

PreprocessingPassResult IteRemoval::applyInternal(AssertionPipeline* assertions)
{
  d_preprocContext->spendResource(Resource::PreprocessStep);
  prop::PropEngine* pe = d_preprocContext->getPropEngine();
  // A false lemma leaves the pipeline as the single formula false; the
  // loops stop there rather than index beyond it.
  for (size_t i = 0, n = assertions->size();
       i < n && !assertions->isInConflict();
       ++i)
  {
    std::vector<theory::SkolemLemma> newLemmas;
    TrustNode trn = pe->removeItes((*assertions)[i], newLemmas);
    assertions->replaceTrusted(i, trn, TrustId::UNKNOWN_PREPROCESS);
    for (const theory::SkolemLemma& lem : newLemmas)
    {
      assertions->getSkolemMap()[assertions->size()] = lem.d_skolem;
      assertions->pushBackTrusted(
          lem.d_lemma, TrustId::UNKNOWN_PREPROCESS_LEMMA, false);
    }
  }
  for (size_t i = 0; i < assertions->size() && !assertions->isInConflict(); ++i)
  {
    assertions->replace(
        i, rewrite((*assertions)[i]), nullptr, TrustId::UNKNOWN_PREPROCESS);
  }
  return PreprocessingPassResult::NO_CONFLICT;
}

}  // namespace tovra::internal::preprocessing::passes
