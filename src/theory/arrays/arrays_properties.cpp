#include "theory/arrays/arrays_properties.h"

#include "expr/array_store_all.h"
#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "theory/builtin/sort_properties.h"

namespace tovra::internal::theory::arrays {

Cardinality ArraysProperties::computeCardinality(const Cardinality& indexCard,
                                                 const Cardinality& elementCard)
{
  Cardinality c = elementCard;
  c ^= indexCard;
  return c;
}

Node ArraysProperties::mkGroundTerm(const TypeNode& type,
                                    const Node& elementGroundTerm)
{
  if (elementGroundTerm.isConst())
  {
    return type.getNodeManager()->mkConst(
        ArrayStoreAll(type, elementGroundTerm));
  }
  return builtin::SortProperties::mkGroundTerm(type);
}

}  // namespace tovra::internal::theory::arrays
