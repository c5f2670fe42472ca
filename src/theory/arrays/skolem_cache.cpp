#include "theory/arrays/skolem_cache.h"

#include "expr/bound_var_manager.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"

namespace tovra::internal::theory::arrays {

Node SkolemCache::getExtIndexSkolem(NodeManager* nm, Node deq)
{
  std::vector<Node> arrays{deq[0][0], deq[0][1]};
  return nm->getSkolemManager()->mkSkolemFunction(SkolemId::ARRAY_DEQ_DIFF,
                                                  arrays);
}

Node SkolemCache::getEqRangeVar(NodeManager* nm, TNode r)
{
  return nm->getBoundVarManager()->mkBoundVar(
      BoundVarId::ARRAYS_EQ_RANGE, r, r[2].getType());
}

}  // namespace tovra::internal::theory::arrays
