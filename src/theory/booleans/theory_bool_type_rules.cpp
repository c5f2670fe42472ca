#include "theory/booleans/theory_bool_type_rules.h"

#include <ostream>

#include "expr/node_manager.h"

namespace tovra::internal::theory::boolean {

bool isMaybeBoolean(const TypeNode& tn)
{
  return tn.isBoolean() || tn.isFullyAbstract();
}

TypeNode BooleanTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->booleanType();
}

TypeNode BooleanTypeRule::computeType(NodeManager* nm,
                                      TNode n,
                                      bool check,
                                      std::ostream* errOut)
{
  if (check)
  {
    for (TNode child : n)
    {
      if (!isMaybeBoolean(NodeManager::getType(child)))
      {
        if (errOut != nullptr)
        {
          (*errOut) << "expecting a Boolean subexpression";
        }
        return TypeNode::null();
      }
    }
  }
  return nm->booleanType();
}

TypeNode IteTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode IteTypeRule::computeType(NodeManager*,
                                  TNode n,
                                  bool check,
                                  std::ostream* errOut)
{
  TypeNode thenType = NodeManager::getType(n[1]);
  TypeNode elseType = NodeManager::getType(n[2]);
  TypeNode lub = thenType.leastUpperBound(elseType);
  if (lub.isNull())
  {
    if (errOut != nullptr)
    {
      (*errOut) << "Branches of the ITE must have comparable type." << std::endl
                << "then branch: " << n[1] << std::endl
                << "its type   : " << thenType << std::endl
                << "else branch: " << n[2] << std::endl
                << "its type   : " << elseType << std::endl;
    }
    return TypeNode::null();
  }
  if (check && !isMaybeBoolean(NodeManager::getType(n[0])))
  {
    if (errOut != nullptr)
    {
      (*errOut) << "condition of ITE is not Boolean";
    }
    return TypeNode::null();
  }
  return lub;
}

}  // namespace tovra::internal::theory::boolean
