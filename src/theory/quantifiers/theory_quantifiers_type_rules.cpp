#include "theory/quantifiers/theory_quantifiers_type_rules.h"

#include <ostream>

#include "expr/node_manager.h"

namespace tovra::internal::theory::quantifiers {

TypeNode QuantifierBoundVarListTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->boundVarListType();
}

TypeNode QuantifierBoundVarListTypeRule::computeType(NodeManager* nm,
                                                     TNode n,
                                                     bool check,
                                                     std::ostream* errOut)
{
  if (check)
  {
    for (TNode child : n)
    {
      if (child.getKind() != kind::BOUND_VARIABLE)
      {
        if (errOut != nullptr)
        {
          (*errOut) << "argument of bound var list is not bound variable";
        }
        return TypeNode::null();
      }
    }
  }
  return nm->boundVarListType();
}

}  // namespace tovra::internal::theory::quantifiers
