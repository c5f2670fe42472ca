// The payload of a regular-expression loop operator: the least and the
// greatest number of repetitions.
#ifndef TOVRA__EXPR__REGEXP_LOOP_H
#define TOVRA__EXPR__REGEXP_LOOP_H

#include <cstdint>
#include <iosfwd>

namespace tovra::internal {

struct RegExpLoop
{
  RegExpLoop(uint32_t min, uint32_t max) : d_loopMinOcc(min), d_loopMaxOcc(max)
  {
  }
  bool operator==(const RegExpLoop& other) const
  {
    return d_loopMinOcc == other.d_loopMinOcc
           && d_loopMaxOcc == other.d_loopMaxOcc;
  }

  uint32_t d_loopMinOcc;
  uint32_t d_loopMaxOcc;
};

std::ostream& operator<<(std::ostream& out, const RegExpLoop& op);

struct RegExpLoopHashFunction
{
  uint64_t operator()(const RegExpLoop& op) const
  {
    return static_cast<uint32_t>(op.d_loopMinOcc + op.d_loopMaxOcc);
  }
};

}  // namespace tovra::internal

#endif
