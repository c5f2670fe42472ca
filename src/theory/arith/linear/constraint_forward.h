// Forward declarations of constraints: a bound, equality or disequality on
// one arithmetic variable, owned by the constraint database.
#ifndef TOVRA__THEORY__ARITH__LINEAR__CONSTRAINT_FORWARD_H
#define TOVRA__THEORY__ARITH__LINEAR__CONSTRAINT_FORWARD_H

#include <vector>

#include "util/rational.h"

namespace tovra::internal::theory::arith::linear {

class Constraint;
using ConstraintP = Constraint*;
using ConstraintCP = const Constraint*;
constexpr ConstraintP NullConstraint = nullptr;
using ConstraintCPVec = std::vector<ConstraintCP>;

class ConstraintDatabase;

using RationalVector = std::vector<Rational>;
using RationalVectorP = RationalVector*;
using RationalVectorCP = const RationalVector*;

}  // namespace tovra::internal::theory::arith::linear

#endif
