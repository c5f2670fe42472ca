// The records of an entailment check: which bound-inference methods to try
// and in which order, what a bound inference found for a term, and the
// side results of a check.
#ifndef TOVRA__THEORY__ARITH__LINEAR__INFER_BOUNDS_H
#define TOVRA__THEORY__ARITH__LINEAR__INFER_BOUNDS_H

#include <iosfwd>
#include <memory>
#include <optional>
#include <vector>

#include "expr/node.h"
#include "theory/arith/linear/delta_rational.h"

namespace tovra::internal::theory::arith::linear {

namespace inferbounds {

enum Algorithms
{
  AlgNone = 0,
  AlgLookup,
  AlgRowSum,
  AlgSimplex
};

class InferBoundAlgorithm
{
 public:
  InferBoundAlgorithm() : d_alg(AlgNone) {}
  explicit InferBoundAlgorithm(Algorithms a) : d_alg(a) {}
  explicit InferBoundAlgorithm(const std::optional<int>& simplexRounds)
      : d_alg(AlgSimplex), d_simplexRounds(simplexRounds)
  {
  }

  Algorithms getAlgorithm() const { return d_alg; }
  const std::optional<int>& getSimplexRounds() const { return d_simplexRounds; }

  static InferBoundAlgorithm mkLookup() { return InferBoundAlgorithm(AlgLookup); }
  static InferBoundAlgorithm mkRowSum() { return InferBoundAlgorithm(AlgRowSum); }
  static InferBoundAlgorithm mkSimplex(const std::optional<int>& rounds)
  {
    return InferBoundAlgorithm(rounds);
  }

 private:
  Algorithms d_alg;
  std::optional<int> d_simplexRounds;
};

std::ostream& operator<<(std::ostream& os, Algorithms a);

}  // namespace inferbounds

class ArithEntailmentCheckParameters
{
 public:
  using const_iterator = std::vector<inferbounds::InferBoundAlgorithm>::const_iterator;

  void addLookupRowSumAlgorithms();
  void addAlgorithm(const inferbounds::InferBoundAlgorithm& alg)
  {
    d_algorithms.push_back(alg);
  }
  const_iterator begin() const { return d_algorithms.begin(); }
  const_iterator end() const { return d_algorithms.end(); }

 private:
  std::vector<inferbounds::InferBoundAlgorithm> d_algorithms;
};

class InferBoundsResult
{
 public:
  InferBoundsResult();
  InferBoundsResult(Node term, bool ub);

  bool foundBound() const { return d_foundBound; }
  bool budgetIsExhausted() const { return d_budgetExhausted; }
  bool boundIsOptimal() const { return d_boundIsProvenOpt; }
  bool inconsistentState() const { return d_inconsistentState; }
  bool thresholdWasReached() const { return d_reachedThreshold; }
  bool boundIsRational() const;
  bool boundIsInteger() const;
  const DeltaRational& getValue() const { return d_value; }
  const Rational& valueAsRational() const { return d_value.getRealPart(); }
  Integer valueAsInteger() const { return d_value.floor(); }
  const Node& getTerm() const { return d_term; }
  bool findUpperBound() const { return d_upperBound; }
  const Node& getExplanation() const { return d_explanation; }
  /** The relation of the bound over the term, not rewritten. */
  Node getLiteral() const;

  void setBound(const DeltaRational& dr, Node exp);
  void setBudgetExhausted() { d_budgetExhausted = true; }
  void setReachedThreshold() { d_reachedThreshold = true; }
  void setIsOptimal() { d_boundIsProvenOpt = true; }
  void setInconsistent() { d_inconsistentState = true; }

 private:
  bool d_foundBound;
  bool d_budgetExhausted;
  bool d_boundIsProvenOpt;
  bool d_inconsistentState;
  bool d_reachedThreshold;
  DeltaRational d_value;
  Node d_term;
  bool d_upperBound;
  Node d_explanation;
};

std::ostream& operator<<(std::ostream& os, const InferBoundsResult& ibr);

class ArithEntailmentCheckSideEffects
{
 public:
  InferBoundsResult& getSimplexSideEffects();

 private:
  std::unique_ptr<InferBoundsResult> d_simplexSideEffects;
};

}  // namespace tovra::internal::theory::arith::linear

#endif
