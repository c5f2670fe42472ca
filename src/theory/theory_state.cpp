#include "theory/theory_state.h"

#include "theory/ee/equality_engine.h"
#include "theory/ee/equality_engine_iterator.h"

namespace tovra::internal::theory {

TheoryState::TheoryState(Env& env, Valuation val)
    : EnvObj(env),
      d_valuation(val),
      d_ee(nullptr),
      d_conflict(context(), false),
      d_sharedTerms(context())
{
}

TheoryState::~TheoryState() {}

bool TheoryState::hasTerm(TNode t) const
{
  return d_ee != nullptr && d_ee->hasTerm(t);
}

void TheoryState::addTerm(TNode t) { d_ee->addTerm(t); }

Node TheoryState::getRepresentative(TNode t) const
{
  return hasTerm(t) ? d_ee->getRepresentative(t) : Node(t);
}

bool TheoryState::areEqual(TNode a, TNode b) const
{
  if (a == b)
  {
    return true;
  }
  return hasTerm(a) && hasTerm(b) && d_ee->areEqual(a, b);
}

bool TheoryState::areDisequal(TNode a, TNode b) const
{
  if (a == b)
  {
    return false;
  }
  bool aHas = hasTerm(a);
  Node ra = a;
  bool aIsConst;
  if (aHas)
  {
    ra = getRepresentative(a);
    aIsConst = ra.isConst();
  }
  else if (!a.isConst())
  {
    return false;
  }
  else
  {
    aIsConst = true;
  }
  if (!hasTerm(b))
  {
    return b.isConst() && aIsConst && ra != b;
  }
  Node rb = getRepresentative(b);
  if (aIsConst)
  {
    if (rb.isConst())
    {
      return ra != rb;
    }
    if (!aHas)
    {
      return false;
    }
  }
  return d_ee->areDisequal(ra, rb, false);
}

void TheoryState::getEquivalenceClass(TNode a,
                                      std::vector<Node>& eqc) const
{
  if (!hasTerm(a))
  {
    eqc.push_back(a);
    return;
  }
  for (eq::EqClassIterator it(getRepresentative(a), d_ee); !it.isFinished();
       ++it)
  {
    eqc.push_back(*it);
  }
}

void TheoryState::explainDisequal(TNode a, TNode b, std::vector<Node>& exp)
{
  if (hasTerm(a) && hasTerm(b) && d_ee->areDisequal(a, b, true))
  {
    exp.push_back(a.eqNode(b).notNode());
    return;
  }
  // The disequality rests on distinct constants representing the classes.
  Node ra = getRepresentative(a);
  if (ra != a)
  {
    exp.push_back(a.eqNode(ra));
  }
  Node rb = getRepresentative(b);
  if (rb != b)
  {
    exp.push_back(b.eqNode(rb));
  }
}

void TheoryState::addEqualityEngineTriggerPredicate(TNode p)
{
  if (d_valuation.hasSatValue(p))
  {
    d_ee->addTerm(p);
  }
  else
  {
    d_ee->addTriggerPredicate(p);
  }
}

void TheoryState::notifyInConflict() { d_conflict = true; }

bool TheoryState::isInConflict() const { return d_conflict; }

bool TheoryState::isSatLiteral(TNode lit) const
{
  return d_valuation.isSatLiteral(lit);
}

bool TheoryState::hasSatValue(TNode lit, bool& value) const
{
  return d_valuation.hasSatValue(lit, value);
}

TheoryModel* TheoryState::getModel() { return d_valuation.getModel(); }

SortInference* TheoryState::getSortInference()
{
  return d_valuation.getSortInference();
}

AssertionIterator TheoryState::factsBegin(TheoryId tid)
{
  return d_valuation.factsBegin(tid);
}

AssertionIterator TheoryState::factsEnd(TheoryId tid)
{
  return d_valuation.factsEnd(tid);
}

}  // namespace tovra::internal::theory
