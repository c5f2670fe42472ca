// The payloads of the finite-model cardinality constraint operators: a bound
// on the number of values of one uninterpreted sort, or of all of them.
#ifndef TOVRA__EXPR__CARDINALITY_CONSTRAINT_H
#define TOVRA__EXPR__CARDINALITY_CONSTRAINT_H

#include <cstdint>
#include <iosfwd>

#include "expr/type_node.h"
#include "util/integer.h"

namespace tovra::internal {

class CardinalityConstraint
{
 public:
  /** type must be an uninterpreted sort. */
  CardinalityConstraint(const TypeNode& type, const Integer& ub);
  const TypeNode& getType() const { return d_type; }
  const Integer& getUpperBound() const { return d_ubound; }
  bool operator==(const CardinalityConstraint& other) const
  {
    return d_type == other.d_type && d_ubound == other.d_ubound;
  }
  bool operator!=(const CardinalityConstraint& other) const
  {
    return !(*this == other);
  }

 private:
  TypeNode d_type;
  Integer d_ubound;
};

std::ostream& operator<<(std::ostream& out, const CardinalityConstraint& cc);

struct CardinalityConstraintHashFunction
{
  uint64_t operator()(const CardinalityConstraint& cc) const
  {
    return TypeNodeHashFunction()(cc.getType()) * cc.getUpperBound().hash();
  }
};

class CombinedCardinalityConstraint
{
 public:
  explicit CombinedCardinalityConstraint(const Integer& ub) : d_ubound(ub) {}
  const Integer& getUpperBound() const { return d_ubound; }
  bool operator==(const CombinedCardinalityConstraint& other) const
  {
    return d_ubound == other.d_ubound;
  }
  bool operator!=(const CombinedCardinalityConstraint& other) const
  {
    return !(*this == other);
  }

 private:
  Integer d_ubound;
};

std::ostream& operator<<(std::ostream& out,
                         const CombinedCardinalityConstraint& cc);

struct CombinedCardinalityConstraintHashFunction
{
  uint64_t operator()(const CombinedCardinalityConstraint& cc) const
  {
    return cc.getUpperBound().hash();
  }
};

}  // namespace tovra::internal

#endif
