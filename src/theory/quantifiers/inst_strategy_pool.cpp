#include "theory/quantifiers/inst_strategy_pool.h"

#include <vector>

#include "expr/node_manager.h"
#include "expr/type_node.h"

namespace tovra::internal::theory::quantifiers {

bool InstStrategyPool::hasProductSemantics(Node q, Node p)
{
  size_t nvars = q[0].getNumChildren();
  if (p.getNumChildren() != nvars)
  {
    return false;
  }
  for (size_t i = 0; i < nvars; ++i)
  {
    TypeNode tn = NodeManager::getType(p[i]);
    if (!tn.isSet() || tn.getSetElementType() != q[0][i].getType())
    {
      return false;
    }
  }
  return true;
}

bool InstStrategyPool::hasTupleSemantics(Node q, Node p)
{
  if (p.getNumChildren() != 1)
  {
    return false;
  }
  TypeNode tn = NodeManager::getType(p[0]);
  if (!tn.isSet() || !tn.getSetElementType().isTuple())
  {
    return false;
  }
  std::vector<TypeNode> types = tn.getSetElementType().getTupleTypes();
  size_t nvars = q[0].getNumChildren();
  if (types.size() != nvars)
  {
    return false;
  }
  for (size_t i = 0; i < nvars; ++i)
  {
    if (types[i] != q[0][i].getType())
    {
      return false;
    }
  }
  return true;
}

}  // namespace tovra::internal::theory::quantifiers
