// The payload of a regular-expression repeat operator: the number of
// repetitions.
#ifndef TOVRA__EXPR__REGEXP_REPEAT_H
#define TOVRA__EXPR__REGEXP_REPEAT_H

#include <cstdint>
#include <iosfwd>

namespace tovra::internal {

struct RegExpRepeat
{
  explicit RegExpRepeat(uint32_t n) : d_repeatAmount(n) {}
  bool operator==(const RegExpRepeat& other) const
  {
    return d_repeatAmount == other.d_repeatAmount;
  }

  uint32_t d_repeatAmount;
};

std::ostream& operator<<(std::ostream& out, const RegExpRepeat& op);

struct RegExpRepeatHashFunction
{
  uint64_t operator()(const RegExpRepeat& op) const { return op.d_repeatAmount; }
};

}  // namespace tovra::internal

#endif
