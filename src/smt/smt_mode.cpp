#include "smt/smt_mode.h"

#include <ostream>

namespace tovra::internal {

std::ostream& operator<<(std::ostream& out, SmtMode m)
{
  switch (m)
  {
    case SmtMode::INITIAL: return out << "INITIAL";
    case SmtMode::ASSERTING: return out << "ASSERTING";
    case SmtMode::SAT: return out << "SAT";
    case SmtMode::UNKNOWN: return out << "UNKNOWN";
    case SmtMode::UNSAT: return out << "UNSAT";
    case SmtMode::ABDUCT: return out << "ABDUCT";
    case SmtMode::INTERPOLANT: return out << "INTERPOLANT";
    case SmtMode::SYNTH: return out << "SYNTH";
    case SmtMode::FIND_SYNTH: return out << "FIND_SYNTH";
  }
  return out << "?SmtMode?";
}

}  // namespace tovra::internal
