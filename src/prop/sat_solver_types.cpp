#include "prop/sat_solver_types.h"

#include <ostream>

namespace tovra::internal::prop {

std::string SatLiteral::toString() const
{
  if (*this == undefSatLiteral)
  {
    return "undef";
  }
  return (negated() ? "~" : "") + std::to_string(variable());
}

std::ostream& operator<<(std::ostream& out, SatLiteral lit)
{
  return out << lit.toString();
}

std::ostream& operator<<(std::ostream& out, SatValue value)
{
  switch (value)
  {
    case SAT_VALUE_UNKNOWN: return out << "SAT_VALUE_UNKNOWN";
    case SAT_VALUE_TRUE: return out << "SAT_VALUE_TRUE";
    case SAT_VALUE_FALSE: return out << "SAT_VALUE_FALSE";
  }
  return out << "?SatValue?";
}

}  // namespace tovra::internal::prop
