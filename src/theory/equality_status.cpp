#include "theory/equality_status.h"

#include <ostream>

#include "util/fatal_stream.h"

namespace tovra::internal::theory {

namespace {

bool isTrueStatus(EqualityStatus s)
{
  return s == EQUALITY_TRUE_AND_PROPAGATED || s == EQUALITY_TRUE
         || s == EQUALITY_TRUE_IN_MODEL;
}

bool isFalseStatus(EqualityStatus s)
{
  return s == EQUALITY_FALSE_AND_PROPAGATED || s == EQUALITY_FALSE
         || s == EQUALITY_FALSE_IN_MODEL;
}

}  // namespace

bool equalityStatusCompatible(EqualityStatus s1, EqualityStatus s2)
{
  if (isTrueStatus(s1))
  {
    return isTrueStatus(s2);
  }
  if (isFalseStatus(s1))
  {
    return isFalseStatus(s2);
  }
  return false;
}

std::ostream& operator<<(std::ostream& out, EqualityStatus s)
{
  switch (s)
  {
    case EQUALITY_TRUE_AND_PROPAGATED:
      return out << "EQUALITY_TRUE_AND_PROPAGATED";
    case EQUALITY_FALSE_AND_PROPAGATED:
      return out << "EQUALITY_FALSE_AND_PROPAGATED";
    case EQUALITY_TRUE: return out << "EQUALITY_TRUE";
    case EQUALITY_FALSE: return out << "EQUALITY_FALSE";
    case EQUALITY_TRUE_IN_MODEL: return out << "EQUALITY_TRUE_IN_MODEL";
    case EQUALITY_FALSE_IN_MODEL: return out << "EQUALITY_FALSE_IN_MODEL";
    case EQUALITY_UNKNOWN: return out << "EQUALITY_UNKNOWN";
  }
  Unhandled() << static_cast<uint32_t>(s);
}

}  // namespace tovra::internal::theory
