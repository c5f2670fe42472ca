#include "theory/bags/bags_properties.h"

#include "expr/emptybag.h"
#include "expr/node_manager.h"
#include "expr/type_node.h"

namespace tovra::internal::theory::bags {

Cardinality BagsProperties::computeCardinality(const TypeNode&)
{
  return Cardinality::INTEGERS;
}

Node BagsProperties::mkGroundTerm(const TypeNode& type)
{
  return type.getNodeManager()->mkConst(EmptyBag(type));
}

}  // namespace tovra::internal::theory::bags
