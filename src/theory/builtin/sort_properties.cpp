#include "theory/builtin/sort_properties.h"

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "expr/sort_to_term.h"
#include "expr/type_node.h"

namespace tovra::internal::theory::builtin {

Node SortProperties::mkGroundTerm(const TypeNode& type)
{
  NodeManager* nm = type.getNodeManager();
  Node index = nm->mkConst(SortToTerm(type));
  return nm->getSkolemManager()->mkSkolemFunction(SkolemId::GROUND_TERM,
                                                  index);
}

}  // namespace tovra::internal::theory::builtin
