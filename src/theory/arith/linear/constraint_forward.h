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

/**
 * Debug builds check the core as it runs: row bound counts after every
 * simplex run, every Farkas conflict and every model of a full check.
 */
#ifdef NDEBUG
inline constexpr bool s_selfChecking = false;
#else
inline constexpr bool s_selfChecking = true;
#endif

/**
 * Farkas coefficients are kept for proofs and, so that each Farkas conflict
 * can be checked, whenever the core checks itself.
 */
inline bool keepFarkasCoefficients(bool produceProofs)
{
  return produceProofs || s_selfChecking;
}

}  // namespace tovra::internal::theory::arith::linear

#endif
