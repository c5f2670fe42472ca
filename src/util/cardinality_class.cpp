#include "util/cardinality_class.h"

#include <algorithm>
#include <ostream>

namespace tovra::internal {

const char* toString(CardinalityClass c)
{
  switch (c)
  {
    case CardinalityClass::ONE: return "ONE";
    case CardinalityClass::INTERPRETED_ONE: return "INTERPRETED_ONE";
    case CardinalityClass::FINITE: return "FINITE";
    case CardinalityClass::INTERPRETED_FINITE: return "INTERPRETED_FINITE";
    case CardinalityClass::INFINITE: return "INFINITE";
    case CardinalityClass::UNKNOWN: return "UNKNOWN";
  }
  return "?CardinalityClass?";
}

std::ostream& operator<<(std::ostream& os, CardinalityClass c)
{
  return os << toString(c);
}

CardinalityClass maxCardinalityClass(CardinalityClass c1, CardinalityClass c2)
{
  if ((c1 == CardinalityClass::INTERPRETED_ONE && c2 == CardinalityClass::FINITE)
      || (c1 == CardinalityClass::FINITE
          && c2 == CardinalityClass::INTERPRETED_ONE))
  {
    return CardinalityClass::INTERPRETED_FINITE;
  }
  return std::max(c1, c2);
}

bool isCardinalityClassFinite(CardinalityClass c, bool interpretedFinite)
{
  switch (c)
  {
    case CardinalityClass::ONE:
    case CardinalityClass::FINITE: return true;
    case CardinalityClass::INTERPRETED_ONE:
    case CardinalityClass::INTERPRETED_FINITE: return interpretedFinite;
    default: return false;
  }
}

}  // namespace tovra::internal
