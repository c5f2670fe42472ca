#include "theory/strings/sequence_properties.h"

#include "expr/node_manager.h"
#include "expr/sequence.h"
#include "expr/type_node.h"

namespace tovra::internal::theory::strings {

Cardinality SequenceProperties::computeCardinality(const TypeNode&)
{
  return Cardinality::INTEGERS;
}

Node SequenceProperties::mkGroundTerm(const TypeNode& type)
{
  return type.getNodeManager()->mkConst(
      Sequence(type.getSequenceElementType(), {}));
}

}  // namespace tovra::internal::theory::strings
