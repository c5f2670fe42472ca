// The objects through which the components of the linear solver call back
// into the solver core, and the builder of Farkas conflicts that the
// simplex procedures fill row by row.
#ifndef TOVRA__THEORY__ARITH__LINEAR__CALLBACKS_H
#define TOVRA__THEORY__ARITH__LINEAR__CALLBACKS_H

#include <memory>

#include "expr/node.h"
#include "theory/arith/linear/arithvar.h"
#include "theory/arith/linear/bound_counts.h"
#include "theory/arith/linear/constraint_forward.h"
#include "theory/inference_id.h"
#include "util/rational.h"

namespace tovra::internal {

class NodeManager;
class ProofNode;
template <class T>
class DenseMap;

namespace theory::arith::linear {

class TheoryArithPrivate;
class Tableau;

class TNodeCallBack
{
 public:
  virtual ~TNodeCallBack() {}
  virtual void operator()(TNode n) = 0;
};

class RationalCallBack
{
 public:
  virtual ~RationalCallBack() {}
  virtual Rational operator()() const = 0;
};

class ArithVarCallBack
{
 public:
  virtual ~ArithVarCallBack() {}
  virtual void operator()(ArithVar x) = 0;
};

/** Allocates and releases temporary variables. */
class ArithVarMalloc
{
 public:
  virtual ~ArithVarMalloc() {}
  virtual ArithVar request() = 0;
  virtual void release(ArithVar v) = 0;
};

/** Sets an atom up when the congruence manager creates a literal. */
class SetupLiteralCallBack : public TNodeCallBack
{
 public:
  explicit SetupLiteralCallBack(TheoryArithPrivate& ta) : d_owner(ta) {}
  void operator()(TNode lit) override;

 private:
  TheoryArithPrivate& d_owner;
};

/** The value of delta that keeps the relevant values ordered. */
class DeltaComputeCallback : public RationalCallBack
{
 public:
  explicit DeltaComputeCallback(const TheoryArithPrivate& ta) : d_owner(ta) {}
  Rational operator()() const override;

 private:
  const TheoryArithPrivate& d_owner;
};

/** Temporary real variables for infeasibility functions. */
class TempVarMalloc : public ArithVarMalloc
{
 public:
  explicit TempVarMalloc(TheoryArithPrivate& ta) : d_owner(ta) {}
  ArithVar request() override;
  void release(ArithVar v) override;

 private:
  TheoryArithPrivate& d_owner;
};

/** Signals a basic variable whose value the tableau moved. */
class BasicVarModelUpdateCallBack : public ArithVarCallBack
{
 public:
  explicit BasicVarModelUpdateCallBack(TheoryArithPrivate& ta) : d_owner(ta)
  {
  }
  void operator()(ArithVar x) override;

 private:
  TheoryArithPrivate& d_owner;
};

/** Raises a constraint in conflict in the solver core. */
class RaiseConflict
{
 public:
  explicit RaiseConflict(TheoryArithPrivate* ta) : d_owner(ta) {}
  void raiseConflict(ConstraintCP c, InferenceId id) const;

 private:
  TheoryArithPrivate* d_owner;
};

/** Raises a conflict given as a term, from the equality engine. */
class RaiseEqualityEngineConflict
{
 public:
  explicit RaiseEqualityEngineConflict(TheoryArithPrivate& ta) : d_owner(ta)
  {
  }
  void raiseEEConflict(Node n, std::shared_ptr<ProofNode> pf) const;

 private:
  TheoryArithPrivate& d_owner;
};

/** The tracked counts of the row of a basic variable. */
class BoundCountingLookup
{
 public:
  BoundCountingLookup(const DenseMap<BoundsInfo>& rowCounts,
                      const Tableau& tableau)
      : d_rowCounts(&rowCounts), d_tableau(&tableau)
  {
  }
  const BoundsInfo& boundsInfo(ArithVar basic) const;
  BoundCounts atBounds(ArithVar basic) const
  {
    return boundsInfo(basic).atBounds();
  }
  BoundCounts hasBounds(ArithVar basic) const
  {
    return boundsInfo(basic).hasBounds();
  }

 private:
  const DenseMap<BoundsInfo>* d_rowCounts;
  const Tableau* d_tableau;
};

/**
 * Collects the constraints of an infeasible row with their Farkas
 * coefficients; the first constraint added is the consequent until
 * makeLastConsequent swaps in the last one.
 */
class FarkasConflictBuilder
{
 public:
  explicit FarkasConflictBuilder(bool produceProofs);
  void reset();
  bool underConstruction() const { return d_consequent != NullConstraint; }
  bool consequentIsSet() const { return d_consequentSet; }
  void addConstraint(ConstraintCP c, const Rational& fc);
  void addConstraint(ConstraintCP c, const Rational& fc, const Rational& mult);
  void makeLastConsequent();
  /** Records the negation of the consequent as implied; returns it. */
  ConstraintCP commitConflict(NodeManager* nm);

 private:
  RationalVector d_farkas;
  ConstraintCPVec d_constraints;
  ConstraintCP d_consequent;
  bool d_consequentSet;
  bool d_produceProofs;
};

}  // namespace theory::arith::linear
}  // namespace tovra::internal

#endif
