// Update selection of the linear equality module: speculating a move of
// one non-basic variable along its column with the borders it reaches, the
// preference rules between candidate updates and between variables, and
// the entering variable of the dual simplex.
#include <algorithm>
#include <ostream>

#include "theory/arith/linear/constraint.h"
#include "theory/arith/linear/linear_equality.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory::arith::linear {

Border::Border()
    : d_bound(NullConstraint),
      d_areFixing(false),
      d_entry(nullptr),
      d_upperbound(false)
{
}

Border::Border(ConstraintP l,
               const DeltaRational& diff,
               bool areFixing,
               const Tableau::Entry* en,
               bool isUpperBound)
    : d_bound(l),
      d_diff(diff),
      d_areFixing(areFixing),
      d_entry(en),
      d_upperbound(isUpperBound)
{
}

Border::Border(ConstraintP l,
               const DeltaRational& diff,
               bool areFixing,
               bool isUpperBound)
    : Border(l, diff, areFixing, nullptr, isUpperBound)
{
}

void Border::output(std::ostream& out) const
{
  out << "{Border"
      << ", " << d_bound->getVariable() << ", " << d_bound->getValue() << ", "
      << d_diff << ", " << (d_areFixing ? 1 : 0) << ", "
      << (d_upperbound ? 1 : 0);
  if (ownBorder())
  {
    out << ", ownBorder";
  }
  else
  {
    out << ", " << d_entry->getCoefficient();
  }
  out << ", " << d_bound << "}";
}

bool BorderHeap::BorderHeapCmp::operator()(const Border& a,
                                           const Border& b) const
{
  return d_nbDirection > 0 ? a.d_diff > b.d_diff : a.d_diff < b.d_diff;
}

BorderHeap::BorderHeap(int dir)
    : d_dir(dir),
      d_cmp{dir},
      d_heapSize(0),
      d_possibleFixes(0),
      d_numZeroes(0)
{
}

void BorderHeap::push_back(const Border& b)
{
  d_vec.push_back(b);
  if (b.d_areFixing)
  {
    ++d_possibleFixes;
  }
  if (b.isZero())
  {
    ++d_numZeroes;
  }
  d_heapSize = d_vec.size();
}

void BorderHeap::clear()
{
  d_vec.clear();
  d_heapSize = 0;
  d_possibleFixes = 0;
  d_numZeroes = 0;
}

void BorderHeap::make_heap()
{
  std::make_heap(d_vec.begin(), d_vec.end(), d_cmp);
  d_heapSize = d_vec.size();
}

void BorderHeap::dropNonZeroes()
{
  d_vec.erase(std::remove_if(d_vec.begin(),
                             d_vec.end(),
                             [](const Border& b) { return !b.isZero(); }),
              d_vec.end());
  d_heapSize = d_vec.size();
}

void BorderHeap::pop_heap()
{
  std::pop_heap(d_vec.begin(),
                d_vec.begin() + static_cast<std::ptrdiff_t>(d_heapSize),
                d_cmp);
  --d_heapSize;
}

void LinearEqualityModule::clearSpeculative()
{
  d_increasing.clear();
  d_decreasing.clear();
  d_upperBoundDifference.reset();
  d_lowerBoundDifference.reset();
}

UpdateInfo LinearEqualityModule::speculativeUpdate(
    ArithVar nb, const Rational& focusCoeff, UpdatePreferenceFunction pref)
{
  const DeltaRational& nbAssign = d_variables.getAssignment(nb);
  if (d_variables.hasUpperBound(nb))
  {
    ConstraintP ub = d_variables.getUpperBoundConstraint(nb);
    d_upperBoundDifference = ub->getValue() - nbAssign;
    d_increasing.push_back(Border(ub, *d_upperBoundDifference, false, true));
  }
  if (d_variables.hasLowerBound(nb))
  {
    ConstraintP lb = d_variables.getLowerBoundConstraint(nb);
    d_lowerBoundDifference = lb->getValue() - nbAssign;
    d_decreasing.push_back(Border(lb, *d_lowerBoundDifference, false, false));
  }
  for (auto i = d_tableau.getColumn(nb).begin(); !i.atEnd(); ++i)
  {
    const Tableau::Entry& entry = *i;
    if (accumulateBorder(entry, true))
    {
      clearSpeculative();
      return mkConflictUpdate(entry, true);
    }
    if (accumulateBorder(entry, false))
    {
      clearSpeculative();
      return mkConflictUpdate(entry, false);
    }
  }
  UpdateInfo selected;
  BorderHeap& first = focusCoeff.sgn() > 0 ? d_increasing : d_decreasing;
  BorderHeap& second = focusCoeff.sgn() > 0 ? d_decreasing : d_increasing;
  handleBorders(selected, nb, focusCoeff, first, 0, pref);
  int fixesRemaining =
      selected.errorsChangeIsKnown() ? 1 - selected.errorsChange() : 1;
  handleBorders(selected, nb, focusCoeff, second, fixesRemaining, pref);
  clearSpeculative();
  return selected;
}

bool LinearEqualityModule::accumulateBorder(const Tableau::Entry& entry,
                                            bool ub)
{
  ArithVar currBasic = d_tableau.rowIndexToBasic(entry.getRowIndex());
  ConstraintP bound = ub ? d_variables.getUpperBoundConstraint(currBasic)
                         : d_variables.getLowerBoundConstraint(currBasic);
  if (bound == NullConstraint)
  {
    return false;
  }
  const Rational& coeff = entry.getCoefficient();
  DeltaRational diff = bound->getValue() - d_variables.getAssignment(currBasic);
  DeltaRational nbDiff = diff / coeff;
  if (!nbDiff.isZero() && willBeInConflictAfterPivot(entry, nbDiff, ub))
  {
    return true;
  }
  bool areFixing = ub ? diff.sgn() < 0 : diff.sgn() > 0;
  Border border(bound, nbDiff, areFixing, &entry, ub);
  int s = nbDiff.sgn();
  if (s > 0 || (s == 0 && ((ub && coeff.sgn() > 0) || (!ub && coeff.sgn() < 0))))
  {
    d_increasing.push_back(border);
  }
  else
  {
    d_decreasing.push_back(border);
  }
  return false;
}

bool LinearEqualityModule::willBeInConflictAfterPivot(
    const Tableau::Entry& entry, const DeltaRational& nbDiff, bool bToUB) const
{
  int nbSgn = nbDiff.sgn();
  if (nbSgn > 0)
  {
    if (!d_upperBoundDifference.has_value() || nbDiff <= *d_upperBoundDifference)
    {
      return false;
    }
  }
  else
  {
    if (!d_lowerBoundDifference.has_value() || nbDiff >= *d_lowerBoundDifference)
    {
      return false;
    }
  }
  ArithVar nb = entry.getColVar();
  RowIndex ridx = entry.getRowIndex();
  ArithVar basic = d_tableau.rowIndexToBasic(ridx);
  BoundCounts counts = d_btracking.get(ridx).atBounds();
  BoundCounts basicAt = d_variables.atBoundCounts(basic);
  BoundCounts nbAt = d_variables.atBoundCounts(nb);
  int coeffSgn = entry.getCoefficient().sgn();
  uint32_t eq = d_variables.boundsAreEqual(basic) ? 1 : 0;
  uint32_t n = d_tableau.getRowLength(ridx);
  uint32_t lower = counts.lowerBoundCount() - basicAt.upperBoundCount()
                   - (coeffSgn < 0 ? nbAt.upperBoundCount() : nbAt.lowerBoundCount())
                   + ((bToUB || eq) ? 1 : 0);
  uint32_t upper = counts.upperBoundCount() - basicAt.lowerBoundCount()
                   - (coeffSgn < 0 ? nbAt.lowerBoundCount() : nbAt.upperBoundCount())
                   + ((!bToUB || eq) ? 1 : 0);
  uint32_t chosen;
  if (nbSgn > 0)
  {
    chosen = coeffSgn < 0 ? lower : upper;
  }
  else
  {
    chosen = coeffSgn < 0 ? upper : lower;
  }
  return chosen + 1 == n;
}

UpdateInfo LinearEqualityModule::mkConflictUpdate(const Tableau::Entry& entry,
                                                  bool ub) const
{
  ArithVar currBasic = d_tableau.rowIndexToBasic(entry.getRowIndex());
  ArithVar nb = entry.getColVar();
  ConstraintP bound = ub ? d_variables.getUpperBoundConstraint(currBasic)
                         : d_variables.getLowerBoundConstraint(currBasic);
  const Rational& coeff = entry.getCoefficient();
  DeltaRational nbDiff =
      (bound->getValue() - d_variables.getAssignment(currBasic)) / coeff;
  return UpdateInfo::conflict(nb, nbDiff, coeff, bound);
}

void LinearEqualityModule::pop_block(BorderHeap& heap,
                                     int& brokenInBlock,
                                     int& fixesRemaining,
                                     int& negErrorChange)
{
  DeltaRational blockValue = heap.top().d_diff;
  while (!heap.empty() && heap.top().d_diff == blockValue)
  {
    bool fixing = heap.top().d_areFixing;
    heap.pop_heap();
    if (fixing)
    {
      --fixesRemaining;
      ++negErrorChange;
    }
    else
    {
      ++brokenInBlock;
    }
  }
}

Rational LinearEqualityModule::updateCoefficient(
    std::vector<Border>::const_iterator startBlock,
    std::vector<Border>::const_iterator endBlock)
{
  Rational sum(0);
  for (auto i = startBlock; i != endBlock; ++i)
  {
    const Border& b = *i;
    if (b.ownBorder())
    {
      sum += b.d_upperbound ? d_negOne : d_one;
    }
    else if (b.d_areFixing == b.d_upperbound)
    {
      sum += b.getCoefficient();
    }
    else
    {
      sum -= b.getCoefficient();
    }
  }
  return sum;
}

void LinearEqualityModule::handleBorders(UpdateInfo& selectedUpdate,
                                         ArithVar nb,
                                         const Rational& focusCoeff,
                                         BorderHeap& heap,
                                         int minimumFixes,
                                         UpdatePreferenceFunction pref)
{
  int fixesRemaining = heap.possibleFixes();
  if (heap.empty())
  {
    return;
  }
  if (heap.possibleFixes() - heap.numZeroes() < minimumFixes)
  {
    if (minimumFixes > 0)
    {
      return;
    }
    heap.dropNonZeroes();
  }
  int negErrorChange = 0;
  heap.make_heap();
  DeltaRational lastDistance;
  Rational effectiveCoefficient = focusCoeff;
  DeltaRational totalFocusChange;
  int focusSgn = focusCoeff.sgn();
  while (!heap.empty())
  {
    if (negErrorChange + fixesRemaining < minimumFixes)
    {
      break;
    }
    if (negErrorChange + fixesRemaining == minimumFixes
        && effectiveCoefficient.sgn() != focusSgn)
    {
      break;
    }
    int brokenInBlock = 0;
    std::vector<Border>::const_iterator endBlock = heap.end();
    pop_block(heap, brokenInBlock, fixesRemaining, negErrorChange);
    std::vector<Border>::const_iterator startBlock = heap.end();
    const DeltaRational& blockValue = startBlock->d_diff;
    totalFocusChange += (blockValue - lastDistance) * effectiveCoefficient;
    int focusChangeSgn = totalFocusChange.sgn();
    for (auto i = startBlock; i != endBlock; ++i)
    {
      const Border& b = *i;
      bool candidate = negErrorChange > 0
                       || (negErrorChange == 0 && focusChangeSgn > 0)
                       || (minimumFixes <= 0 && !b.ownBorder());
      if (!candidate)
      {
        continue;
      }
      UpdateInfo proposal(nb, heap.direction());
      if (b.ownBorder())
      {
        proposal.witnessedUpdate(
            b.d_diff, b.d_bound, -negErrorChange, focusChangeSgn);
      }
      else
      {
        proposal.update(b.d_diff,
                        b.getCoefficient(),
                        b.d_bound,
                        -negErrorChange,
                        focusChangeSgn);
      }
      if (selectedUpdate.unbounded() || (this->*pref)(selectedUpdate, proposal))
      {
        selectedUpdate = proposal;
      }
    }
    effectiveCoefficient += updateCoefficient(startBlock, endBlock);
    negErrorChange -= brokenInBlock;
    lastDistance = blockValue;
  }
}

bool LinearEqualityModule::basicsAtBounds(const UpdateInfo& u) const
{
  ArithVar nonbasic = u.nonbasic();
  ArithVar basic = u.leaving();
  int coeffSgn = u.getCoefficient().sgn();
  RowIndex ridx = d_tableau.basicToRowIndex(basic);
  BoundCounts counts = d_btracking.get(ridx).atBounds();
  BoundCounts basicAt = d_variables.atBoundCounts(basic);
  BoundCounts nbAt = d_variables.atBoundCounts(nonbasic);
  ConstraintP limiting = u.limiting();
  uint32_t toUB = limiting->isUpperBound() || limiting->isEquality() ? 1 : 0;
  uint32_t toLB = limiting->isLowerBound() || limiting->isEquality() ? 1 : 0;
  uint32_t n = d_tableau.getRowLength(ridx);
  uint32_t lower = counts.lowerBoundCount() - basicAt.upperBoundCount()
                   - (coeffSgn < 0 ? nbAt.upperBoundCount() : nbAt.lowerBoundCount())
                   + toUB;
  uint32_t upper = counts.upperBoundCount() - basicAt.lowerBoundCount()
                   - (coeffSgn < 0 ? nbAt.lowerBoundCount() : nbAt.upperBoundCount())
                   + toLB;
  uint32_t chosen;
  if (u.nonbasicDirection() >= 0)
  {
    chosen = coeffSgn < 0 ? upper : lower;
  }
  else
  {
    chosen = coeffSgn < 0 ? lower : upper;
  }
  return chosen + 1 == n;
}

uint32_t LinearEqualityModule::updateProduct(const UpdateInfo& u) const
{
  uint32_t product = d_tableau.getColLength(u.nonbasic());
  if (u.describesPivot())
  {
    product += d_tableau.basicRowLength(u.leaving());
  }
  return product;
}

bool LinearEqualityModule::preferWitness(const UpdateInfo& u,
                                         const UpdateInfo& v,
                                         bool heuristic) const
{
  WitnessImprovement uw = u.getWitness(!heuristic);
  WitnessImprovement vw = v.getWitness(!heuristic);
  if (uw != vw)
  {
    return vw < uw;
  }
  switch (uw)
  {
    case ErrorDropped:
      if (v.errorsChange() != u.errorsChange())
      {
        return v.errorsChange() < u.errorsChange();
      }
      return preferNeitherBound(u, v);
    case BlandsDegenerate:
      if (u.nonbasic() != v.nonbasic())
      {
        return v.nonbasic() < u.nonbasic();
      }
      if (u.nonbasicDelta().isZero() != v.nonbasicDelta().isZero())
      {
        return v.nonbasicDelta().isZero();
      }
      return v.leaving() <= u.leaving();
    case AntiProductive: return v.nonbasic() <= u.nonbasic();
    case ConflictFound:
    case FocusImproved:
    case HeuristicDegenerate: return preferNeitherBound(u, v);
    default: Unreachable();
  }
  return false;
}

bool LinearEqualityModule::preferNeitherBound(const UpdateInfo& u,
                                              const UpdateInfo& v) const
{
  bool uHas = d_variables.hasEitherBound(u.nonbasic());
  bool vHas = d_variables.hasEitherBound(v.nonbasic());
  if (uHas != vHas)
  {
    return uHas;
  }
  if (u.describesPivot() && v.describesPivot())
  {
    bool uEq = d_variables.boundsAreEqual(u.leaving());
    bool vEq = d_variables.boundsAreEqual(v.leaving());
    if (uEq != vEq)
    {
      return vEq;
    }
  }
  return constrainedMin(u, v);
}

bool LinearEqualityModule::constrainedMin(const UpdateInfo& u,
                                          const UpdateInfo& v) const
{
  if (u.describesPivot() && v.describesPivot())
  {
    bool uAtBounds = basicsAtBounds(u);
    bool vAtBounds = basicsAtBounds(v);
    if (uAtBounds != vAtBounds)
    {
      return vAtBounds;
    }
  }
  uint32_t uProd = updateProduct(u);
  uint32_t vProd = updateProduct(v);
  if (uProd != vProd)
  {
    return vProd < uProd;
  }
  return v.nonbasic() <= u.nonbasic();
}

bool LinearEqualityModule::preferFrozen(const UpdateInfo& u,
                                        const UpdateInfo& v) const
{
  if (u.describesPivot() && v.describesPivot())
  {
    bool uEq = d_variables.boundsAreEqual(u.leaving());
    bool vEq = d_variables.boundsAreEqual(v.leaving());
    if (uEq != vEq)
    {
      return vEq;
    }
    bool uAtBounds = basicsAtBounds(u);
    bool vAtBounds = basicsAtBounds(v);
    if (uAtBounds != vAtBounds)
    {
      return vAtBounds;
    }
  }
  uint32_t uProd = updateProduct(u);
  uint32_t vProd = updateProduct(v);
  if (uProd != vProd)
  {
    return vProd < uProd;
  }
  return v.nonbasic() <= u.nonbasic();
}

ArithVar LinearEqualityModule::minVarOrder(ArithVar x, ArithVar y) const
{
  return x <= y ? x : y;
}

ArithVar LinearEqualityModule::minColLength(ArithVar x, ArithVar y) const
{
  uint32_t xl = d_tableau.getColLength(x);
  uint32_t yl = d_tableau.getColLength(y);
  if (xl != yl)
  {
    return xl < yl ? x : y;
  }
  return minVarOrder(x, y);
}

ArithVar LinearEqualityModule::minRowLength(ArithVar x, ArithVar y) const
{
  uint32_t xl = d_tableau.basicRowLength(x);
  uint32_t yl = d_tableau.basicRowLength(y);
  if (xl != yl)
  {
    return xl < yl ? x : y;
  }
  return minVarOrder(x, y);
}

ArithVar LinearEqualityModule::minBoundAndColLength(ArithVar x,
                                                    ArithVar y) const
{
  bool xHas = d_variables.hasEitherBound(x);
  bool yHas = d_variables.hasEitherBound(y);
  if (xHas != yHas)
  {
    return xHas ? y : x;
  }
  return minColLength(x, y);
}

ArithVar LinearEqualityModule::minBy(const ArithVarVec& vec,
                                     VarPreferenceFunction pf) const
{
  if (vec.empty())
  {
    return ARITHVAR_SENTINEL;
  }
  ArithVar sel = vec.front();
  for (size_t i = 1; i < vec.size(); ++i)
  {
    sel = (this->*pf)(sel, vec[i]);
  }
  return sel;
}

namespace {

/** Whether the entry (nb, a) can move the basic variable the right way. */
bool canRepair(const ArithVariables& vars,
               ArithVar nb,
               int sgn,
               bool above)
{
  bool increaseNb = above ? sgn < 0 : sgn > 0;
  return increaseNb ? vars.strictlyBelowUpperBound(nb)
                    : vars.strictlyAboveLowerBound(nb);
}

}  // namespace

ArithVar LinearEqualityModule::selectSlack(bool above,
                                           ArithVar x,
                                           VarPreferenceFunction pf) const
{
  ArithVar slack = ARITHVAR_SENTINEL;
  for (auto i = d_tableau.getRowOf(x).begin(); !i.atEnd(); ++i)
  {
    ArithVar nb = i->getColVar();
    if (nb == x
        || !canRepair(d_variables, nb, i->getCoefficient().sgn(), above))
    {
      continue;
    }
    slack = slack == ARITHVAR_SENTINEL ? nb : (this->*pf)(slack, nb);
  }
  return slack;
}

const Tableau::Entry* LinearEqualityModule::selectSlackEntry(ArithVar x,
                                                            bool above) const
{
  for (auto i = d_tableau.getRowOf(x).begin(); !i.atEnd(); ++i)
  {
    ArithVar nb = i->getColVar();
    if (nb != x && canRepair(d_variables, nb, i->getCoefficient().sgn(), above))
    {
      return &*i;
    }
  }
  return nullptr;
}

}  // namespace tovra::internal::theory::arith::linear
