// The answer of a satisfiability check.
#ifndef TOVRA__UTIL__RESULT_H
#define TOVRA__UTIL__RESULT_H

#include <cstdint>
#include <iosfwd>
#include <string>

#include "util/unknown_explanation.h"

namespace tovra::internal {

class Result
{
 public:
  enum Status : int32_t
  {
    NONE = 0,
    UNSAT = 1,
    SAT = 2,
    UNKNOWN = 3,
  };

  /** No answer yet. */
  Result();
  Result(Status s, std::string inputName = "");
  Result(Status s,
         UnknownExplanation unknownExplanation,
         std::string inputName = "");
  /**
   * An expected status given as text, in any case: "sat", "satisfiable",
   * "unsat", "unsatisfiable", the reasons "timeout", "incomplete",
   * "resourceout", "memout" and "interrupted", or anything that starts with
   * "unknown". Throws IllegalArgumentException on other texts.
   */
  Result(const std::string& s, std::string inputName = "");

  Status getStatus() const { return d_status; }
  UnknownExplanation getUnknownExplanation() const
  {
    return d_unknownExplanation;
  }

  /** Equal statuses, and equal explanations when unknown. */
  bool operator==(const Result& r) const;
  bool operator!=(const Result& r) const { return !(*this == r); }

  /** The text that operator<< writes to a fresh stream. */
  std::string toString() const;
  /** "unknown" followed by the reason in parentheses, when there is one. */
  void toStreamDefault(std::ostream& out) const;
  /** "unknown" alone; the other statuses as toStreamDefault. */
  void toStreamSmt2(std::ostream& out) const;

 private:
  Status d_status;
  UnknownExplanation d_unknownExplanation;
  /** The input this result answers; neither compared nor printed. */
  std::string d_inputName;
};

/** The SMT-LIB form on SMT-LIB and SyGuS streams, the default form otherwise. */
std::ostream& operator<<(std::ostream& out, const Result& r);
std::ostream& operator<<(std::ostream& out, Result::Status s);

}  // namespace tovra::internal

#endif
