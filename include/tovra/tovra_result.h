// The answers of the solver's checks: Result for satisfiability checks and
// SynthResult for synthesis checks. Both are immutable handles; copies
// share one record.
#ifndef TOVRA__TOVRA_RESULT_H
#define TOVRA__TOVRA_RESULT_H

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>

#include "tovra/tovra_unknown_explanation.h"

namespace tovra {

namespace internal {
class Result;
class SynthResult;
}  // namespace internal

class Result
{
  friend class Solver;

 public:
  /** The null result. */
  Result();
  ~Result();

  bool isNull() const;
  bool isSat() const;
  bool isUnsat() const;
  bool isUnknown() const;

  /** Equal statuses, and equal explanations when both are unknown. */
  bool operator==(const Result& r) const;
  bool operator!=(const Result& r) const;

  /** UNKNOWN_REASON unless the answer gave another. */
  UnknownExplanation getUnknownExplanation() const;

  /** In the calling thread's default output language. */
  std::string toString() const;

 private:
  Result(const internal::Result& r);

  std::shared_ptr<internal::Result> d_result;
};

std::ostream& operator<<(std::ostream& out, const Result& r);

class SynthResult
{
  friend class Solver;

 public:
  /** The null result. */
  SynthResult();
  ~SynthResult();

  bool isNull() const;
  bool hasSolution() const;
  bool hasNoSolution() const;
  bool isUnknown() const;

  /** Equal statuses, and equal explanations when both are unknown. */
  bool operator==(const SynthResult& r) const;
  bool operator!=(const SynthResult& r) const;

  std::string toString() const;

 private:
  SynthResult(const internal::SynthResult& r);

  std::shared_ptr<internal::SynthResult> d_result;
};

std::ostream& operator<<(std::ostream& out, const SynthResult& r);

}  // namespace tovra

namespace std {

template <>
struct hash<tovra::Result>
{
  /** The hash of the text. */
  size_t operator()(const tovra::Result& r) const;
};

template <>
struct hash<tovra::SynthResult>
{
  /** The hash of the text. */
  size_t operator()(const tovra::SynthResult& r) const;
};

}  // namespace std

#endif
