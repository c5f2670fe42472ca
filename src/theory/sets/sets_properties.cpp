#include "theory/sets/sets_properties.h"

#include "expr/emptyset.h"
#include "expr/node_manager.h"
#include "expr/type_node.h"

namespace tovra::internal::theory::sets {

Cardinality SetsProperties::computeCardinality(const Cardinality& elementCard)
{
  Cardinality c(int32_t{2});
  c ^= elementCard;
  return c;
}

Node SetsProperties::mkGroundTerm(const TypeNode& type)
{
  return type.getNodeManager()->mkConst(EmptySet(type));
}

}  // namespace tovra::internal::theory::sets
