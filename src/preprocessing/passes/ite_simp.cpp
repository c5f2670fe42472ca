#include "preprocessing/passes/ite_simp.h"

#include "options/options.h"
#include "preprocessing/assertion_pipeline.h"
#include "preprocessing/preprocessing_pass_context.h"
#include "util/resource_manager.h"

namespace tovra::internal::preprocessing::passes {

ITESimp::ITESimp(PreprocessingPassContext* preprocContext)
    : PreprocessingPass(preprocContext, "ite-simp"),
      d_iteUtilities(preprocContext->getEnv())
{
}

Node ITESimp::simpITE(util::ITEUtilities* ite, TNode assertion)
{
  if (!ite->getContainsVisitor()->containsTermITE(assertion))
  {
    return assertion;
  }
  Node result = rewrite(ite->simpITE(assertion));
  if (!options().smt.simpWithCare)
  {
    return result;
  }
  verbose(2) << "starting simplifyWithCare()" << std::endl;
  Node postSimpWithCare = ite->simplifyWithCare(result);
  verbose(2) << "ending simplifyWithCare()"
             << " post simplifyWithCare()" << postSimpWithCare.getId()
             << std::endl;
  return rewrite(postSimpWithCare);
}

bool ITESimp::doneSimpITE(AssertionPipeline* assertionsToPreprocess)
{
  bool result = true;
  if (d_iteUtilities.simpIteDidALotOfWorkHeuristic()
      && options().smt.simpIteCompress)
  {
    result = d_iteUtilities.compress(assertionsToPreprocess);
  }
  // The arithmetic steps (reductions of arithmetic ITEs and substitutions
  // learned from the assertions) wait for the arithmetic ITE utilities.
  return result;
}

PreprocessingPassResult ITESimp::applyInternal(
    AssertionPipeline* assertionsToPreprocess)
{
  d_preprocContext->spendResource(Resource::PreprocessStep);
  size_t size = assertionsToPreprocess->size();
  for (size_t i = 0; i < size; ++i)
  {
    d_preprocContext->spendResource(Resource::PreprocessStep);
    Node simp = simpITE(&d_iteUtilities, (*assertionsToPreprocess)[i]);
    assertionsToPreprocess->replace(
        i, simp, nullptr, TrustId::PREPROCESS_ITE_SIMP);
    if (assertionsToPreprocess->isInConflict())
    {
      return PreprocessingPassResult::CONFLICT;
    }
  }
  return doneSimpITE(assertionsToPreprocess)
             ? PreprocessingPassResult::NO_CONFLICT
             : PreprocessingPassResult::CONFLICT;
}

}  // namespace tovra::internal::preprocessing::passes
