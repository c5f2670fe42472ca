#include "expr/cardinality_constraint.h"

#include <ostream>

#include "util/fatal_stream.h"

namespace tovra::internal {

CardinalityConstraint::CardinalityConstraint(const TypeNode& type,
                                             const Integer& ub)
    : d_type(type), d_ubound(ub)
{
  AlwaysAssert(type.isUninterpretedSort())
      << "Unexpected cardinality constraints for " << type;
}

std::ostream& operator<<(std::ostream& out, const CardinalityConstraint& cc)
{
  return out << "(_ fmf.card " << cc.getType() << " "
             << cc.getUpperBound().toString() << ")";
}

std::ostream& operator<<(std::ostream& out,
                         const CombinedCardinalityConstraint& cc)
{
  return out << "fmf.card(" << cc.getUpperBound().toString() << ")";
}

}  // namespace tovra::internal
