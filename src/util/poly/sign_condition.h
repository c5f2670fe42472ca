// How a polynomial compares with zero in a constraint p ~ 0.
#ifndef TOVRA__UTIL__POLY__SIGN_CONDITION_H
#define TOVRA__UTIL__POLY__SIGN_CONDITION_H

#include <iosfwd>

namespace tovra::internal::poly {

enum class SignCondition
{
  LT = 0,
  LE = 1,
  EQ = 2,
  NE = 3,
  GT = 4,
  GE = 5,
};

/** Whether a value of the given sign (-1, 0 or 1) satisfies sc. */
bool evaluate_sign_condition(SignCondition sc, int sign);

/** "<", "<=", "=", "!=", ">" or ">=". */
std::ostream& operator<<(std::ostream& os, SignCondition sc);

}  // namespace tovra::internal::poly

#endif
