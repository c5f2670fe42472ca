#include "util/result.h"

#include <algorithm>
#include <cctype>
#include <ostream>
#include <sstream>

#include "options/io_utils.h"
#include "util/exception.h"
#include "util/fatal_stream.h"

namespace tovra::internal {

Result::Result()
    : d_status(NONE),
      d_unknownExplanation(UnknownExplanation::UNKNOWN_REASON),
      d_inputName()
{
}

Result::Result(Status s, std::string inputName)
    : d_status(s),
      d_unknownExplanation(UnknownExplanation::UNKNOWN_REASON),
      d_inputName(std::move(inputName))
{
}

Result::Result(Status s,
               UnknownExplanation unknownExplanation,
               std::string inputName)
    : d_status(s),
      d_unknownExplanation(unknownExplanation),
      d_inputName(std::move(inputName))
{
}

Result::Result(const std::string& s, std::string inputName)
    : Result(NONE, std::move(inputName))
{
  std::string text = s;
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
    return static_cast<char>(std::tolower(c));
  });
  if (text == "sat" || text == "satisfiable")
  {
    d_status = SAT;
  }
  else if (text == "unsat" || text == "unsatisfiable")
  {
    d_status = UNSAT;
  }
  else if (text == "timeout")
  {
    d_status = UNKNOWN;
    d_unknownExplanation = UnknownExplanation::TIMEOUT;
  }
  else if (text == "incomplete")
  {
    d_status = UNKNOWN;
    d_unknownExplanation = UnknownExplanation::INCOMPLETE;
  }
  else if (text == "resourceout")
  {
    d_status = UNKNOWN;
    d_unknownExplanation = UnknownExplanation::RESOURCEOUT;
  }
  else if (text == "memout")
  {
    d_status = UNKNOWN;
    d_unknownExplanation = UnknownExplanation::MEMOUT;
  }
  else if (text == "interrupted")
  {
    d_status = UNKNOWN;
    d_unknownExplanation = UnknownExplanation::INTERRUPTED;
  }
  else if (text.compare(0, 7, "unknown") == 0)
  {
    d_status = UNKNOWN;
  }
  else
  {
    throw IllegalArgumentException(
        "",
        "s",
        "tovra::internal::Result::Result(const std::string &, std::string)",
        IllegalArgumentException::formatVariadic(
            "expected satisfiability/entailment result, instead got `%s'",
            text.c_str()));
  }
}

bool Result::operator==(const Result& r) const
{
  if (d_status != r.d_status)
  {
    return false;
  }
  return d_status != UNKNOWN
         || d_unknownExplanation == r.d_unknownExplanation;
}

std::string Result::toString() const
{
  std::stringstream ss;
  ss << *this;
  return ss.str();
}

void Result::toStreamDefault(std::ostream& out) const
{
  switch (d_status)
  {
    case NONE: out << "none"; break;
    case UNSAT: out << "unsat"; break;
    case SAT: out << "sat"; break;
    case UNKNOWN:
      out << "unknown";
      if (d_unknownExplanation != UnknownExplanation::UNKNOWN_REASON)
      {
        out << " (" << d_unknownExplanation << ")";
      }
      break;
    default: out << "???"; break;
  }
}

void Result::toStreamSmt2(std::ostream& out) const
{
  if (d_status == UNKNOWN)
  {
    out << "unknown";
    return;
  }
  toStreamDefault(out);
}

std::ostream& operator<<(std::ostream& out, const Result& r)
{
  Language lang = options::ioutils::getOutputLanguage(out);
  if (lang == Language::LANG_SMTLIB_V2_6 || lang == Language::LANG_SYGUS_V2)
  {
    r.toStreamSmt2(out);
  }
  else
  {
    r.toStreamDefault(out);
  }
  return out;
}

std::ostream& operator<<(std::ostream& out, Result::Status s)
{
  switch (s)
  {
    case Result::NONE: return out << "NONE";
    case Result::UNSAT: return out << "UNSAT";
    case Result::SAT: return out << "SAT";
    case Result::UNKNOWN: return out << "UNKNOWN";
    default: Unhandled() << static_cast<int32_t>(s);
  }
}

}  // namespace tovra::internal
