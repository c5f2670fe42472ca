// The public answers of satisfiability and synthesis checks: immutable
// handles over a record of the engine's answer.
#include <functional>
#include <ostream>

#include "tovra/tovra_result.h"
#include "util/result.h"
#include "util/synth_result.h"

namespace tovra {

Result::Result() : d_result(std::make_shared<internal::Result>()) {}

Result::Result(const internal::Result& r)
    : d_result(std::make_shared<internal::Result>(r))
{}

Result::~Result() {}

bool Result::isNull() const
{
  return d_result->getStatus() == internal::Result::NONE;
}

bool Result::isSat() const
{
  return d_result->getStatus() == internal::Result::SAT;
}

bool Result::isUnsat() const
{
  return d_result->getStatus() == internal::Result::UNSAT;
}

bool Result::isUnknown() const
{
  return d_result->getStatus() == internal::Result::UNKNOWN;
}

bool Result::operator==(const Result& r) const
{
  return *d_result == *r.d_result;
}

bool Result::operator!=(const Result& r) const { return !(*this == r); }

UnknownExplanation Result::getUnknownExplanation() const
{
  return d_result->getUnknownExplanation();
}

std::string Result::toString() const { return d_result->toString(); }

std::ostream& operator<<(std::ostream& out, const Result& r)
{
  return out << r.toString();
}

SynthResult::SynthResult() : d_result(std::make_shared<internal::SynthResult>())
{}

SynthResult::SynthResult(const internal::SynthResult& r)
    : d_result(std::make_shared<internal::SynthResult>(
        r.getStatus(), r.getUnknownExplanation()))
{}

SynthResult::~SynthResult() {}

bool SynthResult::isNull() const
{
  return d_result->getStatus() == internal::SynthResult::NONE;
}

bool SynthResult::hasSolution() const
{
  return d_result->getStatus() == internal::SynthResult::SOLUTION;
}

bool SynthResult::hasNoSolution() const
{
  return d_result->getStatus() == internal::SynthResult::NO_SOLUTION;
}

bool SynthResult::isUnknown() const
{
  return d_result->getStatus() == internal::SynthResult::UNKNOWN;
}

bool SynthResult::operator==(const SynthResult& r) const
{
  return *d_result == *r.d_result;
}

bool SynthResult::operator!=(const SynthResult& r) const
{
  return !(*this == r);
}

std::string SynthResult::toString() const { return d_result->toString(); }

std::ostream& operator<<(std::ostream& out, const SynthResult& r)
{
  return out << r.toString();
}

}  // namespace tovra

namespace std {

size_t hash<tovra::Result>::operator()(const tovra::Result& r) const
{
  return hash<string>()(r.toString());
}

size_t hash<tovra::SynthResult>::operator()(const tovra::SynthResult& r) const
{
  return hash<string>()(r.toString());
}

}  // namespace std
