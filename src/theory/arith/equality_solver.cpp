#include "theory/arith/equality_solver.h"

#include "expr/node_manager.h"
#include "theory/arith/inference_manager.h"
#include "theory/arith/linear/congruence_manager.h"
#include "theory/ee/equality_engine.h"
#include "theory/theory_state.h"

namespace tovra::internal::theory::arith {

EqualitySolver::EqualitySolver(Env& env,
                               TheoryState& astate,
                               InferenceManager& aim)
    : EnvObj(env),
      d_astate(astate),
      d_aim(aim),
      d_notify(*this),
      d_ee(nullptr),
      d_propLits(context()),
      d_acm(nullptr)
{
}

EqualitySolver::~EqualitySolver() {}

bool EqualitySolver::needsEqualityEngine(EeSetupInfo& esi)
{
  esi.d_notify = &d_notify;
  esi.d_name = "arith::ee";
  return true;
}

void EqualitySolver::finishInit()
{
  d_ee = d_astate.getEqualityEngine();
  for (Kind k : {kind::NONLINEAR_MULT,
                 kind::EXPONENTIAL,
                 kind::SINE,
                 kind::IAND,
                 kind::PIAND,
                 kind::POW2})
  {
    d_ee->addFunctionKind(k, false, false);
  }
}

void EqualitySolver::setCongruenceManager(linear::ArithCongruenceManager* acm)
{
  d_acm = acm;
}

bool EqualitySolver::preNotifyFact(TNode atom, bool, TNode, bool, bool)
{
  return atom.getKind() != kind::EQUAL;
}

TrustNode EqualitySolver::explain(TNode lit)
{
  if (d_acm != nullptr)
  {
    return d_acm->canExplain(lit) ? d_acm->explain(lit) : TrustNode::null();
  }
  if (d_propLits.contains(lit))
  {
    return d_aim.explainLit(lit);
  }
  return TrustNode::null();
}

bool EqualitySolver::propagateLit(Node lit)
{
  if (d_acm != nullptr)
  {
    return d_acm->propagate(lit);
  }
  if (d_aim.hasPropagated(lit))
  {
    return true;
  }
  d_propLits.insert(lit);
  return d_aim.propagateLit(lit);
}

void EqualitySolver::conflictEqConstantMerge(TNode a, TNode b)
{
  if (d_acm != nullptr)
  {
    d_acm->propagate(a.eqNode(b));
    return;
  }
  d_aim.conflictEqConstantMerge(a, b);
}

bool EqualitySolver::EqualitySolverNotify::eqNotifyTriggerPredicate(
    TNode predicate, bool value)
{
  return d_es.propagateLit(value ? Node(predicate) : predicate.notNode());
}

bool EqualitySolver::EqualitySolverNotify::eqNotifyTriggerTermEquality(
    TheoryId, TNode t1, TNode t2, bool value)
{
  Node eq = t1.eqNode(t2);
  return d_es.propagateLit(value ? eq : eq.notNode());
}

void EqualitySolver::EqualitySolverNotify::eqNotifyConstantTermMerge(TNode t1,
                                                                     TNode t2)
{
  d_es.conflictEqConstantMerge(t1, t2);
}

}  // namespace tovra::internal::theory::arith
