// Linear Diophantine equations: decides whether the integer equalities that
// the bounds fix have a common integer solution, and explains why not, or
// derives a cutting plane from speculative equalities. Equations are solved
// for a variable with coefficient +-1 and substituted, divided by the gcd of
// their coefficients (which detects infeasibility), combined by extended
// gcds, or decomposed with a fresh variable. Every derived equation carries
// its proof: the multipliers of the input equations.
#ifndef TOVRA__THEORY__ARITH__LINEAR__DIO_SOLVER_H
#define TOVRA__THEORY__ARITH__LINEAR__DIO_SOLVER_H

#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

#include "context/cdlist.h"
#include "context/cdmaybe.h"
#include "context/cdo.h"
#include "context/cdqueue.h"
#include "smt/env_obj.h"
#include "theory/arith/linear/comparison.h"
#include "theory/arith/linear/sum_pair.h"
#include "util/statistics_stats.h"

namespace tovra::internal::theory::arith::linear {

/** A fresh integer variable named "intvar_<n>". */
Variable makeIntegerVariable(NodeManager* nm);

class DioSolver : protected EnvObj
{
 public:
  explicit DioSolver(Env& env);

  /** Adds an integer equality in normal form with its reason. */
  void pushInputConstraint(const Comparison& eq, Node reason);
  /** A conjunction of reasons without integer solution, or null. */
  Node processEquationsForConflict();
  /** A cutting plane, or the zero sum pair. */
  SumPair processEquationsForCut();

  bool hasQueuedDecompositionLemma() const
  {
    return !d_decompositionLemmaQueue.empty();
  }
  Node popDecompositionLemma();
  /** The equality (= e 0) of the trail entry's pair term e. */
  Node trailIndexToEquality(size_t i) const;
  Node nextPureSubstitution();

 private:
  using TrailIndex = size_t;
  using SubIndex = size_t;
  using InputConstraintIndex = size_t;

  struct InputConstraint
  {
    InputConstraint(Node reason, TrailIndex ti) : d_reason(reason), d_trailPos(ti)
    {
    }
    Node d_reason;
    TrailIndex d_trailPos;
  };

  struct Constraint
  {
    Constraint(const SumPair& eq, const Polynomial& p)
        : d_eq(eq),
          d_proof(p),
          d_minimalMonomial(d_eq.getPolynomial().selectAbsMinimum())
    {
    }
    SumPair d_eq;
    Polynomial d_proof;
    Monomial d_minimalMonomial;
  };

  struct Substitution
  {
    Substitution(Node f, const Variable& v, TrailIndex ti)
        : d_fresh(f), d_eliminated(v), d_constraint(ti)
    {
    }
    Node d_fresh;
    Variable d_eliminated;
    TrailIndex d_constraint;
  };

  size_t allocateProofVariable();
  void enqueueInputConstraints();
  bool processEquations(bool allowDecomposition);
  void moveMinimumByAbsToQueueFront();
  std::pair<SubIndex, TrailIndex> solveIndex(TrailIndex i);
  std::pair<SubIndex, TrailIndex> decomposeIndex(TrailIndex i);
  TrailIndex impliedGcdOfOne();
  Node columnGcdIsOne() const;
  void subAndReduceCurrentFByIndex(SubIndex sub);
  TrailIndex applySubstitution(SubIndex s, TrailIndex i);
  TrailIndex applyAllSubstitutionsToIndex(TrailIndex i);
  TrailIndex reduceByGCD(TrailIndex ti);
  TrailIndex scaleEqAtIndex(TrailIndex i, const Integer& g);
  TrailIndex combineEqAtIndexes(TrailIndex i,
                                const Integer& q,
                                TrailIndex j,
                                const Integer& r);
  bool anyCoefficientExceedsMaximum(TrailIndex j) const;
  void addTrailElementAsLemma(TrailIndex i);
  Node proveIndex(TrailIndex i);
  Node proofVariableToReason(const Variable& v) const;
  SumPair purifyIndex(TrailIndex i);
  void saveQueue();

  bool triviallySat(TrailIndex t) const;
  bool triviallyUnsat(TrailIndex t) const;
  bool gcdIsOne(TrailIndex t) const;
  bool queueEmpty() const { return d_currentF.empty(); }
  bool inConflict() const { return d_conflictIndex.isSet(); }
  void raiseConflict(TrailIndex ti) { d_conflictIndex.set(ti); }

  std::vector<Variable> d_proofVariablePool;
  context::CDO<size_t> d_lastUsedProofVariable;
  context::CDList<InputConstraint> d_inputConstraints;
  context::CDO<size_t> d_nextInputConstraintToEnqueue;
  std::unordered_map<Node, InputConstraintIndex> d_varToInputConstraintMap;
  context::CDList<Constraint> d_trail;
  context::CDList<Substitution> d_subs;
  std::deque<TrailIndex> d_currentF;
  context::CDList<TrailIndex> d_savedQueue;
  context::CDO<size_t> d_savedQueueIndex;
  context::CDMaybe<TrailIndex> d_conflictIndex;
  context::CDO<uint32_t> d_maxInputCoefficientLength;
  context::CDO<size_t> d_pureSubstitionIter;
  context::CDQueue<TrailIndex> d_decompositionLemmaQueue;

  struct Statistics
  {
    explicit Statistics(StatisticsRegistry& sr);
    IntStat d_conflictCalls;
    IntStat d_cutCalls;
    IntStat d_cuts;
    IntStat d_conflicts;
    TimerStat d_conflictTimer;
    TimerStat d_cutTimer;
  } d_statistics;
};

}  // namespace tovra::internal::theory::arith::linear

#endif
