#include "theory/arith/linear/infer_bounds.h"

#include <ostream>

#include "expr/node_manager.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory::arith::linear {

namespace inferbounds {

std::ostream& operator<<(std::ostream& os, Algorithms a)
{
  switch (a)
  {
    case AlgNone: return os << "AlgNone";
    case AlgLookup: return os << "AlgLookup";
    case AlgRowSum: return os << "AlgRowSum";
    case AlgSimplex: return os << "AlgSimplex";
    default: Unhandled();
  }
  return os;
}

}  // namespace inferbounds

void ArithEntailmentCheckParameters::addLookupRowSumAlgorithms()
{
  addAlgorithm(inferbounds::InferBoundAlgorithm::mkLookup());
  addAlgorithm(inferbounds::InferBoundAlgorithm::mkRowSum());
}

InferBoundsResult::InferBoundsResult() : InferBoundsResult(Node::null(), true)
{
}

InferBoundsResult::InferBoundsResult(Node term, bool ub)
    : d_foundBound(false),
      d_budgetExhausted(false),
      d_boundIsProvenOpt(false),
      d_inconsistentState(false),
      d_reachedThreshold(false),
      d_term(term),
      d_upperBound(ub)
{
}

bool InferBoundsResult::boundIsRational() const
{
  return d_foundBound && !d_value.hasDeltaPart();
}

bool InferBoundsResult::boundIsInteger() const
{
  return boundIsRational() && d_value.getRealPart().isIntegral();
}

Node InferBoundsResult::getLiteral() const
{
  NodeManager* nm = d_term.getNodeManager();
  Node c = nm->mkConstReal(d_value.getRealPart());
  Kind k;
  if (d_upperBound)
  {
    k = boundIsRational() ? kind::LEQ : kind::LT;
  }
  else
  {
    k = boundIsRational() ? kind::GEQ : kind::GT;
  }
  return nm->mkNode(k, d_term, c);
}

void InferBoundsResult::setBound(const DeltaRational& dr, Node exp)
{
  d_foundBound = true;
  d_value = dr;
  d_explanation = exp;
}

std::ostream& operator<<(std::ostream& os, const InferBoundsResult& ibr)
{
  os << "{InferBoundsResult " << std::endl;
  os << "on " << ibr.getTerm() << ", ";
  os << (ibr.findUpperBound() ? "find upper bound, " : "find lower bound, ");
  if (ibr.foundBound())
  {
    os << "found a bound: ";
    if (ibr.boundIsInteger())
    {
      os << ibr.valueAsInteger() << "(int), ";
    }
    else if (ibr.boundIsRational())
    {
      os << ibr.valueAsRational() << "(rat), ";
    }
    else
    {
      os << ibr.getValue() << "(extended), ";
    }
    os << "as term " << ibr.getLiteral() << ", ";
    os << "explanation " << ibr.getExplanation() << ", ";
  }
  else
  {
    os << "did not find a bound, ";
  }
  if (ibr.boundIsOptimal())
  {
    os << "(opt), ";
  }
  if (ibr.inconsistentState())
  {
    os << "(inconsistent), ";
  }
  if (ibr.budgetIsExhausted())
  {
    os << "(budget exhausted), ";
  }
  if (ibr.thresholdWasReached())
  {
    os << "(reached threshold), ";
  }
  os << "}";
  return os;
}

InferBoundsResult& ArithEntailmentCheckSideEffects::getSimplexSideEffects()
{
  if (d_simplexSideEffects == nullptr)
  {
    d_simplexSideEffects = std::make_unique<InferBoundsResult>();
  }
  return *d_simplexSideEffects;
}

}  // namespace tovra::internal::theory::arith::linear
