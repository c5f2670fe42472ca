#include "theory/arith/linear/arith_variables.h"

#include <iostream>
#include <ostream>

#include "expr/type_node.h"
#include "theory/arith/linear/constraint.h"
#include "theory/arith/linear/normal_form.h"

namespace tovra::internal::theory::arith::linear {

ArithVariables::VarInfo::VarInfo()
    : d_var(ARITHVAR_SENTINEL),
      d_lowerBound(NullConstraint),
      d_upperBound(NullConstraint),
      d_cmpToLower(1),
      d_cmpToUpper(-1),
      d_historyCount(0),
      d_type(ArithTypeUnset),
      d_auxiliary(false)
{
}

void ArithVariables::VarInfo::initialize(ArithVar v, Node n, bool aux)
{
  d_var = v;
  d_node = n;
  d_auxiliary = aux;
  bool integral = aux ? Polynomial::parsePolynomial(n).isIntegral()
                      : n.getType().isInteger();
  d_type = integral ? ArithTypeInteger : ArithTypeReal;
}

void ArithVariables::VarInfo::uninitialize()
{
  d_var = ARITHVAR_SENTINEL;
  d_node = Node::null();
}

bool ArithVariables::VarInfo::setAssignment(const DeltaRational& x,
                                            BoundsInfo& prev)
{
  d_assignment = x;
  int32_t cmpUB = d_upperBound == NullConstraint
                      ? -1
                      : d_assignment.cmp(d_upperBound->getValue());
  int32_t cmpLB = d_lowerBound == NullConstraint
                      ? 1
                      : d_assignment.cmp(d_lowerBound->getValue());
  bool changed = (cmpLB == 0) != (d_cmpToLower == 0)
                 || (cmpUB == 0) != (d_cmpToUpper == 0);
  if (changed)
  {
    prev = boundsInfo();
  }
  d_cmpToUpper = cmpUB;
  d_cmpToLower = cmpLB;
  return changed;
}

bool ArithVariables::VarInfo::setLowerBound(ConstraintP c, BoundsInfo& prev)
{
  int32_t cmp = c == NullConstraint ? 1 : d_assignment.cmp(c->getValue());
  bool changed = (cmp == 0) != (d_cmpToLower == 0)
                 || (c == NullConstraint) != (d_lowerBound == NullConstraint);
  if (changed)
  {
    prev = boundsInfo();
  }
  d_lowerBound = c;
  d_cmpToLower = cmp;
  return changed;
}

bool ArithVariables::VarInfo::setUpperBound(ConstraintP c, BoundsInfo& prev)
{
  int32_t cmp = c == NullConstraint ? -1 : d_assignment.cmp(c->getValue());
  bool changed = (cmp == 0) != (d_cmpToUpper == 0)
                 || (c == NullConstraint) != (d_upperBound == NullConstraint);
  if (changed)
  {
    prev = boundsInfo();
  }
  d_upperBound = c;
  d_cmpToUpper = cmp;
  return changed;
}

void ArithVariables::var_iterator::nextInitialized()
{
  while (d_pos != d_vars->end() && !d_vars->get(*d_pos).initialized())
  {
    ++d_pos;
  }
}

ArithVariables::ArithVariables(context::Context* c,
                               RationalCallBack& deltaComputingFunc)
    : d_numberOfVariables(0),
      d_enqueueingBoundCounts(true),
      d_lbRevertHistory(c, LowerBoundCleanUp(this)),
      d_ubRevertHistory(c, UpperBoundCleanUp(this)),
      d_deltaIsSafe(false),
      d_delta(-1),
      d_deltaComputingFunc(deltaComputingFunc)
{
}

ArithVariables::~ArithVariables() {}

ArithVar ArithVariables::allocate(Node n, bool aux)
{
  ArithVar v = allocateVariable();
  initialize(v, n, aux);
  return v;
}

ArithVar ArithVariables::allocateVariable()
{
  if (d_pool.empty())
  {
    attemptToReclaimReleased();
  }
  ArithVar v;
  if (d_pool.empty())
  {
    v = d_numberOfVariables++;
  }
  else
  {
    v = d_pool.back();
    d_pool.pop_back();
  }
  d_vars.set(v, VarInfo());
  return v;
}

void ArithVariables::initialize(ArithVar v, Node n, bool aux)
{
  d_vars.get(v).initialize(v, n, aux);
  d_nodeToArithVar[n] = v;
}

void ArithVariables::releaseArithVar(ArithVar v)
{
  VarInfo& vi = d_vars.get(v);
  d_nodeToArithVar.erase(vi.d_node);
  vi.uninitialize();
  if (d_safeAssignment.contains(v))
  {
    d_safeAssignment.remove(v);
  }
  if (vi.canBeReclaimed())
  {
    d_pool.push_back(v);
  }
  else
  {
    d_released.push_back(v);
  }
}

void ArithVariables::attemptToReclaimReleased()
{
  size_t kept = 0;
  for (ArithVar v : d_released)
  {
    if (d_vars.get(v).canBeReclaimed())
    {
      d_pool.push_back(v);
    }
    else
    {
      d_released[kept++] = v;
    }
  }
  d_released.resize(kept);
}

const DeltaRational& ArithVariables::getAssignment(ArithVar v, bool safe) const
{
  if (safe && d_safeAssignment.contains(v))
  {
    return d_safeAssignment.get(v);
  }
  return d_vars.get(v).d_assignment;
}

const DeltaRational& ArithVariables::getSafeAssignment(ArithVar v) const
{
  return getAssignment(v, true);
}

void ArithVariables::setAssignment(ArithVar v, const DeltaRational& x)
{
  VarInfo& vi = d_vars.get(v);
  if (!d_safeAssignment.contains(v))
  {
    d_safeAssignment.set(v, vi.d_assignment);
  }
  d_deltaIsSafe = false;
  BoundsInfo prev;
  if (vi.setAssignment(x, prev))
  {
    addToBoundQueue(v, prev);
  }
}

void ArithVariables::setAssignment(ArithVar v,
                                   const DeltaRational& safe,
                                   const DeltaRational& x)
{
  if (safe == x)
  {
    if (d_safeAssignment.contains(v))
    {
      d_safeAssignment.remove(v);
    }
  }
  else
  {
    d_safeAssignment.set(v, safe);
  }
  d_deltaIsSafe = false;
  BoundsInfo prev;
  if (d_vars.get(v).setAssignment(x, prev))
  {
    addToBoundQueue(v, prev);
  }
}

void ArithVariables::revertAssignmentChanges()
{
  if (d_safeAssignment.empty())
  {
    return;
  }
  d_deltaIsSafe = false;
  while (!d_safeAssignment.empty())
  {
    ArithVar v = d_safeAssignment.back();
    BoundsInfo prev;
    if (d_vars.get(v).setAssignment(d_safeAssignment.get(v), prev))
    {
      addToBoundQueue(v, prev);
    }
    d_safeAssignment.pop_back();
  }
}

void ArithVariables::commitAssignmentChanges() { d_safeAssignment.removeAll(); }

void ArithVariables::clearSafeAssignments(bool revert)
{
  if (revert)
  {
    revertAssignmentChanges();
  }
  else
  {
    commitAssignmentChanges();
  }
}

void ArithVariables::setLowerBoundConstraint(ConstraintP c)
{
  ArithVar v = c->getVariable();
  VarInfo& vi = d_vars.get(v);
  d_deltaIsSafe = false;
  ++vi.d_historyCount;
  d_lbRevertHistory.push_back(HistoryEntry(v, vi.d_lowerBound));
  BoundsInfo prev;
  if (vi.setLowerBound(c, prev))
  {
    addToBoundQueue(v, prev);
  }
}

void ArithVariables::setUpperBoundConstraint(ConstraintP c)
{
  ArithVar v = c->getVariable();
  VarInfo& vi = d_vars.get(v);
  d_deltaIsSafe = false;
  ++vi.d_historyCount;
  d_ubRevertHistory.push_back(HistoryEntry(v, vi.d_upperBound));
  BoundsInfo prev;
  if (vi.setUpperBound(c, prev))
  {
    addToBoundQueue(v, prev);
  }
}

void ArithVariables::popLowerBound(HistoryEntry& entry)
{
  VarInfo& vi = d_vars.get(entry.first);
  BoundsInfo prev;
  if (vi.setLowerBound(entry.second, prev))
  {
    addToBoundQueue(entry.first, prev);
  }
  --vi.d_historyCount;
}

void ArithVariables::popUpperBound(HistoryEntry& entry)
{
  VarInfo& vi = d_vars.get(entry.first);
  BoundsInfo prev;
  if (vi.setUpperBound(entry.second, prev))
  {
    addToBoundQueue(entry.first, prev);
  }
  --vi.d_historyCount;
}

const DeltaRational& ArithVariables::getLowerBound(ArithVar v) const
{
  return getLowerBoundConstraint(v)->getValue();
}

const DeltaRational& ArithVariables::getUpperBound(ArithVar v) const
{
  return getUpperBoundConstraint(v)->getValue();
}

bool ArithVariables::boundsAreEqual(ArithVar v) const
{
  return hasLowerBound(v) && hasUpperBound(v)
         && getLowerBound(v) == getUpperBound(v);
}

std::pair<ConstraintP, ConstraintP> ArithVariables::explainEqualBounds(
    ArithVar v) const
{
  ConstraintP lb = getLowerBoundConstraint(v);
  ConstraintP ub = getUpperBoundConstraint(v);
  if (lb->isEquality())
  {
    return {lb, NullConstraint};
  }
  if (ub->isEquality())
  {
    return {ub, NullConstraint};
  }
  return {lb, ub};
}

bool ArithVariables::lowerBoundIsZero(ArithVar v) const
{
  return hasLowerBound(v) && getLowerBound(v).isZero();
}

bool ArithVariables::upperBoundIsZero(ArithVar v) const
{
  return hasUpperBound(v) && getUpperBound(v).isZero();
}

int32_t ArithVariables::cmpToLowerBound(ArithVar v,
                                        const DeltaRational& x) const
{
  return hasLowerBound(v) ? x.cmp(getLowerBound(v)) : 1;
}

int32_t ArithVariables::cmpToUpperBound(ArithVar v,
                                        const DeltaRational& x) const
{
  return hasUpperBound(v) ? x.cmp(getUpperBound(v)) : -1;
}

bool ArithVariables::equalsLowerBound(ArithVar v, const DeltaRational& x) const
{
  return hasLowerBound(v) && x == getLowerBound(v);
}

bool ArithVariables::equalsUpperBound(ArithVar v, const DeltaRational& x) const
{
  return hasUpperBound(v) && x == getUpperBound(v);
}

void ArithVariables::addToBoundQueue(ArithVar v, const BoundsInfo& prev)
{
  if (d_enqueueingBoundCounts && !d_boundsQueue.contains(v))
  {
    d_boundsQueue.set(v, prev);
  }
}

void ArithVariables::processBoundsQueue(BoundUpdateCallback& changed)
{
  while (!d_boundsQueue.empty())
  {
    ArithVar v = d_boundsQueue.back();
    BoundsInfo prev = d_boundsQueue.get(v);
    d_boundsQueue.pop_back();
    if (boundsInfo(v) != prev)
    {
      changed(v, prev);
    }
  }
}

BoundsInfo ArithVariables::selectBoundsInfo(ArithVar v, bool old) const
{
  if (old && d_boundsQueue.contains(v))
  {
    return d_boundsQueue.get(v);
  }
  return boundsInfo(v);
}

const Rational& ArithVariables::getDelta()
{
  if (!d_deltaIsSafe)
  {
    setDelta(d_deltaComputingFunc());
  }
  return d_delta;
}

void ArithVariables::printModel(ArithVar v, std::ostream& out) const
{
  out << "model" << v << ": " << asNode(v) << " " << getAssignment(v) << " ";
  if (hasLowerBound(v))
  {
    out << getLowerBound(v) << " " << getLowerBoundConstraint(v) << " ";
  }
  else
  {
    out << "no lb ";
  }
  if (hasUpperBound(v))
  {
    out << getUpperBound(v) << " " << getUpperBoundConstraint(v) << " ";
  }
  else
  {
    out << "no ub ";
  }
  if (isInteger(v) && !integralAssignment(v))
  {
    out << "(not an integer)" << std::endl;
  }
  out << std::endl;
}

void ArithVariables::printModel(ArithVar) const {}

void ArithVariables::printEntireModel(std::ostream& out) const
{
  out << "---Printing Model ---" << std::endl;
  for (var_iterator i = var_begin(), e = var_end(); i != e; ++i)
  {
    printModel(*i, out);
  }
  out << "---Done Model ---" << std::endl;
}

}  // namespace tovra::internal::theory::arith::linear
