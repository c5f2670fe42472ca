#include "theory/datatypes/constructor_properties.h"

namespace tovra::internal::theory::datatypes {

Cardinality ConstructorProperties::computeCardinality(
    const std::vector<Cardinality>& argCards)
{
  Cardinality c(int32_t{1});
  for (const Cardinality& a : argCards)
  {
    c *= a;
  }
  return c;
}

}  // namespace tovra::internal::theory::datatypes
