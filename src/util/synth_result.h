// The answer of a synthesis check.
#ifndef TOVRA__UTIL__SYNTH_RESULT_H
#define TOVRA__UTIL__SYNTH_RESULT_H

#include <cstdint>
#include <iosfwd>
#include <string>

#include "util/unknown_explanation.h"

namespace tovra::internal {

class SynthResult
{
 public:
  enum Status : int32_t
  {
    NONE = 0,
    SOLUTION = 1,
    NO_SOLUTION = 2,
    UNKNOWN = 3,
  };

  /** No answer yet. */
  SynthResult();
  SynthResult(Status s,
              UnknownExplanation unknownExplanation =
                  UnknownExplanation::UNKNOWN_REASON);

  Status getStatus() const { return d_status; }
  UnknownExplanation getUnknownExplanation() const
  {
    return d_unknownExplanation;
  }

  /** Equal statuses, and equal explanations when unknown. */
  bool operator==(const SynthResult& r) const;
  bool operator!=(const SynthResult& r) const { return !(*this == r); }

  /** "(STATUS)", or "(STATUS :unknown-explanation REASON)" with a reason. */
  std::string toString() const;

 private:
  Status d_status;
  UnknownExplanation d_unknownExplanation;
};

std::ostream& operator<<(std::ostream& out, const SynthResult& r);
std::ostream& operator<<(std::ostream& out, SynthResult::Status s);

}  // namespace tovra::internal

#endif
