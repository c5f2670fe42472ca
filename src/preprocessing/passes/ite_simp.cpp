#include "preprocessing/passes/ite_simp.h"

#include "options/options.h"
#include "preprocessing/assertion_pipeline.h"
#include "preprocessing/preprocessing_pass_context.h"
#include "theory/arith/arith_ite_utils.h"
#include "theory/logic_info.h"
#include "theory/trust_substitutions.h"
#include "util/resource_manager.h"
#include "util/statistics_registry.h"

namespace tovra::internal::preprocessing::passes {

ITESimp::Statistics::Statistics(StatisticsRegistry& reg)
    : d_arithSubstitutionsAdded(reg.registerInt(
        "preprocessing::passes::ITESimp::ArithSubstitutionsAdded", true))
{
}

ITESimp::ITESimp(PreprocessingPassContext* preprocContext)
    : PreprocessingPass(preprocContext, "ite-simp"),
      d_iteUtilities(preprocContext->getEnv()),
      d_statistics(statisticsRegistry())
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
  bool heavy = d_iteUtilities.simpIteDidALotOfWorkHeuristic();
  bool result = true;
  if (heavy && options().smt.simpIteCompress)
  {
    result = d_iteUtilities.compress(assertionsToPreprocess);
  }
  if (!logicInfo().isTheoryEnabled(theory::THEORY_ARITH) || heavy
      || options().base.incremental)
  {
    return result;
  }
  simpArithITEs(assertionsToPreprocess);
  return result;
}

void ITESimp::simpArithITEs(AssertionPipeline* assertionsToPreprocess)
{
  theory::arith::ArithIteUtils aiteu(
      d_env,
      *d_iteUtilities.getContainsVisitor(),
      d_preprocContext->getTopLevelSubstitutions().get());
  util::ContainsTermITEVisitor& contains = *d_iteUtilities.getContainsVisitor();
  AssertionPipeline& ap = *assertionsToPreprocess;
  bool anyIte = false;
  for (size_t i = 0, n = ap.size(); i < n; ++i)
  {
    Node a = ap[i];
    if (!contains.containsTermITE(a))
    {
      continue;
    }
    Node v = aiteu.reduceVariablesInItes(a);
    if (v != a)
    {
      Node g = aiteu.reduceConstantIteByGCD(v);
      ap.replace(i, rewrite(g), nullptr, TrustId::PREPROCESS_ITE_SIMP);
    }
    anyIte = true;
  }
  if (anyIte)
  {
    return;
  }
  unsigned before = aiteu.getSubCount();
  aiteu.learnSubstitutions(ap.ref());
  unsigned after = aiteu.getSubCount();
  if (after <= before)
  {
    return;
  }
  d_statistics.d_arithSubstitutionsAdded += after - before;
  // The substitutions are applied only when they, with the reductions,
  // change some assertion.
  bool changes = false;
  for (size_t i = 0, n = ap.size(); i < n && !changes; ++i)
  {
    Node c = rewrite(aiteu.applySubstitutions(ap[i]));
    changes = aiteu.reduceConstantIteByGCD(aiteu.reduceVariablesInItes(c)) != c;
  }
  if (!changes)
  {
    return;
  }
  for (size_t i = 0, n = ap.size(); i < n; ++i)
  {
    Node c = rewrite(aiteu.applySubstitutions(ap[i]));
    Node m = rewrite(
        aiteu.reduceConstantIteByGCD(aiteu.reduceVariablesInItes(c)));
    ap.replace(i, m, nullptr, TrustId::PREPROCESS_ITE_SIMP);
  }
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
