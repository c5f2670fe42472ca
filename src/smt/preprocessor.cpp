#include "smt/preprocessor.h"

#include "options/options.h"
#include "preprocessing/assertion_pipeline.h"
#include "preprocessing/preprocessing_pass_context.h"
#include "smt/env.h"
#include "theory/trust_substitutions.h"
#include "util/exception.h"

namespace tovra::internal::smt {

Preprocessor::Preprocessor(Env& env, SolverEngineStatistics& stats)
    : EnvObj(env),
      d_proofGenerator(nullptr),
      d_circuitPropagator(env, true, true),
      d_assertionsProcessed(userContext(), false),
      d_processor(env, stats)
{
}

Preprocessor::~Preprocessor() {}

void Preprocessor::finishInit(TheoryEngine* te,
                              prop::PropEngine* pe,
                              PreprocessProofGenerator* pppg)
{
  if (pppg != nullptr && d_proofGenerator == nullptr)
  {
    // Proofs of the circuit propagator are not supported yet.
    throwNotYetSupported("proofs of preprocessing");
  }
  // The passes point to the context: they go first.
  d_processor.cleanup();
  d_ppContext = std::make_unique<preprocessing::PreprocessingPassContext>(
      d_env, te, pe, &d_circuitPropagator);
  d_processor.finishInit(d_ppContext.get());
}

bool Preprocessor::process(preprocessing::AssertionPipeline& ap)
{
  if (ap.size() == 0)
  {
    return true;
  }
  if (d_assertionsProcessed.get() && options().base.incremental)
  {
    ap.enableStoreSubstsInAsserts();
  }
  else
  {
    ap.disableStoreSubstsInAsserts();
  }
  bool noConflict = d_processor.apply(ap);
  if (options().base.incremental)
  {
    d_ppContext->recordSymbolsInAssertions(ap.ref());
  }
  d_assertionsProcessed = true;
  return noConflict;
}

std::vector<Node> Preprocessor::getLearnedLiterals() const
{
  if (d_ppContext == nullptr)
  {
    return {};
  }
  return d_ppContext->getLearnedLiterals();
}

void Preprocessor::clearLearnedLiterals()
{
  d_circuitPropagator.getLearnedLiterals().clear();
}

Node Preprocessor::applySubstitutions(TNode n)
{
  return d_env.getTopLevelSubstitutions().apply(n);
}

void Preprocessor::applySubstitutions(std::vector<Node>& ns)
{
  for (Node& n : ns)
  {
    Node sn = applySubstitutions(n);
    if (sn != n)
    {
      n = sn;
    }
  }
}

void Preprocessor::cleanup() { d_processor.cleanup(); }

}  // namespace tovra::internal::smt
