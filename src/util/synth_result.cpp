#include "util/synth_result.h"

#include <ostream>
#include <sstream>

#include "util/fatal_stream.h"

namespace tovra::internal {

SynthResult::SynthResult()
    : d_status(NONE), d_unknownExplanation(UnknownExplanation::UNKNOWN_REASON)
{
}

SynthResult::SynthResult(Status s, UnknownExplanation unknownExplanation)
    : d_status(s), d_unknownExplanation(unknownExplanation)
{
}

bool SynthResult::operator==(const SynthResult& r) const
{
  if (d_status != r.d_status)
  {
    return false;
  }
  return d_status != UNKNOWN
         || d_unknownExplanation == r.d_unknownExplanation;
}

std::string SynthResult::toString() const
{
  std::stringstream ss;
  ss << "(" << d_status;
  if (d_unknownExplanation != UnknownExplanation::UNKNOWN_REASON)
  {
    ss << " :unknown-explanation " << d_unknownExplanation;
  }
  ss << ")";
  return ss.str();
}

std::ostream& operator<<(std::ostream& out, const SynthResult& r)
{
  return out << r.toString();
}

std::ostream& operator<<(std::ostream& out, SynthResult::Status s)
{
  switch (s)
  {
    case SynthResult::NONE: return out << "NONE";
    case SynthResult::SOLUTION: return out << "SOLUTION";
    case SynthResult::NO_SOLUTION: return out << "NO_SOLUTION";
    case SynthResult::UNKNOWN: return out << "UNKNOWN";
    default: Unhandled() << static_cast<int32_t>(s);
  }
}

}  // namespace tovra::internal
