// The default receiver of a theory's equality-engine notifications: trigger
// predicates and trigger-term equalities become propagations, a merge of
// two distinct constants becomes a conflict, all through the theory's
// inference manager.
#ifndef TOVRA__THEORY__THEORY_EQ_NOTIFY_H
#define TOVRA__THEORY__THEORY_EQ_NOTIFY_H

#include "expr/node.h"
#include "theory/theory_inference_manager.h"
#include "theory/ee/equality_engine_notify.h"

namespace tovra::internal::theory {

class TheoryEqNotifyClass : public eq::EqualityEngineNotify
{
 public:
  explicit TheoryEqNotifyClass(TheoryInferenceManager& im) : d_im(im) {}
  ~TheoryEqNotifyClass() override {}

  /** False when the propagation met a conflict. */
  bool eqNotifyTriggerPredicate(TNode predicate, bool value) override
  {
    return d_im.propagateLit(value ? Node(predicate) : predicate.notNode());
  }
  bool eqNotifyTriggerTermEquality(TheoryId tag,
                                   TNode t1,
                                   TNode t2,
                                   bool value) override
  {
    Node eq = t1.eqNode(t2);
    return d_im.propagateLit(value ? eq : eq.notNode());
  }
  void eqNotifyConstantTermMerge(TNode t1, TNode t2) override
  {
    d_im.conflictEqConstantMerge(t1, t2);
  }
  void eqNotifyNewClass(TNode t) override {}
  void eqNotifyMerge(TNode t1, TNode t2) override {}
  void eqNotifyDisequal(TNode t1, TNode t2, TNode reason) override {}

 protected:
  TheoryInferenceManager& d_im;
};

}  // namespace tovra::internal::theory

#endif
