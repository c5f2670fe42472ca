// The payload of a divisibility operator: the divisor.
#ifndef TOVRA__EXPR__DIVISIBLE_H
#define TOVRA__EXPR__DIVISIBLE_H

#include <iosfwd>

#include "util/integer.h"

namespace tovra::internal {

struct Divisible
{
  explicit Divisible(const Integer& n) : k(n) {}
  bool operator==(const Divisible& other) const { return k == other.k; }

  Integer k;
};

std::ostream& operator<<(std::ostream& out, const Divisible& d);

}  // namespace tovra::internal

#endif
