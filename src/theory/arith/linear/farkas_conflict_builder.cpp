#include "theory/arith/linear/callbacks.h"
#include "theory/arith/linear/constraint.h"
#include "theory/arith/linear/tableau.h"

namespace tovra::internal::theory::arith::linear {

const BoundsInfo& BoundCountingLookup::boundsInfo(ArithVar basic) const
{
  return d_rowCounts->get(d_tableau->basicToRowIndex(basic));
}

FarkasConflictBuilder::FarkasConflictBuilder(bool produceProofs)
    : d_consequent(NullConstraint),
      d_consequentSet(false),
      d_produceProofs(produceProofs)
{
}

void FarkasConflictBuilder::reset()
{
  d_consequent = NullConstraint;
  d_constraints.clear();
  d_consequentSet = false;
  if (d_produceProofs)
  {
    d_farkas.clear();
  }
}

void FarkasConflictBuilder::addConstraint(ConstraintCP c, const Rational& fc)
{
  if (d_consequent == NullConstraint)
  {
    d_consequent = c;
  }
  else
  {
    d_constraints.push_back(c);
  }
  if (d_produceProofs)
  {
    d_farkas.push_back(fc);
  }
}

void FarkasConflictBuilder::addConstraint(ConstraintCP c,
                                          const Rational& fc,
                                          const Rational& mult)
{
  if (!d_produceProofs || mult.isOne())
  {
    addConstraint(c, fc);
  }
  else
  {
    addConstraint(c, fc * mult);
  }
}

void FarkasConflictBuilder::makeLastConsequent()
{
  if (!d_constraints.empty())
  {
    std::swap(d_constraints.back(), d_consequent);
    if (d_produceProofs)
    {
      std::swap(d_farkas.front(), d_farkas.back());
    }
  }
  d_consequentSet = true;
}

ConstraintCP FarkasConflictBuilder::commitConflict(NodeManager* nm)
{
  ConstraintP negConsequent = d_consequent->getNegation();
  negConsequent->impliedByFarkas(
      nm, d_constraints, d_produceProofs ? &d_farkas : nullptr, true);
  reset();
  return negConsequent;
}

}  // namespace tovra::internal::theory::arith::linear
