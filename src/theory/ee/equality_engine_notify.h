// The listener through which an equality engine reports new classes,
// merges, conflicts between constants, disequalities and its triggers.
#ifndef TOVRA__THEORY__EE__EQUALITY_ENGINE_NOTIFY_H
#define TOVRA__THEORY__EE__EQUALITY_ENGINE_NOTIFY_H

#include "expr/node.h"
#include "theory/theory_id.h"

namespace tovra::internal::theory::eq {

/**
 * Operations returning bool answer false to report a conflict; the engine
 * then stops the current merge and stays in conflict until a pop. A
 * listener may call back into the engine: what it asserts is queued and
 * processed by the running propagation.
 */
class EqualityEngineNotify
{
 public:
  virtual ~EqualityEngineNotify() {}

  /** A trigger predicate or equality has become decided. */
  virtual bool eqNotifyTriggerPredicate(TNode predicate, bool value) = 0;
  /**
   * Two trigger terms of the theory tag are now equal (value true) or
   * disequal (value false); t1 is the one with the smaller node id.
   */
  virtual bool eqNotifyTriggerTermEquality(TheoryId tag,
                                           TNode t1,
                                           TNode t2,
                                           bool value) = 0;
  /** Two distinct constants would be merged: the engine is in conflict. */
  virtual void eqNotifyConstantTermMerge(TNode t1, TNode t2) = 0;
  /** A term other than an equality got a class of its own. */
  virtual void eqNotifyNewClass(TNode t) = 0;
  /** The class of t2 was merged into that of t1. */
  virtual void eqNotifyMerge(TNode t1, TNode t2) = 0;
  /** A disequality not known before is about to be asserted. */
  virtual void eqNotifyDisequal(TNode t1, TNode t2, TNode reason) = 0;
};

/** Accepts every notification and does nothing. */
class EqualityEngineNotifyNone : public EqualityEngineNotify
{
 public:
  bool eqNotifyTriggerPredicate(TNode predicate, bool value) override
  {
    return true;
  }
  bool eqNotifyTriggerTermEquality(TheoryId tag,
                                   TNode t1,
                                   TNode t2,
                                   bool value) override
  {
    return true;
  }
  void eqNotifyConstantTermMerge(TNode t1, TNode t2) override {}
  void eqNotifyNewClass(TNode t) override {}
  void eqNotifyMerge(TNode t1, TNode t2) override {}
  void eqNotifyDisequal(TNode t1, TNode t2, TNode reason) override {}
};

}  // namespace tovra::internal::theory::eq

#endif
