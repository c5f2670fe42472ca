// Assignment updates, pivots, row-count tracking, row values and bounds,
// row propagation and conflicts of the linear equality module.
#include "theory/arith/linear/linear_equality.h"

#include "theory/arith/linear/constraint.h"
#include "util/statistics_registry.h"

namespace tovra::internal::theory::arith::linear {

LinearEqualityModule::Statistics::Statistics(StatisticsRegistry& sr)
    : d_statPivots(sr.registerInt("theory::arith::pivots", true)),
      d_statUpdates(sr.registerInt("theory::arith::updates", true)),
      d_pivotTime(sr.registerTimer("theory::arith::pivotTime", true)),
      d_adjTime(sr.registerTimer("theory::arith::adjTime", true)),
      d_weakeningAttempts(
          sr.registerInt("theory::arith::weakening::attempts", true)),
      d_weakeningSuccesses(
          sr.registerInt("theory::arith::weakening::success", true)),
      d_weakenings(sr.registerInt("theory::arith::weakening::total", true)),
      d_weakenTime(sr.registerTimer("theory::arith::weakening::time", true)),
      d_forceTime(sr.registerTimer("theory::arith::forcing::time", true))
{
}

LinearEqualityModule::LinearEqualityModule(StatisticsRegistry& sr,
                                           ArithVariables& vars,
                                           Tableau& t,
                                           DenseMap<BoundsInfo>& boundTracking,
                                           ArithVarCallBack& f)
    : d_variables(vars),
      d_tableau(t),
      d_basicVariableUpdates(f),
      d_increasing(1),
      d_decreasing(-1),
      d_one(1),
      d_negOne(-1),
      d_btracking(boundTracking),
      d_areTracking(false),
      d_trackCallback(this),
      d_statistics(sr)
{
}

bool LinearEqualityModule::TrackingCallback::canUseRow(RowIndex ridx) const
{
  ArithVar basic = d_linEq->getTableau().rowIndexToBasic(ridx);
  return d_linEq->d_btracking.contains(
      d_linEq->getTableau().basicToRowIndex(basic));
}

void LinearEqualityModule::updateUntracked(ArithVar x, const DeltaRational& v)
{
  ++d_statistics.d_statUpdates;
  DeltaRational diff = v - d_variables.getAssignment(x);
  for (auto i = d_tableau.getColumn(x).begin(); !i.atEnd(); ++i)
  {
    const Tableau::Entry& e = *i;
    ArithVar b = d_tableau.rowIndexToBasic(e.getRowIndex());
    d_variables.setAssignment(
        b, d_variables.getAssignment(b) + diff * e.getCoefficient());
    d_basicVariableUpdates(b);
  }
  d_variables.setAssignment(x, v);
}

void LinearEqualityModule::updateTracked(ArithVar x, const DeltaRational& v)
{
  CodeTimer timer(d_statistics.d_adjTime);
  ++d_statistics.d_statUpdates;
  DeltaRational diff = v - d_variables.getAssignment(x);
  BoundCounts xBefore = d_variables.atBoundCounts(x);
  d_variables.setAssignment(x, v);
  BoundCounts xAfter = d_variables.atBoundCounts(x);
  bool xChanged = xBefore != xAfter;
  for (auto i = d_tableau.getColumn(x).begin(); !i.atEnd(); ++i)
  {
    const Tableau::Entry& e = *i;
    RowIndex ridx = e.getRowIndex();
    ArithVar b = d_tableau.rowIndexToBasic(ridx);
    BoundCounts bBefore = d_variables.atBoundCounts(b);
    d_variables.setAssignment(
        b, d_variables.getAssignment(b) + diff * e.getCoefficient());
    BoundCounts bAfter = d_variables.atBoundCounts(b);
    BoundsInfo& counts = d_btracking.get(ridx);
    if (xChanged)
    {
      counts.addInAtBoundChange(e.getCoefficient().sgn(), xBefore, xAfter);
    }
    if (bBefore != bAfter)
    {
      counts.addInAtBoundChange(-1, bBefore, bAfter);
    }
    d_basicVariableUpdates(b);
  }
}

void LinearEqualityModule::updateMany(const DenseMap<DeltaRational>& many)
{
  for (ArithVar nb : many)
  {
    if (d_tableau.isBasic(nb))
    {
      continue;
    }
    const DeltaRational& newValue = many.get(nb);
    if (newValue != d_variables.getAssignment(nb))
    {
      update(nb, newValue);
    }
  }
}

void LinearEqualityModule::pivotAndUpdate(ArithVar b,
                                          ArithVar x,
                                          const DeltaRational& v)
{
  CodeTimer timer(d_statistics.d_pivotTime);
  RowIndex ridx = d_tableau.basicToRowIndex(b);
  const Rational& a = d_tableau.findEntry(ridx, x).getCoefficient();
  DeltaRational theta = (v - d_variables.getAssignment(b)) / a;
  updateTracked(x, d_variables.getAssignment(x) + theta);
  ++d_statistics.d_statPivots;
  d_tableau.pivot(b, x, d_trackCallback);
  d_basicVariableUpdates(x);
}

void LinearEqualityModule::forceNewBasis(const DenseSet& newBasis)
{
  CodeTimer timer(d_statistics.d_forceTime);
  DenseSet needsToBeAdded;
  for (ArithVar b : newBasis)
  {
    if (!d_tableau.isBasic(b))
    {
      needsToBeAdded.add(b);
    }
  }
  while (!needsToBeAdded.empty())
  {
    ArithVar toRemove = ARITHVAR_SENTINEL;
    ArithVar toAdd = ARITHVAR_SENTINEL;
    for (ArithVar x : needsToBeAdded)
    {
      uint32_t best = 0;
      for (auto i = d_tableau.getColumn(x).begin(); !i.atEnd(); ++i)
      {
        ArithVar basic = d_tableau.rowIndexToBasic(i->getRowIndex());
        if (newBasis.contains(basic))
        {
          continue;
        }
        uint32_t len = d_tableau.getRowLength(i->getRowIndex());
        if (toRemove == ARITHVAR_SENTINEL || len < best)
        {
          toRemove = basic;
          best = len;
        }
      }
      if (toRemove != ARITHVAR_SENTINEL)
      {
        toAdd = x;
        break;
      }
    }
    if (toAdd == ARITHVAR_SENTINEL)
    {
      // No remaining variable can replace a basic variable outside the
      // desired basis.
      return;
    }
    d_tableau.pivot(toRemove, toAdd, d_trackCallback);
    d_basicVariableUpdates(toAdd);
    needsToBeAdded.remove(toAdd);
  }
}

void LinearEqualityModule::applySolution(
    const DenseSet& newBasis, const DenseMap<DeltaRational>& newValues)
{
  forceNewBasis(newBasis);
  updateMany(newValues);
}

void LinearEqualityModule::substitutePlusTimesConstant(ArithVar to,
                                                       ArithVar from,
                                                       const Rational& mult)
{
  d_tableau.substitutePlusTimesConstant(to, from, mult, d_trackCallback);
}

void LinearEqualityModule::directlyAddToCoefficient(ArithVar row,
                                                    ArithVar col,
                                                    const Rational& mult)
{
  d_tableau.manipulateRowEntry(
      d_tableau.basicToRowIndex(row), col, mult, d_trackCallback);
}

void LinearEqualityModule::trackRowIndex(RowIndex ridx)
{
  d_btracking.set(ridx, computeRowBoundInfo(ridx, true));
}

BoundsInfo LinearEqualityModule::computeRowBoundInfo(RowIndex ridx,
                                                     bool inQueue) const
{
  BoundsInfo bi;
  for (auto i = d_tableau.getRow(ridx).begin(); !i.atEnd(); ++i)
  {
    BoundsInfo v = d_variables.selectBoundsInfo(i->getColVar(), inQueue);
    bi.addInSgn(v, i->getCoefficient().sgn());
  }
  return bi;
}

void LinearEqualityModule::includeBoundUpdate(ArithVar v,
                                              const BoundsInfo& prev)
{
  BoundsInfo curr = d_variables.boundsInfo(v);
  bool atChanged = curr.atBounds() != prev.atBounds();
  bool hasChanged = curr.hasBounds() != prev.hasBounds();
  for (auto i = d_tableau.getColumn(v).begin(); !i.atEnd(); ++i)
  {
    BoundsInfo& counts = d_btracking.get(i->getRowIndex());
    int32_t sgn = i->getCoefficient().sgn();
    if (atChanged)
    {
      counts.addInAtBoundChange(sgn, prev.atBounds(), curr.atBounds());
    }
    if (hasChanged)
    {
      counts.addInHasBoundChange(sgn, prev.hasBounds(), curr.hasBounds());
    }
  }
}

void LinearEqualityModule::trackingCoefficientChange(RowIndex ridx,
                                                     ArithVar nb,
                                                     int oldSgn,
                                                     int currSgn)
{
  BoundsInfo& counts = d_btracking.get(ridx);
  BoundsInfo nbInfo = d_variables.boundsInfo(nb);
  if (!nbInfo.atBounds().isZero())
  {
    counts.addInAtBoundChange(1,
                              nbInfo.atBounds().multiplyBySgn(oldSgn),
                              nbInfo.atBounds().multiplyBySgn(currSgn));
  }
  if (!nbInfo.hasBounds().isZero())
  {
    counts.addInHasBoundChange(1,
                               nbInfo.hasBounds().multiplyBySgn(oldSgn),
                               nbInfo.hasBounds().multiplyBySgn(currSgn));
  }
}

void LinearEqualityModule::trackingMultiplyRow(RowIndex ridx, int sgn)
{
  if (sgn < 0)
  {
    BoundsInfo& counts = d_btracking.get(ridx);
    counts = counts.multiplyBySgn(-1);
  }
}

bool LinearEqualityModule::nonbasicsAtLowerBounds(ArithVar basic) const
{
  RowIndex ridx = d_tableau.basicToRowIndex(basic);
  uint32_t length = d_tableau.getRowLength(ridx);
  uint32_t atLower = d_btracking.get(ridx).atBounds().lowerBoundCount();
  if (atLower == length)
  {
    return true;
  }
  if (atLower + 1 == length)
  {
    return d_variables.cmpAssignmentUpperBound(basic) != 0;
  }
  return false;
}

bool LinearEqualityModule::nonbasicsAtUpperBounds(ArithVar basic) const
{
  RowIndex ridx = d_tableau.basicToRowIndex(basic);
  uint32_t length = d_tableau.getRowLength(ridx);
  uint32_t atUpper = d_btracking.get(ridx).atBounds().upperBoundCount();
  if (atUpper == length)
  {
    return true;
  }
  if (atUpper + 1 == length)
  {
    return d_variables.cmpAssignmentLowerBound(basic) != 0;
  }
  return false;
}

DeltaRational LinearEqualityModule::computeRowValue(ArithVar x,
                                                    bool useSafe) const
{
  DeltaRational sum;
  for (auto i = d_tableau.getRowOf(x).begin(); !i.atEnd(); ++i)
  {
    ArithVar nb = i->getColVar();
    if (nb == x)
    {
      continue;
    }
    sum += d_variables.getAssignment(nb, useSafe) * i->getCoefficient();
  }
  return sum;
}

ArithVar LinearEqualityModule::basicWithStaleBoundCounts() const
{
  for (auto i = d_tableau.beginBasic(); i != d_tableau.endBasic(); ++i)
  {
    RowIndex ridx = d_tableau.basicToRowIndex(*i);
    if (!d_btracking.contains(ridx)
        || !(d_btracking.get(ridx) == computeRowBoundInfo(ridx, false)))
    {
      return *i;
    }
  }
  return ARITHVAR_SENTINEL;
}

ArithVar LinearEqualityModule::basicOffItsRow() const
{
  for (auto i = d_tableau.beginBasic(); i != d_tableau.endBasic(); ++i)
  {
    if (computeRowValue(*i, false) != d_variables.getAssignment(*i))
    {
      return *i;
    }
  }
  return ARITHVAR_SENTINEL;
}

DeltaRational LinearEqualityModule::computeRowBound(RowIndex ridx,
                                                    bool rowUb,
                                                    ArithVar skip) const
{
  DeltaRational sum;
  for (auto i = d_tableau.getRow(ridx).begin(); !i.atEnd(); ++i)
  {
    ArithVar v = i->getColVar();
    if (v == skip)
    {
      continue;
    }
    const Rational& a = i->getCoefficient();
    bool vUb = rowUb == (a.sgn() > 0);
    const DeltaRational& bound =
        vUb ? d_variables.getUpperBound(v) : d_variables.getLowerBound(v);
    sum += bound * a;
  }
  return sum;
}

const Tableau::Entry* LinearEqualityModule::rowLacksBound(RowIndex ridx,
                                                         bool rowUb,
                                                         ArithVar skip) const
{
  for (auto i = d_tableau.getRow(ridx).begin(); !i.atEnd(); ++i)
  {
    ArithVar v = i->getColVar();
    if (v == skip)
    {
      continue;
    }
    bool vUb = rowUb == (i->getCoefficient().sgn() > 0);
    bool has = vUb ? d_variables.hasUpperBound(v) : d_variables.hasLowerBound(v);
    if (!has)
    {
      return &*i;
    }
  }
  return nullptr;
}

void LinearEqualityModule::propagateRow(ConstraintCPVec& into,
                                        RowIndex ridx,
                                        bool rowUp,
                                        ConstraintP c,
                                        RationalVectorP farkas) const
{
  if (farkas != nullptr)
  {
    farkas->push_back(Rational(0));
  }
  ArithVar v = c->getVariable();
  int32_t sgn = rowUp ? 1 : -1;
  for (auto i = d_tableau.getRow(ridx).begin(); !i.atEnd(); ++i)
  {
    ArithVar nb = i->getColVar();
    const Rational& a = i->getCoefficient();
    if (nb == v)
    {
      if (farkas != nullptr)
      {
        farkas->front() = a * Rational(sgn);
      }
      continue;
    }
    bool selectUb = rowUp == (a.sgn() > 0);
    ConstraintCP bound = selectUb ? d_variables.getUpperBoundConstraint(nb)
                                  : d_variables.getLowerBoundConstraint(nb);
    into.push_back(bound);
    if (farkas != nullptr)
    {
      farkas->push_back(a * Rational(sgn));
    }
  }
}

void LinearEqualityModule::propagateBasicFromRow(NodeManager* nm,
                                                 ConstraintP c,
                                                 bool produceProofs)
{
  ArithVar basic = c->getVariable();
  RowIndex ridx = d_tableau.basicToRowIndex(basic);
  ConstraintCPVec bounds;
  RationalVector coeffs;
  propagateRow(bounds,
               ridx,
               c->isUpperBound(),
               c,
               produceProofs ? &coeffs : nullptr);
  c->impliedByFarkas(nm, bounds, produceProofs ? &coeffs : nullptr, false);
  c->tryToPropagate();
}

ConstraintP LinearEqualityModule::weakestExplanation(bool aboveUpper,
                                                     DeltaRational& surplus,
                                                     ArithVar v,
                                                     const Rational& coeff,
                                                     bool& anyWeakening,
                                                     ArithVar) const
{
  int sgn = coeff.sgn();
  bool ub = aboveUpper ? (sgn < 0) : (sgn > 0);
  ConstraintP c = ub ? d_variables.getUpperBoundConstraint(v)
                     : d_variables.getLowerBoundConstraint(v);
  while (true)
  {
    ConstraintP weaker = ub ? c->getStrictlyWeakerUpperBound(true, true)
                            : c->getStrictlyWeakerLowerBound(true, true);
    if (weaker == NullConstraint)
    {
      return c;
    }
    DeltaRational diff = aboveUpper ? c->getValue() - weaker->getValue()
                                    : weaker->getValue() - c->getValue();
    DeltaRational cost = diff * coeff;
    if (surplus <= cost)
    {
      return c;
    }
    ++d_statistics.d_weakenings;
    anyWeakening = true;
    surplus = surplus - cost;
    c = weaker;
  }
}

ConstraintCP LinearEqualityModule::minimallyWeakConflict(
    NodeManager* nm,
    bool aboveUpper,
    ArithVar basicVar,
    FarkasConflictBuilder& fcs) const
{
  CodeTimer timer(d_statistics.d_weakenTime);
  const DeltaRational& assignment = d_variables.getAssignment(basicVar);
  DeltaRational surplus =
      aboveUpper ? assignment - d_variables.getUpperBound(basicVar)
                 : d_variables.getLowerBound(basicVar) - assignment;
  bool anyWeakenings = false;
  for (auto i = d_tableau.getRowOf(basicVar).begin(); !i.atEnd(); ++i)
  {
    ArithVar v = i->getColVar();
    const Rational& coeff = i->getCoefficient();
    ConstraintP c = weakestExplanation(
        aboveUpper, surplus, v, coeff, anyWeakenings, basicVar);
    fcs.addConstraint(c, coeff, aboveUpper ? d_negOne : d_one);
    if (v == basicVar)
    {
      fcs.makeLastConsequent();
    }
  }
  ConstraintCP conflicted = fcs.commitConflict(nm);
  ++d_statistics.d_weakeningAttempts;
  if (anyWeakenings)
  {
    ++d_statistics.d_weakeningSuccesses;
  }
  return conflicted;
}

}  // namespace tovra::internal::theory::arith::linear
