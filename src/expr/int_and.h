// The payload of an integer AND operator: the bit width.
#ifndef TOVRA__EXPR__INT_AND_H
#define TOVRA__EXPR__INT_AND_H

#include <cstdint>
#include <iosfwd>

namespace tovra::internal {

struct IntAnd
{
  explicit IntAnd(uint32_t size) : d_size(size) {}
  operator uint32_t() const { return d_size; }
  bool operator==(const IntAnd& other) const { return d_size == other.d_size; }

  uint32_t d_size;
};

std::ostream& operator<<(std::ostream& out, const IntAnd& op);

}  // namespace tovra::internal

#endif
