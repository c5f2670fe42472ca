#include "theory/quantifiers/quantifiers_attributes.h"

#include "expr/node_manager.h"
#include "expr/quantifiers_attributes.h"
#include "expr/skolem_manager.h"
#include "util/rational.h"

namespace tovra::internal::theory::quantifiers {

Node QuantAttributes::mkAttrPreserveStructure(NodeManager* nm)
{
  Node attr = mkAttrInternal(nm, ATTR_PRESERVE_STRUCTURE);
  nm->setAttribute(attr[0], PreserveStructureAttribute(), true);
  return attr;
}

Node QuantAttributes::mkAttrInternal(NodeManager* nm, AttrType a)
{
  Node m = nm->getSkolemManager()->mkInternalSkolemFunction(
      InternalSkolemId::QUANTIFIERS_ATTRIBUTE_INTERNAL,
      nm->booleanType(),
      {nm->mkConstInt(Rational(static_cast<uint32_t>(a)))});
  return nm->mkNode(kind::INST_ATTRIBUTE, m);
}

}  // namespace tovra::internal::theory::quantifiers
