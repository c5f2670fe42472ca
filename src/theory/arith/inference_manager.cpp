#include "theory/arith/inference_manager.h"

#include "options/options.h"
#include "theory/theory.h"
#include "theory/theory_state.h"

namespace tovra::internal::theory::arith {

namespace {

/** The lemma formula of lem. */
Node lemmaOf(SimpleTheoryLemma& lem, LemmaProperty& p)
{
  return lem.processLemma(p).getNode();
}

}  // namespace

InferenceManager::InferenceManager(Env& env, Theory& ta, TheoryState& s)
    : InferenceManagerBuffered(env, ta, s, "theory::arith::", true),
      d_trackPropagations(options().arith.arithEqSolver),
      d_propagatedLits(context())
{
}

void InferenceManager::addPendingLemma(std::unique_ptr<SimpleTheoryLemma> lem,
                                       bool isWaiting)
{
  LemmaProperty p = LemmaProperty::NONE;
  Node n = lemmaOf(*lem, p);
  if (hasCachedLemma(n, p))
  {
    return;
  }
  if (isEntailedFalse(*lem))
  {
    if (isWaiting)
    {
      d_waitingLemmas.clear();
    }
    else
    {
      clearPendingLemmas();
      d_state.notifyInConflict();
    }
  }
  if (isWaiting)
  {
    d_waitingLemmas.push_back(std::move(lem));
  }
  else
  {
    InferenceManagerBuffered::addPendingLemma(std::move(lem));
  }
}

void InferenceManager::addPendingLemma(const SimpleTheoryLemma& lem,
                                       bool isWaiting)
{
  addPendingLemma(std::make_unique<SimpleTheoryLemma>(lem), isWaiting);
}

void InferenceManager::addPendingLemma(const Node& lemma,
                                       InferenceId inftype,
                                       ProofGenerator* pg,
                                       bool isWaiting,
                                       LemmaProperty p)
{
  addPendingLemma(std::make_unique<SimpleTheoryLemma>(inftype, lemma, p, pg),
                  isWaiting);
}

void InferenceManager::flushWaitingLemmas()
{
  for (std::unique_ptr<SimpleTheoryLemma>& lem : d_waitingLemmas)
  {
    InferenceManagerBuffered::addPendingLemma(std::move(lem));
  }
  d_waitingLemmas.clear();
}

void InferenceManager::clearWaitingLemmas() { d_waitingLemmas.clear(); }

bool InferenceManager::hasUsed() { return hasSent() || hasPending(); }

bool InferenceManager::hasWaitingLemma() const
{
  return !d_waitingLemmas.empty();
}

size_t InferenceManager::numWaitingLemmas() const
{
  return d_waitingLemmas.size();
}

bool InferenceManager::hasCachedLemma(TNode lem, LemmaProperty p)
{
  return TheoryInferenceManager::hasCachedLemma(rewrite(lem), p);
}

bool InferenceManager::cacheLemma(TNode lem, LemmaProperty p)
{
  return TheoryInferenceManager::cacheLemma(rewrite(lem), p);
}

bool InferenceManager::propagateLit(TNode lit)
{
  if (d_trackPropagations)
  {
    d_propagatedLits.insert(lit);
  }
  return TheoryInferenceManager::propagateLit(lit);
}

bool InferenceManager::hasPropagated(TNode lit) const
{
  return d_propagatedLits.contains(lit);
}

bool InferenceManager::isEntailedFalse(SimpleTheoryLemma& lem)
{
  if (!options().arith.nlExtEntConf)
  {
    return false;
  }
  LemmaProperty p = LemmaProperty::NONE;
  Node neg = rewrite(lemmaOf(lem, p).negate());
  return d_state.getValuation()
      .entailmentCheck(options::TheoryOfMode::Type, neg)
      .first;
}

}  // namespace tovra::internal::theory::arith
