// The theory engine as the preprocessing passes' door to the theories: it
// finds the theory that owns a term and forwards the request, refusing
// terms of theories outside the logic.
#include <sstream>

#include "expr/node_algorithm.h"
#include "options/options.h"
#include "proof/lazy_proof.h"
#include "proof/trust_id.h"
#include "smt/env.h"
#include "theory/builtin/proof_checker.h"
#include "theory/engine/theory_engine.h"
#include "theory/engine/relevance_manager.h"
#include "theory/theory_model.h"
#include "util/exception.h"

namespace tovra::internal {

using namespace theory;

TrustNode TheoryEngine::ppRewrite(TNode term, std::vector<SkolemLemma>& lems)
{
  TheoryId tid = d_env.theoryOf(term);
  if (tid != THEORY_SAT_SOLVER && !isTheoryEnabled(tid))
  {
    std::stringstream ss;
    ss << logicRefusal(tid)
       << ", but got a term for that theory during solving." << std::endl
       << "The term:" << std::endl
       << term;
    throw LogicException(ss.str());
  }
  TrustNode trn = d_theoryTable[tid]->ppRewrite(term, lems);
  if (d_lazyProof != nullptr)
  {
    Node tidn = builtin::BuiltinProofRuleChecker::mkTheoryIdNode(
        nodeManager(), tid);
    for (SkolemLemma& skl : lems)
    {
      if (skl.d_lemma.getGenerator() != nullptr)
      {
        continue;
      }
      Node proven = skl.d_lemma.getProven();
      d_lazyProof->addTrustedStep(
          proven, TrustId::THEORY_PREPROCESS_LEMMA, {}, {tidn});
      skl.d_lemma = TrustNode::mkTrustLemma(proven, d_lazyProof.get());
    }
  }
  return trn;
}

TrustNode TheoryEngine::ppStaticRewrite(TNode term)
{
  TheoryId tid = d_env.theoryOf(term);
  if (tid == THEORY_SAT_SOLVER || isTheoryEnabled(tid))
  {
    return d_theoryTable[tid]->ppStaticRewrite(term);
  }
  TrustNode trn = d_theoryTable[THEORY_BUILTIN]->ppStaticRewrite(term);
  if (trn.isNull())
  {
    std::stringstream ss;
    ss << logicRefusal(tid)
       << ", but got a preprocessing-time term for that theory." << std::endl
       << "The term:" << std::endl
       << term;
    throw LogicException(ss.str());
  }
  return trn;
}

void TheoryEngine::ppStaticLearn(TNode in, std::vector<TrustNode>& learned)
{
  d_interrupted = false;
  for (TheoryId id : {THEORY_UF, THEORY_ARITH, THEORY_BV})
  {
    d_theoryTable[id]->ppStaticLearn(in, learned);
  }
}

PreprocessAssertStatus TheoryEngine::solve(TrustNode tliteral,
                                           TrustSubstitutionMap& subs)
{
  d_interrupted = false;
  TNode literal = tliteral.getNode();
  TNode atom = literal.getKind() == kind::NOT ? literal[0] : literal;
  TheoryId tid = d_env.theoryOf(atom);
  if (tid != THEORY_SAT_SOLVER && !isTheoryEnabled(tid))
  {
    return PreprocessAssertStatus::UNSOLVED;
  }
  return d_theoryTable[tid]->ppAssert(tliteral, subs);
}

bool TheoryEngine::isLegalElimination(TNode x, TNode t)
{
  if (expr::hasSubterm(t, x, false))
  {
    return false;
  }
  if (x.getType() != t.getType())
  {
    return false;
  }
  if (!options().smt.produceModels || options().smt.modelVarElimUneval)
  {
    return true;
  }
  return getModel()->isLegalElimination(t);
}

void TheoryEngine::notifyPreprocessedAssertions(
    const std::vector<Node>& assertions)
{
  for (TheoryId id = THEORY_BUILTIN; id < THEORY_SAT_SOLVER; ++id)
  {
    if (d_theoryTable[id] != nullptr)
    {
      d_theoryTable[id]->ppNotifyAssertions(assertions);
    }
  }
  if (d_relManager != nullptr)
  {
    d_relManager->notifyPreprocessedAssertions(assertions, true);
  }
}

}  // namespace tovra::internal
