#include "preprocessing/passes/static_learning.h"

#include "preprocessing/assertion_pipeline.h"
#include "preprocessing/preprocessing_pass_context.h"
#include "proof/trust_node.h"
#include "theory/engine/theory_engine.h"

namespace tovra::internal::preprocessing::passes {

StaticLearning::StaticLearning(PreprocessingPassContext* preprocContext)
    : PreprocessingPass(preprocContext, "static-learning"),
      d_cache(userContext())
{
}

void StaticLearning::flattenAnd(TNode n, std::vector<TNode>& children)
{
  std::vector<TNode> toVisit{n};
  while (!toVisit.empty())
  {
    TNode c = toVisit.back();
    toVisit.pop_back();
    if (d_cache.contains(c))
    {
      continue;
    }
    d_cache.insert(c);
    if (c.getKind() == kind::AND)
    {
      toVisit.insert(toVisit.end(), c.begin(), c.end());
    }
    else
    {
      children.push_back(c);
    }
  }
}

PreprocessingPassResult StaticLearning::applyInternal(
    AssertionPipeline* assertions)
{
  d_preprocContext->spendResource(Resource::PreprocessStep);
  TheoryEngine* te = d_preprocContext->getTheoryEngine();
  for (size_t i = 0, n = assertions->size(); i < n; ++i)
  {
    // A false lemma leaves the single formula false; index i is gone.
    if (assertions->isInConflict())
    {
      break;
    }
    Node a = (*assertions)[i];
    if (d_cache.contains(a))
    {
      continue;
    }
    std::vector<TNode> children;
    flattenAnd(a, children);
    std::vector<TrustNode> lemmas;
    for (TNode c : children)
    {
      te->ppStaticLearn(c, lemmas);
    }
    for (const TrustNode& lem : lemmas)
    {
      assertions->pushBackTrusted(
          lem, TrustId::PREPROCESS_STATIC_LEARNING_LEMMA, true);
    }
  }
  return PreprocessingPassResult::NO_CONFLICT;
}

}  // namespace tovra::internal::preprocessing::passes
