// The care-graph part of the theory base class: shared terms and the pairs
// of them whose equality matters to the theory.
#include "theory/theory.h"
#include "theory/theory_state.h"
#include "theory/ee/equality_engine.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory {

void Theory::addSharedTerm(TNode t)
{
  if (d_theoryState != nullptr)
  {
    d_theoryState->addSharedTerm(t);
  }
  notifySharedTerm(t);
  if (d_equalityEngine != nullptr)
  {
    d_equalityEngine->addTriggerTerm(t, d_id);
  }
}

void Theory::getCareGraph(CareGraph* careGraph)
{
  CodeTimer timer(d_computeCareGraphTime);
  // Cleared also when computeCareGraph throws.
  struct Target
  {
    Target(CareGraph*& target, CareGraph* graph) : d_target(target)
    {
      d_target = graph;
    }
    ~Target() { d_target = nullptr; }
    CareGraph*& d_target;
  } target(d_careGraph, careGraph);
  computeCareGraph();
}

void Theory::computeCareGraph()
{
  AlwaysAssert(d_theoryState != nullptr)
      << identify() << " computes the default care graph without a state";
  const context::CDList<TNode>& shared = d_theoryState->getSharedTerms();
  for (uint64_t i = 0, n = shared.size(); i < n; ++i)
  {
    TNode a = shared[i];
    TypeNode type = a.getType();
    for (uint64_t j = i + 1; j < n; ++j)
    {
      TNode b = shared[j];
      if (b.getType() != type)
      {
        continue;
      }
      EqualityStatus es = d_valuation.getEqualityStatus(a, b);
      if (es != EQUALITY_TRUE_AND_PROPAGATED
          && es != EQUALITY_FALSE_AND_PROPAGATED)
      {
        addCarePair(a, b);
      }
    }
  }
}

void Theory::addCarePair(TNode t1, TNode t2)
{
  AlwaysAssert(d_careGraph != nullptr)
      << "care pairs are added only while a care graph is computed";
  d_careGraph->insert(CarePair(t1, t2, d_id));
}

void Theory::addCarePairArgs(TNode a, TNode b)
{
  AlwaysAssert(a.getNumChildren() == b.getNumChildren())
      << "care pair of applications with different numbers of arguments";
  for (uint32_t k = 0, n = a.getNumChildren(); k < n; ++k)
  {
    TNode x = a[k];
    TNode y = b[k];
    if (!d_equalityEngine->isTriggerTerm(x, d_id)
        || !d_equalityEngine->isTriggerTerm(y, d_id)
        || d_equalityEngine->areEqual(x, y))
    {
      continue;
    }
    addCarePair(d_equalityEngine->getTriggerTermRepresentative(x, d_id),
                d_equalityEngine->getTriggerTermRepresentative(y, d_id));
  }
}

void Theory::processCarePairArgs(TNode a, TNode b)
{
  if (!d_theoryState->areEqual(a, b))
  {
    addCarePairArgs(a, b);
  }
}

bool Theory::areCareDisequal(TNode x, TNode y)
{
  if (d_equalityEngine->hasTerm(x) && d_equalityEngine->hasTerm(y)
      && d_equalityEngine->areDisequal(x, y, false))
  {
    return true;
  }
  if (!d_equalityEngine->isTriggerTerm(x, d_id)
      || !d_equalityEngine->isTriggerTerm(y, d_id))
  {
    return false;
  }
  EqualityStatus es = d_valuation.getEqualityStatus(
      d_equalityEngine->getTriggerTermRepresentative(x, d_id),
      d_equalityEngine->getTriggerTermRepresentative(y, d_id));
  return es == EQUALITY_FALSE_AND_PROPAGATED || es == EQUALITY_FALSE
         || es == EQUALITY_FALSE_IN_MODEL;
}

}  // namespace tovra::internal::theory
