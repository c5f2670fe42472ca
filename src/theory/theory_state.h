// A theory's view of the current search: its equality engine, a
// context-dependent conflict flag, the terms it shares with other theories
// and its valuation. Its equality questions also work for terms the
// equality engine has never seen.
#ifndef TOVRA__THEORY__THEORY_STATE_H
#define TOVRA__THEORY__THEORY_STATE_H

#include <vector>

#include "context/cdlist.h"
#include "context/cdo.h"
#include "expr/node.h"
#include "smt/env_obj.h"
#include "theory/assertion.h"
#include "theory/theory_id.h"
#include "theory/valuation.h"

namespace tovra::internal::theory {

namespace eq {
class EqualityEngine;
}

class TheoryState : protected EnvObj
{
 public:
  TheoryState(Env& env, Valuation val);
  ~TheoryState() override;

  /** Set by the theory once the engine has assigned equality engines. */
  void setEqualityEngine(eq::EqualityEngine* ee) { d_ee = ee; }
  /** Null until set. */
  eq::EqualityEngine* getEqualityEngine() const { return d_ee; }

  /** Whether the equality engine has t; false without one. */
  virtual bool hasTerm(TNode t) const;
  /** Adds t to the equality engine as an ordinary term. */
  virtual void addTerm(TNode t);
  /** The representative of t's class, or t when the engine lacks it. */
  virtual Node getRepresentative(TNode t) const;
  /** Same term, or both in the engine and equal there. */
  virtual bool areEqual(TNode a, TNode b) const;
  /**
   * Disequal in the engine, or distinct constants (the terms themselves or
   * the constants representing their classes).
   */
  virtual bool areDisequal(TNode a, TNode b) const;
  /** Appends the members of a's class, representative first; or a. */
  virtual void getEquivalenceClass(TNode a, std::vector<Node>& eqc) const;
  /** Appends literals explaining why a and b are disequal. */
  void explainDisequal(TNode a, TNode b, std::vector<Node>& exp);
  /**
   * Watches predicate p in the equality engine, or only adds it as a term
   * when the SAT solver already has a value for it.
   */
  void addEqualityEngineTriggerPredicate(TNode p);

  /** Sets the conflict flag until the SAT context pops below this level. */
  virtual void notifyInConflict();
  virtual bool isInConflict() const;

  /** Called by the theory for every term it shares with other theories. */
  void addSharedTerm(TNode t) { d_sharedTerms.push_back(t); }
  /** In the order of registration. */
  const context::CDList<TNode>& getSharedTerms() const
  {
    return d_sharedTerms;
  }

  virtual bool isSatLiteral(TNode lit) const;
  virtual bool hasSatValue(TNode lit, bool& value) const;
  TheoryModel* getModel();
  SortInference* getSortInference();
  AssertionIterator factsBegin(TheoryId tid);
  AssertionIterator factsEnd(TheoryId tid);
  Valuation& getValuation() { return d_valuation; }

 protected:
  Valuation d_valuation;
  /** Not owned; null until set. */
  eq::EqualityEngine* d_ee;
  context::CDO<bool> d_conflict;
  /** Kept alive by the theory engine's shared-terms database. */
  context::CDList<TNode> d_sharedTerms;
};

}  // namespace tovra::internal::theory

#endif
