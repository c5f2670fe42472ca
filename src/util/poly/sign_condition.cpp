#include "util/poly/sign_condition.h"

#include <ostream>

#include "util/fatal_stream.h"

namespace tovra::internal::poly {

bool evaluate_sign_condition(SignCondition sc, int sign)
{
  switch (sc)
  {
    case SignCondition::LT: return sign < 0;
    case SignCondition::LE: return sign <= 0;
    case SignCondition::EQ: return sign == 0;
    case SignCondition::NE: return sign != 0;
    case SignCondition::GT: return sign > 0;
    case SignCondition::GE: return sign >= 0;
  }
  Unhandled() << static_cast<int>(sc);
}

std::ostream& operator<<(std::ostream& os, SignCondition sc)
{
  switch (sc)
  {
    case SignCondition::LT: return os << "<";
    case SignCondition::LE: return os << "<=";
    case SignCondition::EQ: return os << "=";
    case SignCondition::NE: return os << "!=";
    case SignCondition::GT: return os << ">";
    case SignCondition::GE: return os << ">=";
  }
  Unhandled() << static_cast<int>(sc);
}

}  // namespace tovra::internal::poly
