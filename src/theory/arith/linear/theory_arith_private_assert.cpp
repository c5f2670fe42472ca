// Fact intake: asserted literals become constraints and bounds, with the
// conflicts that bounds alone show.
#include "expr/node_manager.h"
#include "proof/proof_node_manager.h"
#include "theory/arith/arith_proof_utilities.h"
#include "theory/arith/linear/linear_solver.h"
#include "theory/arith/linear/theory_arith_private.h"
#include "theory/theory_state.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory::arith::linear {

bool TheoryArithPrivate::preNotifyFact(TNode fact)
{
  ConstraintP curr = constraintFromFactQueue(fact);
  if (curr == NullConstraint)
  {
    return false;
  }
  return assertionCases(curr);
}

ConstraintP TheoryArithPrivate::constraintFromFactQueue(TNode assertion)
{
  Kind simpleKind = Comparison::comparisonKind(assertion);
  ConstraintP constraint = d_constraintDb.lookup(assertion);
  if (constraint == NullConstraint)
  {
    bool isDistinct = simpleKind == kind::DISTINCT;
    Node reEq = rewrite(isDistinct ? assertion[0] : assertion);
    if (reEq.getKind() == kind::CONST_BOOLEAN)
    {
      if (reEq.getConst<bool>() == isDistinct)
      {
        std::shared_ptr<ProofNode> pf;
        if (isProofEnabled())
        {
          Node fact(assertion);
          std::shared_ptr<ProofNode> assume = d_proofManager->mkAssume(fact);
          std::shared_ptr<ProofNode> bottom = ensurePredTransform(
              d_proofManager, assume, nodeManager()->mkConst(false));
          std::vector<Node> assumptions{fact};
          pf = d_proofManager->mkScope(bottom, assumptions, true, false);
        }
        raiseBlackBoxConflict(Node(assertion), pf);
      }
      return NullConstraint;
    }
    if (d_setUpTerms.find(reEq) == d_setUpTerms.end())
    {
      setupAtom(reEq);
    }
    Node reAssertion = isDistinct ? reEq.notNode() : reEq;
    constraint = d_constraintDb.lookup(reAssertion);
    if (Node(assertion) != reAssertion)
    {
      d_assertionsWithOtherLiteral.insert(Node(assertion), constraint);
    }
  }
  if (constraint->assertedToTheTheory())
  {
    return NullConstraint;
  }
  bool inConflict = constraint->getNegation()->hasProof();
  constraint->setAssertedToTheTheory(assertion, inConflict);
  if (!constraint->hasProof())
  {
    constraint->setAssumption(inConflict);
  }
  if (inConflict)
  {
    raiseConflict(constraint->getNegation(), InferenceId::ARITH_CONF_FACT_QUEUE);
    return NullConstraint;
  }
  return constraint;
}

bool TheoryArithPrivate::assertionCases(ConstraintP constraint)
{
  ArithVar x = constraint->getVariable();
  switch (constraint->getType())
  {
    case UpperBound:
      if (d_varTable.isInteger(x) && constraint->getValue().getDeltaPart().sgn() < 0)
      {
        ConstraintP floor = constraint->getFloor();
        if (!floor->hasProof())
        {
          bool inConflict = floor->getNegation()->hasProof();
          floor->impliedByIntTighten(constraint, inConflict);
          floor->tryToPropagate();
          if (inConflict)
          {
            raiseConflict(floor, InferenceId::ARITH_TIGHTEN_FLOOR);
            return true;
          }
        }
        return AssertUpper(floor);
      }
      return AssertUpper(constraint);
    case LowerBound:
      if (d_varTable.isInteger(x) && constraint->getValue().getDeltaPart().sgn() > 0)
      {
        ConstraintP ceiling = constraint->getCeiling();
        if (!ceiling->hasProof())
        {
          bool inConflict = ceiling->getNegation()->hasProof();
          ceiling->impliedByIntTighten(constraint, inConflict);
          ceiling->tryToPropagate();
          if (inConflict)
          {
            raiseConflict(ceiling, InferenceId::ARITH_TIGHTEN_CEIL);
            return true;
          }
        }
        return AssertLower(ceiling);
      }
      return AssertLower(constraint);
    case Equality: return AssertEquality(constraint);
    case Disequality: return AssertDisequality(constraint);
    default: Unreachable();
  }
  return false;
}

bool TheoryArithPrivate::AssertLower(ConstraintP constraint)
{
  ArithVar x_i = constraint->getVariable();
  const DeltaRational& c_i = constraint->getValue();
  if (d_varTable.cmpToLowerBound(x_i, c_i) <= 0)
  {
    return false;
  }
  int cmpToUB = d_varTable.cmpToUpperBound(x_i, c_i);
  if (cmpToUB > 0)
  {
    ConstraintP ubc = d_varTable.getUpperBoundConstraint(x_i);
    constraint->getNegation()->impliedByUnate(nodeManager(), ubc, true);
    raiseConflict(constraint, InferenceId::ARITH_CONF_LOWER);
    ++d_statistics.d_statAssertLowerConflicts;
    return true;
  }
  if (cmpToUB == 0)
  {
    if (d_varTable.isInteger(x_i))
    {
      d_fixedIntegerVars.push(x_i);
    }
    ConstraintP ub = d_varTable.getUpperBoundConstraint(x_i);
    if (d_congruenceInUse
        && (!d_congruence.isWatched(x_i) || c_i.sgn() != 0))
    {
      d_congruence.equalsConstant(constraint, ub);
    }
    const ValueCollection& vc = constraint->getValueCollection();
    if (vc.hasEquality())
    {
      ConstraintP eq = vc.getEquality();
      ConstraintP diseq = vc.getDisequality();
      bool triConflict = diseq->hasProof();
      if (!eq->hasProof())
      {
        eq->impliedByTrichotomy(constraint, ub, triConflict);
        eq->tryToPropagate();
      }
      if (triConflict)
      {
        ++d_statistics.d_statDisequalityConflicts;
        raiseConflict(eq, InferenceId::ARITH_CONF_TRICHOTOMY);
        return true;
      }
    }
  }
  else
  {
    const ValueCollection& vc = constraint->getValueCollection();
    if (vc.hasDisequality() && vc.getDisequality()->hasProof())
    {
      ConstraintP diseq = vc.getDisequality();
      ConstraintP ub = d_constraintDb.ensureConstraint(
          const_cast<ValueCollection&>(vc), UpperBound);
      ConstraintP negUb = ub->getNegation();
      bool ubInConflict = ub->hasProof();
      if (!negUb->hasProof())
      {
        negUb->impliedByTrichotomy(constraint, diseq, ubInConflict);
        negUb->tryToPropagate();
        if (!ubInConflict)
        {
          d_impliedBoundQueue.push(negUb);
        }
      }
      if (ubInConflict)
      {
        raiseConflict(ub, InferenceId::ARITH_CONF_TRICHOTOMY);
        return true;
      }
    }
  }
  d_recentBoundConstraints.push_back(constraint);
  d_recentBoundConstraints.push_back(d_varTable.getLowerBoundConstraint(x_i));
  d_varTable.setLowerBoundConstraint(constraint);
  if (d_congruenceInUse && d_congruence.isWatched(x_i))
  {
    int sgn = c_i.sgn();
    if (sgn > 0)
    {
      d_congruence.watchedVariableCannotBeZero(constraint);
    }
    else if (sgn == 0 && d_varTable.upperBoundIsZero(x_i))
    {
      zeroDifferenceDetected(x_i);
    }
  }
  d_boundChangedVars.add(x_i);
  if (!d_simplexTableau.isBasic(x_i))
  {
    if (d_varTable.getAssignment(x_i) < c_i)
    {
      d_equalityModule.update(x_i, c_i);
    }
  }
  else
  {
    d_violations.pushSignal(x_i);
  }
  return false;
}

bool TheoryArithPrivate::AssertUpper(ConstraintP constraint)
{
  ArithVar x_i = constraint->getVariable();
  const DeltaRational& c_i = constraint->getValue();
  if (d_varTable.cmpToUpperBound(x_i, c_i) >= 0)
  {
    return false;
  }
  int cmpToLB = d_varTable.cmpToLowerBound(x_i, c_i);
  if (cmpToLB < 0)
  {
    ConstraintP lbc = d_varTable.getLowerBoundConstraint(x_i);
    constraint->getNegation()->impliedByUnate(nodeManager(), lbc, true);
    raiseConflict(constraint, InferenceId::ARITH_CONF_UPPER);
    ++d_statistics.d_statAssertUpperConflicts;
    return true;
  }
  if (cmpToLB == 0)
  {
    if (d_varTable.isInteger(x_i))
    {
      d_fixedIntegerVars.push(x_i);
    }
    ConstraintP lb = d_varTable.getLowerBoundConstraint(x_i);
    if (d_congruenceInUse
        && (!d_congruence.isWatched(x_i) || c_i.sgn() != 0))
    {
      d_congruence.equalsConstant(lb, constraint);
    }
    const ValueCollection& vc = constraint->getValueCollection();
    if (vc.hasEquality())
    {
      ConstraintP eq = vc.getEquality();
      ConstraintP diseq = vc.getDisequality();
      bool triConflict = diseq->hasProof();
      if (!eq->hasProof())
      {
        eq->impliedByTrichotomy(constraint, lb, triConflict);
        eq->tryToPropagate();
      }
      if (triConflict)
      {
        ++d_statistics.d_statDisequalityConflicts;
        raiseConflict(eq, InferenceId::ARITH_CONF_TRICHOTOMY);
        return true;
      }
    }
  }
  else
  {
    const ValueCollection& vc = constraint->getValueCollection();
    if (vc.hasDisequality() && vc.getDisequality()->hasProof())
    {
      ConstraintP diseq = vc.getDisequality();
      ConstraintP lb = d_constraintDb.ensureConstraint(
          const_cast<ValueCollection&>(vc), LowerBound);
      ConstraintP negLb = lb->getNegation();
      bool lbInConflict = lb->hasProof();
      if (!negLb->hasProof())
      {
        negLb->impliedByTrichotomy(constraint, diseq, lbInConflict);
        negLb->tryToPropagate();
        if (!lbInConflict)
        {
          d_impliedBoundQueue.push(negLb);
        }
      }
      if (lbInConflict)
      {
        raiseConflict(lb, InferenceId::ARITH_CONF_TRICHOTOMY);
        return true;
      }
    }
  }
  d_recentBoundConstraints.push_back(constraint);
  d_recentBoundConstraints.push_back(d_varTable.getUpperBoundConstraint(x_i));
  d_varTable.setUpperBoundConstraint(constraint);
  if (d_congruenceInUse && d_congruence.isWatched(x_i))
  {
    int sgn = c_i.sgn();
    if (sgn < 0)
    {
      d_congruence.watchedVariableCannotBeZero(constraint);
    }
    else if (sgn == 0 && d_varTable.lowerBoundIsZero(x_i))
    {
      zeroDifferenceDetected(x_i);
    }
  }
  d_boundChangedVars.add(x_i);
  if (!d_simplexTableau.isBasic(x_i))
  {
    if (d_varTable.getAssignment(x_i) > c_i)
    {
      d_equalityModule.update(x_i, c_i);
    }
  }
  else
  {
    d_violations.pushSignal(x_i);
  }
  return false;
}

bool TheoryArithPrivate::AssertEquality(ConstraintP constraint)
{
  ArithVar x_i = constraint->getVariable();
  const DeltaRational& c_i = constraint->getValue();
  int cmpToLB = d_varTable.cmpToLowerBound(x_i, c_i);
  int cmpToUB = d_varTable.cmpToUpperBound(x_i, c_i);
  if (cmpToLB <= 0 && cmpToUB >= 0)
  {
    return false;
  }
  if (cmpToUB > 0 || cmpToLB < 0)
  {
    ConstraintP cb = cmpToUB > 0 ? d_varTable.getUpperBoundConstraint(x_i)
                                 : d_varTable.getLowerBoundConstraint(x_i);
    constraint->getNegation()->impliedByUnate(nodeManager(), cb, true);
    raiseConflict(constraint, InferenceId::ARITH_CONF_EQ);
    return true;
  }
  if (d_varTable.isInteger(x_i))
  {
    d_fixedIntegerVars.push(x_i);
  }
  d_recentBoundConstraints.push_back(constraint);
  d_recentBoundConstraints.push_back(d_varTable.getLowerBoundConstraint(x_i));
  d_recentBoundConstraints.push_back(d_varTable.getUpperBoundConstraint(x_i));
  d_varTable.setUpperBoundConstraint(constraint);
  d_varTable.setLowerBoundConstraint(constraint);
  if (d_congruenceInUse)
  {
    if (!d_congruence.isWatched(x_i))
    {
      d_congruence.equalsConstant(constraint);
    }
    else if (c_i.sgn() != 0)
    {
      d_congruence.watchedVariableCannotBeZero(constraint);
      d_congruence.equalsConstant(constraint);
    }
    else
    {
      zeroDifferenceDetected(x_i);
    }
  }
  d_boundChangedVars.add(x_i);
  if (!d_simplexTableau.isBasic(x_i))
  {
    if (d_varTable.getAssignment(x_i) != c_i)
    {
      d_equalityModule.update(x_i, c_i);
    }
  }
  else
  {
    d_violations.pushSignal(x_i);
  }
  return false;
}

bool TheoryArithPrivate::AssertDisequality(ConstraintP constraint)
{
  ArithVar x_i = constraint->getVariable();
  const DeltaRational& c_i = constraint->getValue();
  if (d_congruenceInUse && d_congruence.isWatched(x_i) && c_i.sgn() == 0)
  {
    d_congruence.watchedVariableCannotBeZero(constraint);
  }
  const ValueCollection& vc = constraint->getValueCollection();
  if (vc.hasLowerBound() && vc.hasUpperBound())
  {
    ConstraintP lb = vc.getLowerBound();
    ConstraintP ub = vc.getUpperBound();
    if (lb->hasProof() && ub->hasProof())
    {
      ConstraintP eq = constraint->getNegation();
      eq->impliedByTrichotomy(lb, ub, true);
      raiseConflict(constraint, InferenceId::ARITH_CONF_TRICHOTOMY);
      ++d_statistics.d_statDisequalityConflicts;
      return true;
    }
  }
  ValueCollection& mvc = const_cast<ValueCollection&>(vc);
  if (vc.hasLowerBound() && vc.getLowerBound()->hasProof())
  {
    ConstraintP lb = vc.getLowerBound();
    ConstraintP ub = d_constraintDb.ensureConstraint(mvc, UpperBound);
    ConstraintP negUb = ub->getNegation();
    if (!negUb->hasProof())
    {
      negUb->impliedByTrichotomy(constraint, lb, false);
      negUb->tryToPropagate();
      d_impliedBoundQueue.push(negUb);
    }
  }
  if (vc.hasUpperBound() && vc.getUpperBound()->hasProof())
  {
    ConstraintP ub = vc.getUpperBound();
    ConstraintP lb = d_constraintDb.ensureConstraint(mvc, LowerBound);
    ConstraintP negLb = lb->getNegation();
    if (!negLb->hasProof())
    {
      negLb->impliedByTrichotomy(constraint, ub, false);
      negLb->tryToPropagate();
      d_impliedBoundQueue.push(negLb);
    }
  }
  bool split = constraint->isSplit();
  if (!split && c_i == d_varTable.getAssignment(x_i))
  {
    outputTrustedLemma(constraint->split(), InferenceId::ARITH_SPLIT_DEQ);
    return false;
  }
  if (!split && d_varTable.cmpToLowerBound(x_i, c_i) >= 0
      && d_varTable.cmpToUpperBound(x_i, c_i) <= 0)
  {
    d_pendingDisequalities.push(constraint);
    d_varTable.invalidateDelta();
  }
  return false;
}

void TheoryArithPrivate::zeroDifferenceDetected(ArithVar x)
{
  if (!d_congruenceInUse)
  {
    return;
  }
  ConstraintP lb = d_varTable.getLowerBoundConstraint(x);
  ConstraintP ub = d_varTable.getUpperBoundConstraint(x);
  if (lb->isEquality())
  {
    d_congruence.watchedVariableIsZero(lb);
  }
  else if (ub->isEquality())
  {
    d_congruence.watchedVariableIsZero(ub);
  }
  else
  {
    d_congruence.watchedVariableIsZero(lb, ub);
  }
}

void TheoryArithPrivate::revertOutOfConflict()
{
  d_varTable.revertAssignmentChanges();
  clearUpdates();
  d_recentBoundConstraints.clear();
}

}  // namespace tovra::internal::theory::arith::linear
