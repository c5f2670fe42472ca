#include "preprocessing/passes/sort_infer.h"

#include <map>
#include <vector>

#include "options/options.h"
#include "preprocessing/assertion_pipeline.h"
#include "preprocessing/preprocessing_pass_context.h"
#include "theory/engine/theory_engine.h"
#include "theory/sort_inference.h"

namespace tovra::internal::preprocessing::passes {

SortInferencePass::SortInferencePass(PreprocessingPassContext* preprocContext)
    : PreprocessingPass(preprocContext, "sort-inference")
{
}

PreprocessingPassResult SortInferencePass::applyInternal(
    AssertionPipeline* assertionsToPreprocess)
{
  theory::SortInference* si =
      d_preprocContext->getTheoryEngine()->getSortInference();
  if (!options().smt.sortInference || si == nullptr)
  {
    return PreprocessingPassResult::NO_CONFLICT;
  }
  si->initialize(assertionsToPreprocess->ref());
  std::map<Node, Node> modelReplaceF;
  theory::SortInference::RebuildCache visited;
  for (size_t i = 0, n = assertionsToPreprocess->size(); i < n; ++i)
  {
    Node prev = (*assertionsToPreprocess)[i];
    Node next = si->simplify(prev, modelReplaceF, visited);
    if (next != prev)
    {
      assertionsToPreprocess->replace(
          i, next, nullptr, TrustId::PREPROCESS_SORT_INFER);
      assertionsToPreprocess->ensureRewritten(i);
    }
  }
  std::vector<Node> newAsserts;
  si->getNewAssertions(newAsserts);
  for (const Node& na : newAsserts)
  {
    assertionsToPreprocess->push_back(
        rewrite(na), false, nullptr, TrustId::PREPROCESS_SORT_INFER_LEMMA);
  }
  if (options().uf.ufSsFairMonotone)
  {
    si->computeMonotonicity(assertionsToPreprocess->ref());
  }
  return PreprocessingPassResult::NO_CONFLICT;
}

}  // namespace tovra::internal::preprocessing::passes
